// cablenet-check: reads input.txt of the working directory with cablenet's own reader and lists
// what in the model will hurt its run, each finding at its line of the file. Exit status 0 with
// no warning, 2 with at least one, 1 when the file cannot be read (reported as cablenet does).
#include <cstdio>
#include <string>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "check/check.hpp"
#include "reader/input.hpp"

int main(int argc, char** argv) {
    const std::string name = "input.txt";
    reader::Sources sources;
    return app::guarded(
        [&] {
            app::Command command(
                "cablenet-check",
                "Checks the model file input.txt before a run of cablenet: each finding is a "
                "line \"input.txt:LINE: warning: TEXT\" (or \"note:\" for a harmless one), then "
                "a summary line.",
                "Reads input.txt in the current folder and writes nothing. Exit status 0 with no "
                "warning, 2 with at least one, 1 when the file cannot be read (with the report "
                "cablenet would give).",
                "cablenet-check takes no file name: it checks input.txt in the current folder");
            if (!command.parse(argc, argv)) return 0;
            model::Model model;
            reader::input(model, sources);
            const check::Check result = check::check(model, sources);
            std::fputs(check::report(result, name).c_str(), stdout);
            return result.warnings > 0 ? 2 : 0;
        },
        // A marker taken for a header explains many a failure further down the file.
        [&] { std::fputs(check::listing(check::markers(sources), name).c_str(), stdout); });
}
