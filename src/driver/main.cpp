// Program entry and the one failure path: every error of the run ends here, reported on
// standard error as "raised NAME : message", with exit status 1.
#include <cstdio>
#include <exception>
#include <new>

#include "driver/input.hpp"
#include "driver/model.hpp"
#include "driver/run.hpp"
#include "nlp/error.hpp"

namespace {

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

// Arguments are ignored: the model file is the whole configuration.
int main() {
    try {
        driver::Model model;
        driver::input(model);
        driver::run(model);
        if (std::fflush(stdout) != 0) return report("USE_ERROR", "standard output cannot be written");
        return 0;
    } catch (const NLP::Error& error) {
        return report(error.name(), error.what());
    } catch (const std::bad_alloc&) {
        return report("STORAGE_ERROR", "memory exhausted");
    } catch (const std::exception& error) {
        return report("PROGRAM_ERROR", error.what());
    } catch (...) {
        return report("PROGRAM_ERROR", "unexpected exception");
    }
}
