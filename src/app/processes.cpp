#include "app/processes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "app/failure.hpp"
#include "model/errors.hpp"
#include "nlp/error.hpp"

namespace app {

namespace {

// The names an error reported by a child can carry; an error is rebuilt in the parent under the
// same one.
const char* known_name(std::string_view name) {
    static constexpr const char* names[] = {
        "NAME_ERROR",    "END_ERROR",        "DATA_ERROR",     "FORM_ERROR", "USE_ERROR",
        "STORAGE_ERROR", "CONSTRAINT_ERROR", "ARGUMENT_ERROR", "NLP.HALT",   "PROGRAM_ERROR"};
    for (const char* known : names)
        if (name == known) return known;
    return "PROGRAM_ERROR";
}

// What a child writes to its pipe when its job fails: the error's name, a line end, the message.
// Kept within what a pipe holds without a reader, so that the child never waits for the parent.
constexpr std::size_t most_told = 4000;

void tell(int fd, const char* name, const char* message) {
    std::string text = std::string(name) + "\n" + message;
    if (text.size() > most_told) text.resize(most_told);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

// The exit status of a child whose job was done but whose standard output was lost, which it
// does not tell: the parent tells the loss once for all of them.
constexpr int lost_output_status = 3;

// The child's side: the job, and its error told to the parent. Never returns.
[[noreturn]] void child(int number, int fd, pid_t parent, const std::function<void(int)>& job) {
    // A parent killed outright takes its children with it, and they their temporary files.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    int status = 0;
    try {
        job(number);
    } catch (const NLP::Error& error) {
        tell(fd, error.name(), error.what());
        status = 1;
    } catch (const std::bad_alloc&) {
        tell(fd, "STORAGE_ERROR", "memory exhausted");
        status = 1;
    } catch (const std::exception& error) {
        tell(fd, "PROGRAM_ERROR", error.what());
        status = 1;
    } catch (...) {
        tell(fd, "PROGRAM_ERROR", "unexpected exception");
        status = 1;
    }
    if (status == 0 && lost(stdout)) status = lost_output_status;
    // Nothing of the parent's is torn down twice: no destructor or exit handler runs here.
    ::_exit(status);
}

struct Child {
    pid_t pid;
    int number;
    int fd;  // the read end of its pipe
};

struct Failure {
    int number = 0;  // 0: none yet
    const char* name = nullptr;
    std::string message;
    bool lost_output = false;  // a child's standard output was lost, its job done
};

std::string drain(int fd) {
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Waits for one child to end and records how it ended. Returns its place in running.
std::size_t reap(std::vector<Child>& running, Failure& first, int& failed) {
    for (;;) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0)
            throw model::UseError(std::string("a job could not be waited for: ") +
                                  std::strerror(errno));
        for (std::size_t at = 0; at < running.size(); ++at) {
            if (running[at].pid != pid) continue;
            const Child ended = running[at];
            const std::string told = drain(ended.fd);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return at;
            if (WIFEXITED(status) && WEXITSTATUS(status) == lost_output_status && told.empty()) {
                first.lost_output = true;
                return at;
            }
            ++failed;
            if (first.number != 0 && first.number < ended.number) return at;
            first.number = ended.number;
            const std::size_t line_end = told.find('\n');
            if (WIFSIGNALED(status)) {
                first.name = "PROGRAM_ERROR";
                first.message = std::string("ended by signal ") + std::to_string(WTERMSIG(status)) +
                                " (" + strsignal(WTERMSIG(status)) + ")";
            } else if (line_end == std::string::npos) {
                first.name = "PROGRAM_ERROR";
                first.message = "ended with status " + std::to_string(WEXITSTATUS(status));
            } else {
                first.name = known_name(std::string_view(told).substr(0, line_end));
                first.message = told.substr(line_end + 1);
            }
            return at;
        }
    }
}

}  // namespace

bool in_processes(int count, int at_once, const std::function<void(int)>& job,
                  const std::function<std::string(int)>& name) {
    if (at_once < 1) at_once = 1;
    const pid_t parent = ::getpid();
    std::vector<Child> running;
    Failure first;
    int failed = 0;
    for (int number = 1; number <= count || !running.empty();) {
        if (number <= count && static_cast<int>(running.size()) < at_once) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0)
                throw model::UseError(std::string("a job could not be begun: ") +
                                      std::strerror(errno));
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                const int error = errno;
                ::close(ends[0]);
                ::close(ends[1]);
                if (running.empty())
                    throw model::UseError(std::string("a job could not be begun: ") +
                                          std::strerror(error));
                // Fewer at once: wait for one to end and try again.
                running.erase(running.begin() +
                              static_cast<std::ptrdiff_t>(reap(running, first, failed)));
                continue;
            }
            if (pid == 0) {
                ::close(ends[0]);
                child(number, ends[1], parent, job);
            }
            ::close(ends[1]);
            running.push_back(Child{pid, number, ends[0]});
            ++number;
            continue;
        }
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(reap(running, first, failed)));
    }
    if (first.number == 0) return !first.lost_output;
    std::string message = name(first.number) + ": " + first.message;
    if (failed > 1)
        message += " (" + std::to_string(failed) + " of " + std::to_string(count) + " failed)";
    throw NLP::Error(first.name, message);
}

}  // namespace app
