// Program entry: read the model, run it, and end every error in the one failure path.
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "cablenet/cablenet.hpp"
#include "results/status.hpp"

// Turns the command line into one call of the library's folder functions and returns its status to
// the shell. A table of options ties each name to a local variable, parsing fills those variables,
// and they then choose between gathering an envelope, solving load cases, following pressures and
// the plain run. The table's needs and excludes name the combinations that do not go together, so
// the choice at the end can be a simple chain of tests.
int main(int argc, char** argv) {
    // The texts, the table and the parsing all sit inside the guarded call, so a mistake on the
    // command line ends the same way as a failure of the run.
    return app::guarded([argc, argv] {
        // The four texts are given by position and are all strings, so two of them swapped would
        // still compile.
        const app::Program program{
            "cablenet",
            "Computes the static equilibrium of the pretensioned cable net of input.txt, as the "
            "minimum of its total potential energy.",
            "Reads the model from input.txt in the current folder. Writes there output.txt "
            "(displacements, equilibrium coordinates, cable forces, pretension results, support "
            "reactions), autocad.scr (a drawing script of the net before and after loading) and "
            "status.txt (how the run ended: its first two console lines, method and options), "
            "and a summary on the console. Without options the run is the program's standard "
            "one, L-BFGS.",
            "cablenet takes no file name: it reads its model from input.txt in the current "
            "folder"};
        // This and the variables below must be declared before the table, which holds their
        // addresses, and must live until the dispatch. What the command line does not name keeps
        // the value given here.
        cablenet::Options options;
        bool cases = false;
        bool prepare = false;
        bool envelope = false;
        // 0 means that no single combination was asked for; combinations count from 1.
        int only = 0;
        bool pressures = false;
        // A value pointing to a bool is a switch, while the numbers (--only, --modes, --gravity)
        // each carry a check of their range. Fields left out take their defaults, and those given
        // must keep the order in which app::Option declares them. Rules can act through one
        // another: --gravity needs --modes, which excludes --envelope, so --gravity and --envelope
        // cannot meet either. A new mode needs its excludes here as well as its test below.
        const std::vector<app::Option> choices = {
            {.name = results::newton_option,
             .value = &options.newton,
             .help = "Newton's method: the exact stiffness of the net and a sparse factorisation, "
                     "with the same stopping test; far fewer iterations on large, slack or "
                     "ill-conditioned nets. Minor then counts Newton iterations, and the console "
                     "adds how many elements end in compression."},
            {.name = results::tension_only_option,
             .value = &options.tension_only,
             .help = "Cables that cannot push: an element in state 0 or 1 whose chord is shorter "
                     "than its rest length goes slack, with no force and no stiffness, unless its "
                     "material is marked bar; the console adds how many ended slack and how many "
                     "bars push. Without it every element is a bar that pushes as it pulls."},
            {.name = "--cases",
             .value = &cases,
             .help = "Load cases and combinations: reads cases.txt beside input.txt, writes each "
                     "combination as a model of its own in cases/K/input.txt, solves it there (two "
                     "at a time on two cores) with the method and options given, and writes the "
                     "envelope of their results, envelope.txt. See docs/load-cases.md."},
            {.name = "--prepare",
             .value = &prepare,
             .help = "With --cases: writes the folders of the combinations only, for a batch "
                     "scheduler to solve each with cablenet --cases --only K.",
             .needs = {"--cases"}},
            {.name = "--only",
             .value = &only,
             .help = "With --cases: writes the folder of combination K alone and solves it there "
                     "with all its loads (pressures that turn with their panels included), as the "
                     "whole job would; run from the folder of cases.txt, one such command for each "
                     "combination of a batch, then cablenet --envelope.",
             .check = app::positive(),
             .needs = {"--cases"},
             .excludes = {"--prepare"}},
            {.name = "--envelope",
             .value = &envelope,
             .help = "Gathers the folders of cases.txt's combinations, solved elsewhere, into "
                     "envelope.txt.",
             .excludes = {"--cases", results::newton_option, results::tension_only_option}},
            {.name = "--pressures",
             .value = &pressures,
             .help = "Solves the folder of one combination that keeps its pressures in a "
                     "cases.txt of its own (pressures that turn with their panels as the net "
                     "deforms, followed in rounds): input.txt under cases.txt's one load case, "
                     "writing pressures.txt beside output.txt. In a folder without cases.txt, the "
                     "plain run.",
             .excludes = {"--cases", "--envelope"}},
            {.name = "--modes",
             .value = &options.modes,
             .help =
                 "After an Optimal run: its N lowest natural frequencies and mode shapes about "
                 "the equilibrium found (the tangent stiffness there against a lumped mass, each "
                 "element's weight over gravity, half at each end), in modes.txt beside "
                 "output.txt. See docs/modes.md.",
             .check = app::whole(1),
             .excludes = {"--envelope", "--prepare"}},
            {.name = "--gravity",
             .value = &options.gravity,
             .help = "With --modes: the acceleration of gravity in the model's units, by which "
                     "weights become masses (kN and m give tonnes).",
             .check = app::above(0.0),
             .shows_default = true,
             .needs = {"--modes"}},
            {.name = "--mass-from-loads",
             .value = &options.mass_from_loads,
             .help = "With --modes: the permanent loads along -Z of input.txt hang on the net as "
                     "mass too (the cladding), beside the self-weight.",
             .needs = {"--modes"}},
        };
        // Nothing may read the variables before this call, which sets them through the table. When
        // it returns false there is nothing to run, and the program ends with status 0.
        if (!app::parse(program, choices, argc, argv)) return 0;
        // Takes no options, since it solves nothing and only gathers results already there.
        if (envelope) return cablenet::folder::envelope();
        // With --cases alone this passes prepare false and only 0, the whole job; --cases --only 3
        // passes false and 3.
        if (cases) return cablenet::folder::cases(options, prepare, only);
        if (pressures) return cablenet::folder::pressures(options);
        // Reached when no other mode was chosen. The status is 0 for an optimal run and
        // app::not_optimal_status otherwise, so a script can tell them apart.
        return cablenet::folder::run(options);
    });
}
