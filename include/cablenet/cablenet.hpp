// The library of cablenet: a model's run, the job of its load combinations, its form and its
// checks, as calls that take plain records and give plain records back. Nothing is read or
// written but what a call is asked to (Options::write, the calls of cablenet::folder); every
// failure is thrown as one of the program's errors (cablenet/errors.hpp), with the programs'
// messages. Nothing is printed either, not even the "Line Search Failure" that the program
// says before it ends by NLP.HALT.
//
// Threads: solve, solve_cases, form and check keep no state between calls and share none, so
// several threads may call them at once on different models. The first solve by Newton's
// method opens the sparse factorisation's libraries for the whole process, setting
// OPENBLAS_NUM_THREADS and OMP_THREAD_LIMIT while it does: a thread of the caller's reading the
// environment at that moment is not safe. Whatever writes files (Options::write,
// cablenet::folder) works in the process's working directory and is for one thread at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cablenet/errors.hpp"
#include "cablenet/model.hpp"

namespace cablenet {

// The version of the library, the programs' (cablenet --version).
const char* version();

// How a model is solved; the default is the program's standard run (L-BFGS).
struct Options {
    bool newton = false;        // Newton's method instead of L-BFGS (cablenet --newton)
    bool tension_only = false;  // cables that go slack instead of pushing (--tension-only)
    // Write the run's files, output.txt, autocad.scr and status.txt, in the working directory,
    // as cablenet does (and remove the drawing and exports of earlier results there).
    bool write = false;
    // After an Optimal run, its modes lowest natural frequencies and mode shapes (cablenet
    // --modes; 0 for none), weights made masses by gravity (--gravity), the permanent loads
    // along -Z hanging on as mass too where mass_from_loads (--mass-from-loads).
    int modes = 0;
    double gravity = 9.81;
    bool mass_from_loads = false;
};

using Vector3 = std::array<double, 3>;  // X, Y, Z

// A solved model, as the report output.txt tells it (entry k - 1 is node or element k).
struct Result {
    bool optimal = false;  // the run ended in equilibrium (the console's "Optimal")
    int iterations = 0;    // "Minor": L-BFGS's iterations, or Newton's
    double energy = 0.0;   // the total potential energy
    double allowable_residue = 0.0;
    std::vector<Vector3> displacements;  // by node
    std::vector<Vector3> coordinates;    // by node: as drawn plus displaced
    std::vector<double> axial_forces;    // by element, positive in tension
    // By node: the force a support exerts on the net in each supported direction (the
    // elements' end forces less the load); 0 in a free direction. The report lists those
    // beyond the allowable residue.
    std::vector<Vector3> reactions;
    std::vector<unsigned char> slack;  // by element: 1 where slack in a tension-only run
    std::string method;                // "L-BFGS" or "Newton"
    // What the run tells beyond its first two lines, one line each, as status.txt keeps them:
    // cables that push, how the method ended where it had to do more than it was asked.
    std::vector<std::string> notes;

    // Every field the same: numbers compared as numbers (a NaN equals nothing).
    bool operator==(const Result&) const = default;
};

// Solves the model as cablenet solves input.txt: the same numbers to the bit.
Result solve(const Model& model, const Options& options = {});

// One run of a job of load cases: a combination, or a load case where the cases give none.
struct CaseResult {
    int number = 0;
    std::string title;
    Result result;
};

// Solves every run that the text of a cases file (cases.txt) asks of the model, in its order,
// each as cablenet --cases solves its folder (pressures that turn with their panels followed in
// rounds). Nothing is written; write is ignored. The fault of one run ends the call, thrown as
// that run's solve would throw it (at the lines of the model's text).
std::vector<CaseResult> solve_cases(const Model& model, std::string_view cases_text,
                                    const Options& options = {});

// Form finding by force densities, as cablenet-form does it.
struct FormOptions {
    bool forces = false;       // match the state-2 elements' forces (--forces)
    bool self_weight = false;  // add the self-weight of the found form (--self-weight)
    int rounds = 1000;         // the most rounds of either (--rounds)
};

struct Form {
    std::vector<Vector3> coordinates;  // by node
    std::vector<double> densities;     // by element: force over length
    std::vector<double> lengths;       // by element
    std::vector<double> forces;        // by element
    int rounds = 0;                    // the linear solutions made
    int factorisations = 0;            // the sparse factorisations made
    double mismatch = 0.0;             // with forces: the largest relative mismatch, at
    int mismatch_element = 0;          // this element (0 where none is prescribed one)
    // The model of the found form, as cablenet-form writes it to formed.txt: cablenet run on it
    // starts in equilibrium.
    Model formed;
};

// Throws DataError for a fault of the model as drawn, FormError where it has no form.
Form form(const Model& model, const FormOptions& options = {});

// The model checker on the text of a model file, and of its cases file where given, as
// cablenet-check checks input.txt and cases.txt.
struct Finding {
    long long line = 0;    // in its file
    bool warning = false;  // else a note
    std::string text;
};

struct Check {
    std::vector<Finding> findings;        // of the model file, in the order of their lines
    std::vector<Finding> cases_findings;  // of the cases file
    int free_count = 0;                   // free degrees of freedom
    int warnings = 0;                     // of both
    int notes = 0;
    std::string report;  // as cablenet-check prints it
};

Check check(std::string_view model_text, std::string_view cases_text = {});

// The programs' work in the working directory, reading and writing its files as they do and
// telling on standard output what they tell. Each returns what its program exits with: 0, or
// 2 where a run ended NOT Optimal (or the checker warns).
namespace folder {

// cablenet: solves input.txt and writes output.txt, autocad.scr and status.txt.
int run(const Options& options);

// cablenet --cases, with --prepare (write the combinations' folders only) or --only K (write
// and solve combination K alone, where only is above 0).
int cases(const Options& options, bool prepare = false, int only = 0);

// cablenet --envelope: gathers the folders of the combinations solved elsewhere.
int envelope();

// cablenet --pressures: solves the folder of one combination with its kept pressures.
int pressures(const Options& options);

// cablenet-form: writes formed.txt, the model of the form of input.txt.
int form(const FormOptions& options);

// cablenet-check: checks input.txt, and cases.txt where it is there; with panels, prints the
// panels between the elements of input.txt as a :Panels section instead.
int check(bool panels = false);

}  // namespace folder

}  // namespace cablenet
