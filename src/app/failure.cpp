#include "app/failure.hpp"

#include <signal.h>

#include <cstdio>
#include <exception>
#include <new>

#include "nlp/error.hpp"

namespace app {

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

bool lost(std::FILE* stream) { return std::fflush(stream) != 0 || std::ferror(stream) != 0; }

// The only place that reports an error and ends a command by it. Four others catch, and none
// of them ends anything: the command line turns the option library's exceptions into the
// program's own kind (app/command.cpp); the reader asks whether a table sized by a count could
// be had (reader/input.cpp) and the energy whether a helper thread could be started
// (mechanics/energy.cpp), each going on without; the Cholesky factorisation releases what it
// holds and throws again (nlp/cholesky.cpp).
int guarded(const std::function<int()>& command, const std::function<void()>& explain) {
    // A closed pipe is a lost output as a full device is, told once through this path: without
    // this, SIGPIPE would end the command silently at its first write there (between two result
    // files, say), and the children of a job each on its own.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    try {
        const int status = command();
        if (lost(stdout)) return report("USE_ERROR", lost_output);
        return status;
    } catch (const NLP::Error& error) {
        if (explain) explain();
        return report(error.name(), error.what());
    } catch (const std::bad_alloc&) {
        return report("STORAGE_ERROR", "memory exhausted");
    } catch (const std::exception& error) {
        return report("PROGRAM_ERROR", error.what());
    } catch (...) {
        return report("PROGRAM_ERROR", "unexpected exception");
    }
}

}  // namespace app
