// cablenet-check: reads input.txt of the working directory with cablenet's own reader and lists
// what in the model will hurt its run, each finding at its line of the file. Exit status 0 with
// no warning, 2 with at least one, 1 when the file cannot be read (reported as cablenet does).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/failure.hpp"
#include "check/check.hpp"
#include "model/errors.hpp"
#include "reader/input.hpp"

namespace {

const char* const kUsage =
    "usage: cablenet-check [--help]\n"
    "\n"
    "Checks the model file input.txt of the working directory before a run of cablenet: each\n"
    "finding is a line \"input.txt:LINE: warning: TEXT\" (or \"note:\" for a harmless one),\n"
    "then a summary line. Exit status 0 with no warning, 2 with at least one, 1 when the file\n"
    "cannot be read (with the report cablenet would give).\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string name = "input.txt";
    reader::Sources sources;
    return app::guarded(
        [&] {
            for (int i = 1; i < argc; ++i) {
                if (std::strcmp(argv[i], "--help") != 0)
                    throw model::UseError("unknown argument \"" + std::string(argv[i]) +
                                          "\": cablenet-check takes only --help and checks " +
                                          name + " of the working directory");
            }
            if (argc > 1) {
                std::fputs(kUsage, stdout);
                return 0;
            }
            model::Model model;
            reader::input(model, sources);
            const check::Check result = check::check(model, sources);
            std::fputs(check::report(result, name).c_str(), stdout);
            return result.warnings > 0 ? 2 : 0;
        },
        // A marker taken for a header explains many a failure further down the file.
        [&] { std::fputs(check::listing(check::markers(sources), name).c_str(), stdout); });
}
