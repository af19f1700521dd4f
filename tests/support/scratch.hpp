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

// The immutable attribute of a file or folder for the life of the object, where the file system
// and the user's rights allow it (root on most local file systems): an immutable file cannot be
// replaced or removed, an immutable folder takes no new file, whoever asks.
class Immutable {
  public:
    explicit Immutable(std::filesystem::path path);
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    ~Immutable();

    bool held() const { return held_; }

  private:
    std::filesystem::path path_;
    bool held_;
};

// A folder that takes no new file for the life of the object: immutable where that can be had,
// otherwise read-only for a user other than root, whom permission bits do not stop. held() is
// false where neither works; reason() is the system's word for the refusal.
class ClosedFolder {
  public:
    explicit ClosedFolder(std::filesystem::path path);
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;
    ~ClosedFolder();

    bool held() const { return immutable_.held() || read_only_; }
    const std::string& reason() const { return reason_; }

  private:
    std::filesystem::path path_;
    Immutable immutable_;
    bool read_only_ = false;
    std::string reason_;
};

// The bytes of a file of the working directory; "<missing>" when it cannot be opened.
std::string contents(const std::string& name);

// The lines, each ended by a carriage return and a line feed.
std::string crlf(std::initializer_list<std::string_view> lines);

// Creates or replaces a file of the working directory with these bytes.
void write_file(const std::string& name, const std::string& bytes);

}  // namespace support
