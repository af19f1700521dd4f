// The folders of a job of load cases: the job folder (input.txt and cases.txt), cases/ and
// cases/K. Everything the job removes or writes there is reached through descriptors of folders
// it has checked are its own, never through their names again, so that nothing swapped in
// between the check and the use (a link to the job folder, say) takes the job's files; and a
// lock keeps a second job out of the folder while the first runs.
//
// A folder of the job's own is a real folder (not a symbolic link, nor a file, a device or a
// link to a folder), owned by the user who runs the job: one this job made, or an earlier job of
// the same user, or the user by hand. A folder of another user is refused, as its owner could
// change what is in it while the job runs.
#pragma once

#include <optional>
#include <string>

#include "model/fingerprint.hpp"

namespace app {

// A folder held open: its descriptor stays the folder it was opened as, whatever its name comes
// to mean. Closing it never unlocks: a lock taken on it is shared with the children of the
// process, and lasts until the last of them has closed it too (or ended).
class Folder {
  public:
    Folder() = default;
    explicit Folder(int descriptor) : descriptor_(descriptor) {}
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    ~Folder();

    bool open() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

  private:
    int descriptor_ = -1;
};

// How a folder is locked: exclusive for a whole job (cablenet --cases, --envelope), which must be
// alone in the job folder; shared for one of many processes that work in it side by side, each
// with a folder of its own locked exclusive.
enum class Hold { shared, exclusive };

// Opens the working directory as the job folder and locks it for as long as the folder (and any
// child process begun meanwhile) is open. Throws model::UseError, "another cablenet --cases is
// running in this folder ...", when another job holds it. On a file system that provides no
// locks the job goes on unlocked.
Folder lock_job_folder(Hold hold);

// Locks folder (shown by that name) for as long as it is open; refusal is the message of the
// model::UseError thrown when another process holds it. As lock_job_folder otherwise.
void lock(const Folder& folder, Hold hold, const std::string& shown, const std::string& refusal);

// The folder name in parent (shown by that name), opened after checking that it is one of the
// job's own. Where there is none, it is made when make is set; otherwise the Folder returned is
// not open. Throws model::UseError naming the folder and saying what to do otherwise.
Folder own_folder(const Folder& parent, const std::string& name, const std::string& shown,
                  bool make);

// Makes folder the working directory.
void enter(const Folder& folder, const std::string& shown);

// What a file held as the job wrote it, its fingerprint; none where there is no such file.
using Written = std::optional<model::Fingerprint>;

// The file name of folder as it is now: the same value as long as its bytes are the same.
// Throws model::UseError naming the file (shown is its folder) when it cannot be read.
Written written(const Folder& folder, const char* name, const std::string& shown);

// What the job wrote in the folder of a run, for its child to find there still.
struct Inputs {
    Written model;  // input.txt
    Written cases;  // cases.txt, where the run keeps its pressures
};

Inputs inputs(const Folder& folder, const std::string& shown);

// Throws model::UseError naming the folder when its input.txt or cases.txt is no longer as the
// job wrote it (changed, removed or added), so that no result is written beside inputs it was
// not computed from.
void expect_unchanged(const Folder& folder, const std::string& shown, const Inputs& wrote);

// Tests only: called by the child of each run in its folder just before it last checks its
// inputs, so that a test can change them while the run goes on. Never set in the program.
inline void (*before_last_check)() = nullptr;

}  // namespace app
