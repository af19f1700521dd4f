// cablenet-form: finds the form of a pretensioned net by force densities, from input.txt of the
// working directory, and writes the model of the found form to formed.txt.
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "cablenet/cablenet.hpp"

// Front end of the form finding by force densities: it fills a cablenet::FormOptions from the
// switches and hands it to cablenet::folder::form, whose result is returned through app::guarded.
// No file name is among the switches, because the files read and written have fixed names in the
// working directory. The work itself, with its rounds of iteration, lies behind that one call.
int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        const app::Program program{
            "cablenet-form",
            "Finds the form of a pretensioned cable net by the force density method: each "
            "element keeps the force over length it has as drawn (state 1: the force of its "
            "shortening; state 2: stress x area; state 0: no force), supported directions keep "
            "their coordinates plus the prescribed displacement, and the free nodes take the "
            "places where the loads are in balance. Only a bar (a material whose remark begins "
            "with the word bar) may push: a compression ring, a strut.",
            "Reads input.txt in the current folder and writes formed.txt, a model file of the "
            "found form: every element with a force in state 1 with the cut that gives it that "
            "force there, the supports without displacement, the rest as read. cablenet run on "
            "it (renamed input.txt) with the same loads starts in equilibrium.",
            "cablenet-form takes no file name: it reads input.txt in the current folder and "
            "writes formed.txt"};
        cablenet::FormOptions options;
        // Each entry holds the address of a field of options, so options must be declared before
        // the table and outlive the parse. A field whose switch is absent keeps the default that
        // FormOptions gives it.
        const std::vector<app::Option> choices = {
            {.name = "--forces",
             .value = &options.forces,
             .help = "match the forces of the state-2 elements in the found form to their "
                     "prescribed stress x area, finding their force densities with the form "
                     "(Newton's method): masts, struts and guys with free heads"},
            {.name = "--self-weight",
             .value = &options.self_weight,
             .help = "add the weight of the elements, half on each end, to the loads (of their "
                     "lengths in the found form, as cablenet will weigh them)"},
            {.name = "--rounds",
             .value = &options.rounds,
             .help = "the most rounds of --forces and --self-weight before giving up",
             .check = app::whole(1),
             .shows_default = true}};
        // A false result means that nothing is left to do, which is no failure: the status is 0
        // and no form is sought.
        if (!app::parse(program, choices, argc, argv)) return 0;
        return cablenet::folder::form(options);
    });
}
