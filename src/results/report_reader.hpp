// The report output.txt read back by the companion commands: the summary values, the
// equilibrium coordinates and the axial loads of a finished run.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.hpp"
#include "nlp/vector.hpp"
#include "results/status.hpp"

namespace results {

// How the run that wrote the report ended, from status.txt beside it (see run_status.hpp).
struct RunStatusRead {
    bool known = false;     // status.txt is there and of the same run as the report
    bool recorded = false;  // it holds the record of what the run was computed from
    std::string unknown;    // why not, in words, when not known
    bool optimal = false;
    int minor_iterations = 0;
    int iteration_limit = 0;
    std::string method;   // "L-BFGS" or "Newton"
    std::string options;  // the options given, separated by blanks; "" for none
    std::vector<std::string> notes;
    // What the run was computed from and what it wrote, as status.txt records it.
    results::Record record;
};

struct Report {
    int minor_iterations = 0;
    double energy = 0.0;
    double allowable_residue = 0.0;
    NLP::Vector displ_x, displ_y, displ_z;  // displacements from the net as given, 1..node_count
    NLP::Vector coord_x, coord_y, coord_z;  // equilibrium geometry, 1..node_count
    NLP::Vector axial_load;                 // 1..element_count, positive in tension
    // The force each support exerts on its node, by node and direction: 0 where the report
    // lists none (a free direction, or one whose reaction is within the allowable residue).
    // Created only by a reading that goes on to the reactions.
    model::NodeTable<double> reaction;
    // Not of output.txt: read from status.txt after it, unknown until then.
    RunStatusRead run;
};

// Reads a real as the report writes it, including its texts for the values that are not numbers
// ("NaN", "Infinity", "-Infinity"): the whole word must be the number.
bool report_real(std::string_view word, double& value);

// Reads output.txt of the working directory, which must be the report of a model of node_count
// nodes and element_count elements (the counts of input.txt). Throws model::NameError when the
// file cannot be opened or read, model::EndError when it ends before a value it needs and
// model::DataError for a line that is not what the report holds there; messages begin with
// "output.txt:LINE: ". The file is read a block at a time and only as far as a report of such a
// model goes up to the line after its axial loads: a line longer than any the report has, or a
// line beyond that one, is a model::DataError naming it.
Report readback(int node_count, int element_count);

// Reads an open report; name is how messages refer to it.
Report readback(std::FILE* file, const std::string& name, int node_count, int element_count);

// The same for the report of the model as read, to its end: past the controlled elements to the
// support reactions, which may name only nodes of the model and their fixed directions, in the
// order of the nodes. The report is no longer than one of the model up to its last reaction.
// The report must be of this model: each node's equilibrium coordinates less its displacement
// must give the node's coordinates of input.txt, to the precision of the report's figures (a
// node the report holds no finite point or displacement for is passed over).
Report readback(const model::Model& model);
Report readback(std::FILE* file, const std::string& name, const model::Model& model);

// Throws model::DataError naming the first node of the model whose position as given does not
// follow from the report (see readback of a model), at its line of the equilibrium coordinates.
void require_report_of(const model::Model& model, const Report& report, const std::string& name);

}  // namespace results
