// Running a built program of the project in a folder, as an engineer would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// The sanitizers reserve terabytes of address space: their builds cannot start under a limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Run {
    int status;
    std::string out;  // standard output
    std::string err;  // standard error
};

// The exit status of a run of cablenet that wrote its files, as its console tells it: 2 after
// "NOT Optimal", 0 after "Optimal".
inline int finished_status(const std::string& out) {
    return out.starts_with("NOT Optimal") ? 2 : 0;
}

// Runs program (an absolute path) with the folder as working directory and no standard input.
Run run_in(const std::filesystem::path& folder, const std::string& program,
           const std::vector<std::string>& arguments = {});

// Runs program (an absolute path) with the folder as working directory, no standard input and
// its output discarded, and sends it the signal while it writes the file result. The temporary
// name of result is made a named pipe first: the program writes into it and waits there, as no
// one reads, for as long as result is larger than a pipe holds (64 KiB at most; the pipe is made
// smaller where the system allows). Returns the status of the program as waitpid gives it, or -1
// when it did not start writing result within a minute (it is then killed).
int interrupted(const std::filesystem::path& folder, const std::string& program,
                const std::string& result, int signal);

// A process number that no process has: that of a child that has ended.
int ended_process();

}  // namespace support
