/*
 * Gives tests a working directory of their own and ways to make files or folders refuse changes,
 * undone by destructors. ScratchFolder changes the working directory of the whole process, and
 * contents and write_file resolve relative names against it. A ClosedFolder or Immutable inside a
 * scratch folder has to go first, or the removal fails without a word.
 */
#include "support/scratch.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace support {

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cablenet-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern then holds the name of the new folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, so failures go into an error code that nobody reads. The
    // working directory is left before it is removed.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order; sorting makes the listing comparable.
    std::sort(names.begin(), names.end());
    std::string result;
    for (const std::string& name : names) result += (result.empty() ? "" : " ") + name;
    return result;
}

namespace {

// Reads the flags, changes one bit and writes them back, so the other attributes stay. Returns
// false when the open or either ioctl fails.
bool set_immutable(const std::filesystem::path& path, bool on) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    return done;
}

}  // namespace

Immutable::Immutable(std::filesystem::path path)
    : path_(std::move(path)), held_(set_immutable(path_, true)) {}

Immutable::~Immutable() {
    if (held_) set_immutable(path_, false);
}

ClosedFolder::ClosedFolder(std::filesystem::path path) : path_(path), immutable_(path) {
    // The reason follows the method: creating a file in an immutable folder fails with EPERM, in
    // one without write permission with EACCES.
    if (immutable_.held()) {
        reason_ = std::strerror(EPERM);
    } else if (::geteuid() != 0 && ::chmod(path_.c_str(), 0555) == 0) {
        read_only_ = true;
        reason_ = std::strerror(EACCES);
    }
}

ClosedFolder::~ClosedFolder() {
    // Set only when the attribute was not held, so just one of the two measures is ever undone.
    if (read_only_) ::chmod(path_.c_str(), 0700);
}

std::string contents(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string result;
    for (std::string_view line : lines) {
        result += line;
        result += "\r\n";
    }
    return result;
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << bytes;
}

}  // namespace support
