#include "support/program.hpp"

#include <sys/wait.h>

#include <cstdlib>

#include "support/scratch.hpp"

namespace support {

namespace fs = std::filesystem;

namespace {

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
    std::string command = "cd " + quoted(folder.string()) + " && exec " + quoted(program);
    for (const auto& argument : arguments) command += " " + quoted(argument);
    command += " </dev/null >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return Run{status, contents(out.string()), contents(err.string())};
}

}  // namespace support
