// Running a built program of the project in a folder, as an engineer would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

struct Run {
    int status;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs program (an absolute path) with the folder as working directory and no standard input.
Run run_in(const std::filesystem::path& folder, const std::string& program,
           const std::vector<std::string>& arguments = {});

}  // namespace support
