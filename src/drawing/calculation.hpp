// What the calculation report tells of each run it covers (the run of a solved folder, or each
// combination of a job): how the run ended, the equilibrium its printed figures stand for, and the
// governing values of each material and support. Worked out from the files of the run as their
// readers give them, so that a value of the report is one a checking engineer finds in them.
#pragma once

#include <string>
#include <vector>

#include "model/design.hpp"
#include "model/model.hpp"
#include "nlp/vector.hpp"
#include "post/design.hpp"
#include "post/envelope.hpp"
#include "results/envelope.hpp"
#include "results/pressures_reader.hpp"
#include "results/report_reader.hpp"

namespace drawing {

// A value and the element or node that gives it; at 0 and value NaN where none is a number. Of
// equal values the lower element or node; a value that is not a number takes the place from the
// first that gives one, as the worst case is then unknown.
struct Extreme {
    double value;
    int at;
};

// The governing values of the elements of one material in one run.
struct MaterialValues {
    int material = 0;
    int elements = 0;        // how many elements are of it
    Extreme largest{};       // axial load, positive in tension
    Extreme smallest{};      // the most compressive (or least tensile)
    Extreme utilisation{};   // NaN of element 0 where the material has no design data
    Extreme displacement{};  // the longest of a node of its elements
};

// The reaction at a supported node, by direction; 0 along a free direction.
struct SupportForce {
    int node = 0;
    NLP::Fixed<bool, 3> held{};
    NLP::Fixed<double, 3> force{};
    double resultant = 0.0;  // sqrt(X * X + Y * Y + Z * Z), the sum in that order
};

// The largest out-of-balance force of the free directions, from the report's figures (see
// balance): the node and direction (1 = X, 2 = Y, 3 = Z) it is found at; 0 for a net with no
// free direction.
struct Balance {
    double force = 0.0;
    int node = 0;
    int direction = 0;
};

// One run as the report tells it.
struct Outcome {
    int number = 0;      // the combination's; 0 for the run of a folder of no job
    std::string title;   // the combination's
    std::string folder;  // "" or "cases/3/"
    // What a run of the job is: a combination, or a load case where cases.txt has no
    // combinations.
    std::string kind = "combination";
    results::RunStatusRead status;  // as status.txt tells it
    int minor_iterations = 0;
    double allowable_residue = 0.0;
    Balance balance;
    std::vector<MaterialValues> materials;  // of every material that has elements, in order
    std::vector<SupportForce> supports;     // every supported node, in order
    NLP::Vector utilisation;                // 1..element_count; not created without design data
    // The design check of each element (e - 1), with a bar's buckling step by step; empty
    // without design data.
    std::vector<post::Check> checks;
    // What it is drawn from: the run's model as read, with the loads it was solved under, its
    // report and the pressures on its panels.
    model::Model net;
    results::Report report;
    results::PressuresRead pressures;
};

// The out-of-balance force of every free direction of the net, worked from the report as a
// checking engineer would: at each node the loads (the model's, with the pressures' where the
// run's loads are the model's and those), half the weight of each element meeting there along
// -Z (the weight per length times its length as given), and each element's axial load pulling
// along the line to its other end in the equilibrium found. The largest magnitude of them, the
// sums from 0.0 in the order of the elements. A value that is not a number wins.
Balance balance(const model::Model& net, const results::Report& report);

// The governing values of the run of net (its model as read, with the loads it was solved
// under, add_pressures_of_run's) and its report, with the utilisations of the design data where it
// is given. The outcome keeps the three.
Outcome outcome(model::Model net, results::Report report, results::PressuresRead pressures,
                const model::Design& design);

// The governing values of a job's combinations over all of them, as the envelope holds them: a
// material's largest and smallest axial load and largest utilisation, each with the element and
// the combination that gives it.
struct MaterialEnvelope {
    int material = 0;
    Extreme largest{}, smallest{}, utilisation{};
    int largest_in = 0, smallest_in = 0, utilisation_in = 0;  // the combinations
};

// One per material that has elements, from the envelope's elements, as Extreme takes them.
std::vector<MaterialEnvelope> material_envelope(const model::Model& model,
                                                const results::Envelope& envelope);

// What the report covers: the model, the runs and, for a job, its cases and envelope.
struct Calculation {
    std::vector<Outcome> outcomes;  // in the order of the combinations
    bool job = false;               // a job's combinations, with their envelope
    results::Envelope envelope;     // of the job
    model::Design design;
};

// The calculation of the run of a folder of no job: the outcome of its model as read (with the
// pressures' loads, add_pressures_of_run's), its report as readback of the model read it, with its
// status read and checked (read_status), and the design data.
Calculation run_calculation(model::Model net, results::Report report,
                            results::PressuresRead pressures, model::Design design);

// The calculation of a job: its combinations' folders gathered as the envelope is (post's
// gather, with the job's checks of each folder and the design data), each told by its outcome,
// and the job's envelope.txt as read (read_envelope). The folders must give that envelope: a
// value of theirs that differs from envelope.txt's is a model::DataError, as the folders were
// solved again after envelope.txt was gathered. kind is what a run of the job is ("combination",
// or "load case" where cases.txt has none).
Calculation job_calculation(const model::Model& model, const std::vector<post::Solved>& runs,
                            const post::FolderCheck& check, const post::StatusCheck& checked,
                            model::Design design, results::Envelope envelope,
                            const std::string& kind = "combination");

}  // namespace drawing
