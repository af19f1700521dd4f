// The run after reading: initial state, minimisation, console summary, drawing and report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mechanics/cable.hpp"
#include "mechanics/panels.hpp"
#include "mechanics/vibration.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"
#include "reader/sources.hpp"
#include "results/pressures.hpp"
#include "results/status.hpp"

namespace NLP {
class Cholesky;
}

namespace app {

// What the command line chose; the default is the program's standard run.
struct Options {
    bool newton = false;        // Newton's method instead of L-BFGS
    bool tension_only = false;  // cables that go slack instead of pushing (model::Model)
    // One run of a job of combinations (--cases) or a folder solved with its pressures
    // (--pressures): not the program's standard run either.
    bool combination = false;

    // After an Optimal run, its count lowest natural frequencies and mode shapes (modes.txt);
    // 0 for none. They change nothing of the run before them.
    int modes = 0;
    mechanics::Masses masses;

    // The program's standard run, whose method ends as it always has.
    bool plain() const { return !newton && !tension_only && !combination; }
};

// The options as a run's status names them, separated by blanks: "" for none.
std::string option_words(const Options& options);

// How a run shares the machine with the other runs of one job (the combinations of a cases
// file). None of it changes a result: the energy's sums are the same to the bit on one thread
// or two, and Newton's ordering depends on the net alone.
struct Sharing {
    int threads = 0;                    // the energy's threads; 0 lets it choose by the net's size
    NLP::Cholesky* analysed = nullptr;  // Newton's ordering and analysis, made once for the net
    std::FILE* console = stdout;        // the console summary; none when null
    // Where a run that ends as the line search finds no descent (NLP::HALT) says "Line Search
    // Failure" first: standard output, even for a run of a job, whose summary goes nowhere;
    // nowhere when null.
    std::FILE* halted = stdout;
    bool progress = true;  // the progress line, on a terminal
    // Whether the run counts the elements that end in compression whatever the options: a job's
    // combinations say where cables push. The run without options counts them only when asked,
    // so that it costs no pass over the elements more than the report's.
    bool count_compressed = false;
    // The lines of the model's file, for the message of a fault found before the minimisation:
    // made on that path alone. Where not given, input.txt of the working directory is read
    // again for them; a caller with no file gives lines that name none.
    std::function<reader::Sources()> lines;
};

// How a run ended.
struct Ended {
    bool optimal = false;
    std::int64_t nanoseconds = 0;      // the minimisation's
    mechanics::Compressed compressed;  // at the end, where counted (Sharing)
    results::RunStatus status;
    // Where the run found its natural frequencies (--modes): the first vibration's, Hz.
    std::optional<double> first_frequency;
};

// The console's line of the elements that end in compression, without its line end:
// "Compressed elements =     3", and what they are where there are any. Bars push by design;
// cables that push are the warning, since the energy is then not convex and the equilibrium found
// may be one of several. The status keeps the line as a note wherever cables push, in every mode.
std::string compressed_line(const mechanics::Compressed& compressed);

// Pressures that turn with their panels: those of the follower kind of one run of a cases file,
// on top of the model's loads (the run's other loads are the model's already). Where the edge
// of the loaded panels is held they are a potential (mechanics::PressurePotential), and the run
// minimises the net's energy with it. Elsewhere it solves in rounds: each minimises under the
// loads made on the net where the round begins, which stay as they are while it runs (so that both
// methods minimise an energy, and Newton's matrix is that energy's); then the loads are made
// again where it ended. Either way the run ends Optimal only when, under the loads of the final
// geometry, every out-of-balance force meets the allowable residue (rounds follow a potential
// whose end misses it in rounding); NOT Optimal where a minimisation does not end Optimal, the
// model's iteration limit (which bounds all of them together) is reached, a round leaves the
// net no nearer balance than the one before, the net blows out (positions or loads beyond the
// range of a double), or the loads have not settled after follow_round_limit rounds.
struct Following {
    const std::vector<model::Panel>& panels;
    const mechanics::CombinedPressures& pressures;  // loading::combined_pressures of the run
};

// Enough for a net that turns under its pressure by a few tenths of a radian: the loads settle
// by a factor of the turn each round.
inline constexpr int follow_round_limit = 100;

// The run from the initial state to the console summary; the model is left in equilibrium (or
// where the method stopped), ready for the files. With following, the allowable residue is that
// of the loads it makes at the start.
Ended solve(model::Model& model, const Options& options, const Sharing& sharing = {},
            const Following* following = nullptr);

// The drawing script, the report and the status of a solved model, in the working directory,
// and the pressures report and the modes where given: all are written whole before any takes
// its place.
struct ModesOfRun {
    const mechanics::Modes& modes;
    const mechanics::Masses& masses;
};
void write(const model::Model& model, const results::RunStatus& status,
           const results::Pressures* pressures = nullptr, const ModesOfRun* modes = nullptr);

// The masses options asks for of the model as read, before it is solved (the loads of its file
// are the model's loads then).
mechanics::Masses masses_as_read(const model::Model& model, const Options& options);

// The natural frequencies of a solved model as options asks for them, of masses: none
// (nullopt) where it asks for none, or the run did not end Optimal, which is told on the console
// as a refusal. Throws NLP::ConstraintError where the eigensolver cannot take the net.
std::optional<mechanics::Modes> natural_modes(const model::Model& model, const Options& options,
                                              const mechanics::Masses& masses, bool optimal,
                                              std::FILE* console);

// The first vibration's frequency among modes, Hz; 0 where there is none.
double first_frequency(const mechanics::Modes& modes);

// The program's run: solve, then write. Returns whether it ended in equilibrium (Optimal).
bool run(model::Model& model, const Options& options = {});

// The exit status of a run that wrote its files: 0 at an equilibrium, 2 where it ended NOT
// Optimal, so that a script tells the two apart (1 is an error's, through the failure path).
inline constexpr int not_optimal_status = 2;

// Whole seconds of a signed nanosecond difference, halves rounded away from zero.
int elapsed_seconds(std::int64_t nanoseconds);

// The console's line of them, without its line end: "Elapsed time =           3 seconds".
std::string elapsed_line(std::int64_t nanoseconds);

}  // namespace app
