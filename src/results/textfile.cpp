// The buffered text file, its move into place, and the removal of its temporary file when the
// run ends early.
#include "results/textfile.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "model/errors.hpp"
#include "nlp/signals.hpp"

namespace results {

namespace {

// The temporary names of the open files, for the signal handler. A handler may only do what is
// safe wherever it interrupts the program, so the names are kept ready as C strings (owned by
// their files) and the handler does nothing but unlink them. A program has six files open at most
// (cablenet-export).
constexpr int kSlots = 8;
static_assert(std::atomic<const char*>::is_always_lock_free);
std::atomic<const char*> slots[kSlots];
int slots_in_use = 0;

// The dispositions before the first file was opened, given back after the last one.
struct sigaction earlier_interrupt;
struct sigaction earlier_termination;
struct sigaction earlier_file_size;

// SA_RESETHAND has given the signal its default action again: raised once more, it ends the
// program as soon as the handler returns, with the status a shell expects of that signal.
void on_signal(int signal) {
    for (const std::atomic<const char*>& slot : slots)
        if (const char* name = slot.load(std::memory_order_relaxed)) ::unlink(name);
    ::raise(signal);
}

// A signal that was ignored when the program started (a run started in the background by a
// script, or under nohup) stays ignored.
void watch(int signal, struct sigaction& earlier) {
    ::sigaction(signal, nullptr, &earlier);
    if (earlier.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = on_signal;
    ::sigemptyset(&action.sa_mask);
    ::sigaddset(&action.sa_mask, SIGINT);
    ::sigaddset(&action.sa_mask, SIGTERM);
    // The flag is sa_flags' sign bit, which the system's headers spell as an unsigned constant.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    ::sigaction(signal, &action, nullptr);
}

int enlist(const char* name) {
    int slot = 0;
    while (slot < kSlots && slots[slot].load() != nullptr) ++slot;
    if (slot == kSlots) throw std::logic_error("more result files open at once than provided for");
    if (slots_in_use == 0) {
        watch(SIGINT, earlier_interrupt);
        watch(SIGTERM, earlier_termination);
        // Without this a file size limit ends the program by SIGXFSZ in the middle of a write,
        // before anything can remove the temporary file; ignored, the write fails with EFBIG.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &earlier_file_size);
    }
    slots[slot].store(name);
    ++slots_in_use;
    return slot;
}

void release(int slot) {
    slots[slot].store(nullptr);
    if (--slots_in_use == 0) {
        ::sigaction(SIGINT, &earlier_interrupt, nullptr);
        ::sigaction(SIGTERM, &earlier_termination, nullptr);
        ::sigaction(SIGXFSZ, &earlier_file_size, nullptr);
    }
}

// The process number in a temporary name of this program, prefix + PID + ".tmp", written as
// std::to_string writes it; 0 for any other name.
pid_t owner(std::string_view entry, std::string_view prefix) {
    constexpr std::string_view suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() || !entry.starts_with(prefix) ||
        !entry.ends_with(suffix))
        return 0;
    const std::string_view digits =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits[0] == '0') return 0;
    pid_t pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Removes the temporary files of name that runs ended by force (SIGKILL, a power cut) could not
// remove: regular files named as this program names them, of a process that no longer exists.
// Nothing else is touched, and a file that cannot be removed simply stays.
void sweep(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? name : name.substr(slash + 1)) + ".";
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return;
    const pid_t own = ::getpid();
    while (const dirent* entry = ::readdir(directory)) {
        const pid_t pid = owner(entry->d_name, prefix);
        if (pid <= 0 || pid == own) continue;
        // EPERM: a process of another user, alive.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        struct stat status;
        if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

}  // namespace

// The process number keeps two runs in one folder off each other's temporary file. The name is
// handed to the signal handler before the file exists, so that a signal just after its creation
// still removes it.
TextFile::TextFile(const char* name)
    : name_(name),
      temporary_(name_ + "." + std::to_string(::getpid()) + ".tmp"),
      buffer_(new char[capacity]) {
    sweep(name_);
    slot_ = enlist(temporary_.c_str());
    // Mode 0666 less the umask: the finished file gets the permissions of any new file. A
    // symbolic link of the temporary name is refused, not followed to a file elsewhere.
    descriptor_ =
        ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor_ < 0) {
        const int error = errno;
        // What is in the way of the temporary name is not this file's to remove.
        release(std::exchange(slot_, -1));
        // The engineer sees a writable file and wonders why it cannot be written.
        if ((error == EACCES || error == EPERM) &&
            ::faccessat(AT_FDCWD, name_.c_str(), W_OK, AT_EACCESS) == 0)
            throw model::UseError(
                name_ + " cannot be replaced: the folder must be writable, not only " + name_ +
                " (the new file is written beside it, then renamed into place): " +
                std::strerror(error));
        fail("created", error);
    }
}

TextFile::~TextFile() { discard(); }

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

void TextFile::flush() {
    if (const int error = drain(); error != 0) fail("written", error);
}

// write(2) may take less than it is given (a signal, a nearly full disk): it is called again
// for the rest, and a zero count with no error is reported as a full device.
TextFile::TextFile(Unwritten) : buffer_(new char[capacity]), unwritten_(true) {}

model::Fingerprint TextFile::fingerprint() {
    hasher_.add(buffer_.get() + hashed_, static_cast<std::size_t>(used_ - hashed_));
    hashed_ = used_;
    return hasher_.fingerprint();
}

int TextFile::drain() {
    hasher_.add(buffer_.get() + hashed_, static_cast<std::size_t>(used_ - hashed_));
    hashed_ = used_;
    if (unwritten_) {
        used_ = hashed_ = 0;
        return 0;
    }
    const char* next = buffer_.get();
    std::size_t left = static_cast<std::size_t>(used_);
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    used_ = hashed_ = 0;
    return 0;
}

// No fsync: the rename protects against a failed run, not against a crash of the machine.
int TextFile::finish() {
    if (descriptor_ < 0) return 0;
    if (const int error = drain(); error != 0) return error;
    if (::close(std::exchange(descriptor_, -1)) != 0) return errno;
    return 0;
}

// A directory of the name is refused before the exchange, which would move it aside. Where the
// file system cannot exchange two names the earlier file is replaced and cannot come back.
int TextFile::move() {
    struct stat status;
    const bool taken = ::lstat(name_.c_str(), &status) == 0;
    if (taken && S_ISDIR(status.st_mode)) return EISDIR;
    if (taken) {
        if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, name_.c_str(), RENAME_EXCHANGE) ==
            0) {
            place_ = Place::exchanged;
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS) return errno;
    }
    if (std::rename(temporary_.c_str(), name_.c_str()) != 0) return errno;
    place_ = taken ? Place::replaced : Place::new_name;
    return 0;
}

void TextFile::undo() {
    if (place_ == Place::exchanged) {
        ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, name_.c_str(), RENAME_EXCHANGE);
    } else if (place_ == Place::new_name) {
        std::rename(name_.c_str(), temporary_.c_str());
    }
    place_ = Place::none;
}

void TextFile::settle() {
    if (place_ == Place::exchanged) ::unlink(temporary_.c_str());
    release(std::exchange(slot_, -1));
}

void TextFile::discard() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (slot_ >= 0) {
        ::unlink(temporary_.c_str());
        release(std::exchange(slot_, -1));
    }
}

void TextFile::fail(const char* what, int error) {
    discard();
    throw model::UseError(name_ + " cannot be " + what + ": " + std::strerror(error));
}

void close(std::initializer_list<TextFile*> files) { close(std::vector<TextFile*>(files)); }

void close(const std::vector<TextFile*>& files) {
    // Every file is given up, and the failure named.
    const auto abandon = [&files](TextFile& failed, const char* what, int error) {
        for (TextFile* file : files) file->discard();
        failed.fail(what, error);
    };
    for (TextFile* file : files)
        if (const int error = file->finish(); error != 0) abandon(*file, "written", error);
    // SIGINT and SIGTERM wait while the files are moved into place: the folder then holds either
    // the new files or the earlier ones when the signal ends the program. No other thread of
    // the program takes them meanwhile (nlp/signals.hpp).
    const NLP::HeldSignals held;
    for (auto at = files.begin(); at != files.end(); ++at) {
        if (const int error = (*at)->move(); error != 0) {
            for (auto back = at; back != files.begin();) (*--back)->undo();
            abandon(**at, "replaced", error);
        }
    }
    for (TextFile* file : files) file->settle();
}

}  // namespace results
