// net.svg as cablenet-svg leaves it when it cannot finish: an earlier drawing stays as it was and
// nothing is left beside it, whether the write fails or the program is stopped; and it cleans up
// after a run that was killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::ScratchFolder;

const std::string kSvg = (fs::path(CABLENET_EXE).parent_path() / "cablenet-svg").string();

const char kEarlierDrawing[] = "an earlier drawing\n";

// A folder where cablenet has run on a case, with the drawing of an earlier run.
void solve(const ScratchFolder& folder, const char* case_name) {
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases" / case_name / "input.txt",
                  folder.path() / "input.txt");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    ASSERT_EQ(run.status, 0) << run.err;
    support::write_file("net.svg", kEarlierDrawing);
}

// The drawing of the single cable (2435 bytes) is larger than a limit of one block (512 or 1024
// bytes, as the shell counts).
TEST(SvgFiles, FileSizeLimitIsAUseErrorAndKeepsTheEarlierDrawing) {
    ScratchFolder folder;
    solve(folder, "single-cable-by-hand");
    const support::Run run =
        support::run_in(folder.path(), "/bin/sh", {"-c", "ulimit -f 1; exec \"$0\"", kSvg});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\nraised USE_ERROR : net.svg cannot be written: File too large\n");
    EXPECT_EQ(contents("net.svg"), kEarlierDrawing);
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt net.svg output.txt status.txt");
}

// The saddle's drawing (over 200 KB) is more than a pipe holds, so the program is still writing
// it when the signal comes.
TEST(SvgFiles, StoppedWhileWritingRemovesTheTemporaryFile) {
    ScratchFolder folder;
    solve(folder, "saddle");
    const int status = support::interrupted(folder.path(), kSvg, "net.svg", SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(contents("net.svg"), kEarlierDrawing);
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt net.svg output.txt status.txt");
}

// Only the temporary files of net.svg, of a process that has ended.
TEST(SvgFiles, TemporaryFileOfAnEndedRunIsRemovedByTheNext) {
    ScratchFolder folder;
    solve(folder, "single-cable-by-hand");
    const std::string ended = std::to_string(support::ended_process());
    const std::string alive = std::to_string(::getpid());
    support::write_file("net.svg." + ended + ".tmp", "left behind");
    const std::vector<std::string> kept = {"net.svg." + alive + ".tmp",
                                           "output.txt." + ended + ".tmp"};
    for (const std::string& name : kept) support::write_file(name, "left behind");
    const support::Run run = support::run_in(folder.path(), kSvg);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt net.svg " + kept[0] + " output.txt " +
                                    kept[1] + " status.txt");
}

// Permission bits do not stop root: an immutable folder does, where the system allows it.
TEST(SvgFiles, FolderThatTakesNoNewFileIsNamed) {
    ScratchFolder folder;
    solve(folder, "single-cable-by-hand");
    const support::ClosedFolder closed(folder.path());
    if (!closed.held()) GTEST_SKIP() << "no folder here refuses root a new file";
    const support::Run run = support::run_in(folder.path(), kSvg);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "\nraised USE_ERROR : net.svg cannot be replaced: the folder must be writable, not "
              "only net.svg (the new file is written beside it, then renamed into place): " +
                  closed.reason() + "\n");
    EXPECT_EQ(contents("net.svg"), kEarlierDrawing);
}

}  // namespace
