/*
 * Starts programs through the shell and reports how they ended. run_in waits for the program and
 * collects its two output streams from files, while interrupted forks by hand so that it knows the
 * process number, watches a named pipe for the first bytes and then sends the signal. run_in
 * returns a decoded exit status, interrupted the raw one from waitpid.
 */
#include "support/program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/scratch.hpp"

namespace support {

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell takes every character as it is except the quote itself, which has
// to close, escape and reopen: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        if (c == '\'') {
            result += "'\\''";
        } else {
            result += c;
        }
    }
    return result + "'";
}

}  // namespace

Run run_in(const fs::path& folder, const std::string& program,
           const std::vector<std::string>& arguments) {
    // The captured streams live outside the folder, so that they are not among its files.
    ScratchFolder streams;
    const fs::path out = streams.path() / "out";
    const fs::path err = streams.path() / "err";
    // exec puts the program in the shell's place, so its death by a signal reaches raw as a signal
    // and gives status -1.
    std::string command = "cd " + quoted(folder.string()) + " && exec " + quoted(program);
    for (const auto& argument : arguments) command += " " + quoted(argument);
    command += " </dev/null >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return Run{status, contents(out.string()), contents(err.string())};
}

int interrupted(const fs::path& folder, const std::string& program, const std::string& result,
                int signal) {
    // Everything the child needs is made before it exists.
    const std::string where = folder.string();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (::chdir(where.c_str()) != 0 || null < 0) ::_exit(127);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // The shell's process number is the program's once it has replaced itself.
        ::execl("/bin/sh", "sh", "-c", "mkfifo \"$1.$$.tmp\" && exec \"$0\"", program.c_str(),
                result.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // exec keeps the process number, so the shell's $$ in the pipe's name equals pid here.
    const fs::path pipe = folder / (result + "." + std::to_string(pid) + ".tmp");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    int reader = -1;
    bool writing = false;
    while (!writing && std::chrono::steady_clock::now() < deadline) {
        // A program that ends before any byte is seen is reaped here, and its own status is
        // returned without a signal sent.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (reader >= 0) ::close(reader);
            return status;
        }
        if (reader < 0) {
            // Open without waiting for the writer; the program's open then does not wait either.
            reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            // With 4096 bytes of room, a result of 10000 bytes already blocks the writer; if the
            // call fails, the pipe keeps its usual size.
            if (reader >= 0) ::fcntl(reader, F_SETPIPE_SZ, 4096);
        }
        if (reader < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        pollfd ready{reader, POLLIN, 0};
        // POLLIN means that bytes have arrived; a writer that closed without writing gives only
        // POLLHUP and does not count.
        writing = ::poll(&ready, 1, 20) == 1 && (ready.revents & POLLIN) != 0;
    }
    if (!writing) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (reader >= 0) ::close(reader);
        return -1;
    }
    ::kill(pid, signal);
    ::waitpid(pid, &status, 0);
    ::close(reader);
    return status;
}

int ended_process() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    // Waiting for the child removes its process table entry; until then the number would still
    // belong to a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

}  // namespace support
