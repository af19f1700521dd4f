// cablenet-check: reads input.txt of the working directory with cablenet's own reader, and
// cases.txt beside it when it is there, and lists what in them will hurt a run, each finding at
// its line of its file. Exit status 0 with no warning, 2 with at least one, 1 when a file cannot
// be read (reported as cablenet does). With --panels it writes instead the panels it finds
// between the elements of input.txt as a :Panels section of cases.txt, and reads nothing else.
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "cablenet/cablenet.hpp"

int main(int argc, char** argv) {
    return app::guarded([&] {
        const app::Program program{
            "cablenet-check",
            "Checks the model file input.txt, the load cases and combinations of "
            "cases.txt and the design data of design.txt when they are there, and the units "
            "the model's numbers are in, before a run of cablenet: each finding is a line "
            "\"input.txt:LINE: warning: TEXT\" (or \"note:\" for a harmless one), then the "
            "summary of each file.",
            "Reads input.txt, and cases.txt when it is there, in the current folder and writes "
            "nothing. Exit status 0 with no warning, 2 with at least one, 1 when a file cannot be "
            "read (with the report cablenet would give).",
            "cablenet-check takes no file name: it checks input.txt in the current folder"};
        bool panels = false;
        const std::vector<app::Option> choices = {
            {.name = "--panels",
             .value = &panels,
             .help = "instead of checking, write on standard output the panels between the "
                     "elements of input.txt (the triangles and quadrilaterals that bound a face) "
                     "as a :Panels section to paste into cases.txt; cases.txt is not read"}};
        if (!app::parse(program, choices, argc, argv)) return 0;
        return cablenet::folder::check(panels);
    });
}
