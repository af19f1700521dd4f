// The buffered text file and its move into place.
#include "results/textfile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "model/errors.hpp"

namespace results {

// The process number keeps two runs in one folder off each other's temporary file.
TextFile::TextFile(const char* name)
    : name_(name),
      temporary_(name_ + "." + std::to_string(::getpid()) + ".tmp"),
      buffer_(new char[capacity]) {
    // Mode 0666 less the umask: the finished file gets the permissions of any new file.
    descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) fail("created", errno);
}

TextFile::~TextFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(temporary_.c_str());
    }
}

void TextFile::text(std::string_view words) {
    while (!words.empty()) {
        const int space = capacity - used_;
        const int n =
            words.size() < static_cast<std::size_t>(space) ? static_cast<int>(words.size()) : space;
        std::memcpy(buffer_.get() + used_, words.data(), static_cast<std::size_t>(n));
        used_ += n;
        words.remove_prefix(static_cast<std::size_t>(n));
        if (used_ == capacity) flush();
    }
}

void TextFile::fill(char character, int count) {
    while (count > 0) {
        const int space = capacity - used_;
        const int n = count < space ? count : space;
        std::memset(buffer_.get() + used_, character, static_cast<std::size_t>(n));
        used_ += n;
        count -= n;
        if (used_ == capacity) flush();
    }
}

// write(2) may take less than it is given (a signal, a nearly full disk): it is called again
// for the rest, and a zero count with no error is reported as a full device.
void TextFile::flush() {
    const char* next = buffer_.get();
    std::size_t left = static_cast<std::size_t>(used_);
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("written", errno);
        }
        if (written == 0) fail("written", ENOSPC);
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    used_ = 0;
}

// No fsync: the rename protects against a failed run, not against a crash of the machine.
void TextFile::close() {
    flush();
    if (::close(std::exchange(descriptor_, -1)) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        fail("written", error);
    }
    if (std::rename(temporary_.c_str(), name_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        fail("replaced", error);
    }
}

void TextFile::fail(const char* what, int error) {
    throw model::UseError(name_ + " cannot be " + what + ": " + std::strerror(error));
}

}  // namespace results
