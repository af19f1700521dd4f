// Running a built program of the project in a scratch folder, as an engineer would.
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

// A fresh empty folder under the system's temporary folder, removed when it goes.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    // Names of the files in the folder, sorted.
    std::vector<std::string> files() const;

  private:
    std::filesystem::path path_;
};

// Runs program (an absolute path) with the folder as working directory and no standard input.
Run run_in(const std::filesystem::path& folder, const std::string& program,
           const std::vector<std::string>& arguments = {});

std::string read_file(const std::filesystem::path& path);

}  // namespace support
