// A private empty folder that is the working directory for the life of the object, and the
// whole content of a file as bytes.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace support {

class ScratchFolder {
  public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Returns to the earlier working directory and removes the folder with all it holds.
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }
    // Names of the entries of the folder, sorted, joined by blanks.
    std::string listing() const;

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The bytes of a file of the working directory; "<missing>" when it cannot be opened.
std::string contents(const std::string& name);

// The lines, each ended by a carriage return and a line feed.
std::string crlf(std::initializer_list<std::string_view> lines);

// Creates or replaces a file of the working directory with these bytes.
void write_file(const std::string& name, const std::string& bytes);

}  // namespace support
