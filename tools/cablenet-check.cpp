// cablenet-check: reads input.txt of the working directory with cablenet's own reader and lists
// what in the model will hurt its run, each finding at its line of the file. Exit status 0 with
// no warning, 2 with at least one, 1 when the file cannot be read (reported as cablenet does).
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "driver/check.hpp"
#include "driver/errors.hpp"
#include "driver/input.hpp"
#include "nlp/error.hpp"

namespace {

const char* const kUsage =
    "usage: cablenet-check [--help]\n"
    "\n"
    "Checks the model file input.txt of the working directory before a run of cablenet: each\n"
    "finding is a line \"input.txt:LINE: warning: TEXT\" (or \"note:\" for a harmless one),\n"
    "then a summary line. Exit status 0 with no warning, 2 with at least one, 1 when the file\n"
    "cannot be read (with the report cablenet would give).\n";

int report(const char* name, const char* message) {
    std::fflush(stdout);
    if (message[0] == '\0') {
        std::fprintf(stderr, "\nraised %s\n", name);
    } else {
        std::fprintf(stderr, "\nraised %s : %s\n", name, message);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = "input.txt";
    driver::Sources sources;
    try {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--help") != 0)
                throw driver::UseError("unknown argument \"" + std::string(argv[i]) +
                                       "\": cablenet-check takes only --help and checks " + name +
                                       " of the working directory");
        }
        if (argc > 1) {
            std::fputs(kUsage, stdout);
        } else {
            driver::Model model;
            driver::input(model, &sources);
            const driver::Check result = driver::check(model, sources);
            std::fputs(driver::report(result, name).c_str(), stdout);
            if (std::fflush(stdout) != 0)
                return report("USE_ERROR", "standard output cannot be written");
            return result.warnings > 0 ? 2 : 0;
        }
        if (std::fflush(stdout) != 0)
            return report("USE_ERROR", "standard output cannot be written");
        return 0;
    } catch (const NLP::Error& error) {
        // A marker taken for a header explains many a failure further down the file.
        std::fputs(driver::listing(driver::markers(sources), name).c_str(), stdout);
        return report(error.name(), error.what());
    } catch (const std::bad_alloc&) {
        return report("STORAGE_ERROR", "memory exhausted");
    } catch (const std::exception& error) {
        return report("PROGRAM_ERROR", error.what());
    } catch (...) {
        return report("PROGRAM_ERROR", "unexpected exception");
    }
}
