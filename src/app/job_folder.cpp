/*
 * Opens, checks, locks and fingerprints the folders of a job through descriptors. A caller locks
 * the job folder first, opens each folder below it with own_folder, and may then lock it or enter
 * it. inputs takes the fingerprints of a run's two files, and expect_unchanged later takes them
 * again and compares. Failures become model::UseError with the folder or file named; a missing
 * file is an empty Written instead.
 */
#include "app/job_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/fingerprint.hpp"

namespace app {

namespace {

// Reads errno, so it must be called before any other call that may set it.
std::string reason() { return std::strerror(errno); }

// What the engineer does about a folder in the way of the job's own.
std::string remedy(const std::string& shown) {
    return "remove or rename " + shown + " and run the job again";
}

// The link test works only on a status taken without following links, as fstatat is asked for
// below; a followed link would show the status of its target.
void expect_own(const struct stat& status, const std::string& shown) {
    if (S_ISLNK(status.st_mode))
        throw model::UseError(shown +
                              " is a symbolic link: the job writes only in folders of its own, "
                              "never through a link (one to the job folder would have its "
                              "input.txt replaced); " +
                              remedy(shown));
    if (!S_ISDIR(status.st_mode))
        throw model::UseError(shown +
                              " is not a folder but a file, a device or a named pipe: the job "
                              "writes only in folders of its own; " +
                              remedy(shown));
    if (status.st_uid != ::geteuid())
        throw model::UseError(shown + " belongs to another user (user id " +
                              std::to_string(status.st_uid) +
                              "), who could change it while the job runs: the job writes only "
                              "in folders of its own; " +
                              remedy(shown));
}

// Whether a lock failed because the file system has none (a network file system may lock files
// open for writing only, which a folder never is).
bool no_locks_here(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EBADF ||
           error == EINVAL;
}

}  // namespace

// The source is left with -1, so that its destructor does not close the descriptor that has moved.
Folder::Folder(Folder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        // The folder held until now is closed before the new one is taken. The test against
        // self-assignment keeps this from closing the very descriptor to be kept.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

Folder::~Folder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void lock(const Folder& folder, Hold hold, const std::string& shown, const std::string& refusal) {
    // LOCK_NB makes flock fail with EWOULDBLOCK at once where another holder is in the way, so the
    // user gets the refusal instead of a silent wait.
    const int how = (hold == Hold::exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result;
    while ((result = ::flock(folder.descriptor(), how)) != 0 && errno == EINTR) {
    }
    // errno has a meaning only when flock has failed, which is why the result is tested first.
    if (result == 0 || no_locks_here(errno)) return;
    if (errno == EWOULDBLOCK) throw model::UseError(refusal);
    throw model::UseError(shown + " cannot be locked against a second job: " + reason());
}

Folder lock_job_folder(Hold hold) {
    Folder job(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!job.open()) throw model::UseError("the current folder cannot be opened: " + reason());
    lock(job, hold, "the current folder",
         "another cablenet --cases is running in this folder (or cablenet --envelope, which "
         "gathers its folders): wait until it has ended, or give this job a folder of its own "
         "(a copy of input.txt and cases.txt)");
    return job;
}

// The name is examined before and after the opening. The first look gives a clear refusal and
// tells whether a folder must be made; the second, on the descriptor itself, settles what is used,
// since the name may have changed its meaning between the two.
Folder own_folder(const Folder& parent, const std::string& name, const std::string& shown,
                  bool make) {
    struct stat status;
    if (::fstatat(parent.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        expect_own(status, shown);
    } else if (errno != ENOENT) {
        throw model::UseError(shown + " cannot be examined: " + reason());
    } else if (!make) {
        return Folder();
    } else if (::mkdirat(parent.descriptor(), name.c_str(), 0777) != 0 && errno != EEXIST) {
        // EEXIST does not lead here: another process may have made the folder since the look
        // above, and the checks on the opened folder decide whether it will do.
        throw model::UseError(shown + " cannot be made a folder: " + reason());
    }
    // What stands under the name now is checked again on the folder opened, which is the one
    // used from here on.
    Folder folder(::openat(parent.descriptor(), name.c_str(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.open()) {
        // Saved because the fstatat that follows may overwrite errno. That second look turns a
        // bare opening error into the reason where a link or a file now stands under the name;
        // where it finds nothing wrong, the saved error is reported.
        const int error = errno;
        if (::fstatat(parent.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            expect_own(status, shown);
        throw model::UseError(shown + " cannot be opened: " + std::strerror(error));
    }
    if (::fstat(folder.descriptor(), &status) != 0)
        throw model::UseError(shown + " cannot be examined: " + reason());
    expect_own(status, shown);
    return folder;
}

void enter(const Folder& folder, const std::string& shown) {
    if (::fchdir(folder.descriptor()) != 0)
        throw model::UseError(shown + " cannot be entered: " + reason());
}

Written written(const Folder& folder, const char* name, const std::string& shown) {
    const std::string path = shown + "/" + name;
    // Not blocking: a named pipe put in the file's place is refused, not waited on.
    const int file =
        ::openat(folder.descriptor(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // Absence is an answer, not a failure: expect_unchanged tells from it that a file was
        // removed or has appeared.
        if (errno == ENOENT) return std::nullopt;
        throw model::UseError(path + " cannot be read: " + reason());
    }
    struct stat status;
    // Errors are carried in this variable rather than thrown at once, so that the descriptor is
    // closed on the way out in each case.
    int error = ::fstat(file, &status) != 0 ? errno : 0;
    const bool regular = error == 0 && S_ISREG(status.st_mode);
    model::Hasher bytes;
    char buffer[1 << 16];
    while (regular && error == 0) {
        // A read may return fewer bytes than asked, so only the end of the file (0) or an error
        // ends the loop. A file of 150000 bytes may come as 65536, 65536 and 18928, then 0.
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        bytes.add(buffer, static_cast<std::size_t>(got));
    }
    ::close(file);
    // Tested before regular, which is also false when fstat itself failed.
    if (error != 0) throw model::UseError(path + " cannot be read: " + std::strerror(error));
    if (!regular) throw model::UseError(path + " is not a file");
    return bytes.fingerprint();
}

Inputs inputs(const Folder& folder, const std::string& shown) {
    return {written(folder, model::input_name, shown), written(folder, model::cases_name, shown)};
}

void expect_unchanged(const Folder& folder, const std::string& shown, const Inputs& wrote) {
    const Inputs now = inputs(folder, shown);
    const auto expect = [&shown](const char* name, const Written& then, const Written& found) {
        // Two absent files are equal as well, so a run that keeps no cases.txt passes as long as
        // none has appeared.
        if (found == then) return;
        const std::string path = shown + "/" + name;
        const char* what = !found ? " has been removed" : !then ? " has appeared" : " has changed";
        throw model::UseError(path + what +
                              " since the job wrote it: the results of the model the job wrote "
                              "there are not put beside it; run the job again, and change "
                              "nothing in cases/ while it runs");
    };
    expect(model::input_name, wrote.model, now.model);
    expect(model::cases_name, wrote.cases, now.cases);
}

}  // namespace app
