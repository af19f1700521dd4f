// The report, the drawing script and the status of a run belong together: a run that fails or is
// stopped while it writes them leaves the earlier three as they were and nothing beside them, and
// a run cleans up after one that was killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::ScratchFolder;

const fs::path kCases = fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases";

// The three texts differ, so a result that ends up under another's name fails the comparison as
// surely as one that was overwritten.
const char kEarlierReport[] = "an earlier report\r\n";
const char kEarlierScript[] = "an earlier script\r\n";
const char kEarlierStatus[] = "an earlier status\r\n";

// Lays out the folder a run starts from: the model alone for a first run, or the model with all
// three earlier results. The results are written under bare names, so the scratch folder must be
// the current one.
void prepare(const ScratchFolder& folder, const char* case_name, bool with_earlier_pair) {
    fs::copy_file(kCases / case_name / "input.txt", folder.path() / "input.txt");
    if (!with_earlier_pair) return;
    support::write_file("output.txt", kEarlierReport);
    support::write_file("autocad.scr", kEarlierScript);
    support::write_file("status.txt", kEarlierStatus);
}

// The script of no-elements (183 bytes) fits under a limit of one block (512 or 1024 bytes,
// as the shell counts), its report (1567 bytes) does not.
enum class Obstacle { size_limit, report_a_folder, report_immutable };

// One way for the report to fail. The error is the text after "raised USE_ERROR : "; the listing
// is the whole top level of the folder after the run, names in order and parted by blanks.
struct Failure {
    const char* name;
    Obstacle obstacle;
    bool with_earlier_pair;
    const char* error;
    const char* listing;
};

// In the first-run rows the script could have been written, yet the listing must not show it: a
// script without its report is no result. The immutable obstacle has no first-run row, since it
// needs an earlier report to hold.
const Failure kFailures[] = {
    {"FileSizeLimit", Obstacle::size_limit, true, "output.txt cannot be written: File too large",
     "autocad.scr input.txt output.txt status.txt"},
    {"FileSizeLimitFirstRun", Obstacle::size_limit, false,
     "output.txt cannot be written: File too large", "input.txt"},
    {"ReportAFolder", Obstacle::report_a_folder, true,
     "output.txt cannot be replaced: Is a directory",
     "autocad.scr input.txt output.txt status.txt"},
    {"ReportAFolderFirstRun", Obstacle::report_a_folder, false,
     "output.txt cannot be replaced: Is a directory", "input.txt output.txt"},
    {"ReportImmutable", Obstacle::report_immutable, true,
     "output.txt cannot be replaced: Operation not permitted",
     "autocad.scr input.txt output.txt status.txt"},
};

// Makes a failing test show the row's name instead of the bytes of the struct.
void PrintTo(const Failure& failure, std::ostream* os) { *os << failure.name; }

class ReportFailure : public testing::TestWithParam<Failure> {};

TEST_P(ReportFailure, LeavesTheEarlierPairAsItWas) {
    const Failure& failure = GetParam();
    ScratchFolder folder;
    prepare(folder, "no-elements", failure.with_earlier_pair);
    // Declared outside the branch so that it lasts through the run and the checks, and after the
    // folder so that it is destroyed first: an immutable file could not be deleted with the
    // folder.
    std::optional<support::Immutable> immutable;
    // The earlier report moves inside a folder of the report's name. The remove makes way for that
    // folder and does nothing on a first run, where there is no file.
    if (failure.obstacle == Obstacle::report_a_folder) {
        fs::remove("output.txt");
        fs::create_directory("output.txt");
        support::write_file("output.txt/inside", kEarlierReport);
    }
    if (failure.obstacle == Obstacle::report_immutable) {
        immutable.emplace(folder.path() / "output.txt");
        if (!immutable->held()) GTEST_SKIP() << "no immutable files here";
    }
    // The shell sets the limit on itself, then exec puts the program in its place, so the limit
    // holds for the program and the status is the program's own. Passing the limit raises SIGXFSZ,
    // which by default kills the process; the status of 1 below asks for a reported error instead.
    const support::Run run = failure.obstacle == Obstacle::size_limit
                                 ? support::run_in(folder.path(), "/bin/sh",
                                                   {"-c", "ulimit -f 1; exec \"$0\"", CABLENET_EXE})
                                 : support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    // The summary must be complete on the console even though the files failed.
    EXPECT_EQ(run.out, contents((kCases / "no-elements" / "stdout.txt").string()));
    EXPECT_EQ(run.err, std::string("\nraised USE_ERROR : ") + failure.error + "\n");
    if (failure.with_earlier_pair) {
        EXPECT_EQ(contents("autocad.scr"), kEarlierScript);
        EXPECT_EQ(contents(failure.obstacle == Obstacle::report_a_folder ? "output.txt/inside"
                                                                         : "output.txt"),
                  kEarlierReport);
        EXPECT_EQ(contents("status.txt"), kEarlierStatus);
    }
    // Catches what the comparisons of contents cannot: a temporary file left behind, or a script
    // left by a failed first run.
    EXPECT_EQ(folder.listing(), failure.listing);
}

INSTANTIATE_TEST_SUITE_P(Files, ReportFailure, testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

// The saddle's report (92 KB) is more than a pipe holds, so the run is still writing it when the
// signal comes.
class StoppedRun : public testing::TestWithParam<int> {};

TEST_P(StoppedRun, RemovesItsTemporaryFilesAndEndsByTheSignal) {
    ScratchFolder folder;
    prepare(folder, "saddle", true);
    const int status = support::interrupted(folder.path(), CABLENET_EXE, "output.txt", GetParam());
    // This is the raw wait status: a run that cleaned up and then exited with a code such as 130
    // would fail here, because it must end by the signal itself.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_EQ(contents("output.txt"), kEarlierReport);
    EXPECT_EQ(contents("autocad.scr"), kEarlierScript);
    EXPECT_EQ(contents("status.txt"), kEarlierStatus);
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt output.txt status.txt");
}

// A third signal would need a name of its own here: everything but SIGINT is called "Termination",
// and test names must not repeat.
INSTANTIATE_TEST_SUITE_P(Files, StoppedRun, testing::Values(SIGINT, SIGTERM), [](const auto& test) {
    return std::string(test.param == SIGINT ? "Interrupt" : "Termination");
});

// Only the temporary files of this program's own results, named as it names them, of a process
// that has ended, and only regular files.
TEST(Files, TemporaryFilesOfAnEndedRunAreRemovedByTheNext) {
    ScratchFolder folder;
    prepare(folder, "single-cable-by-hand", false);
    const std::string ended = std::to_string(support::ended_process());
    // The test's own process, certain to be running during the run.
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> removed = {"output.txt." + ended + ".tmp",
                                              "autocad.scr." + ended + ".tmp",
                                              "status.txt." + ended + ".tmp"};
    // Each name misses the pattern in one respect: a living process, a leading zero, a further
    // ending, no number, or a file that is not one of the three results. With 4321 ended,
    // output.txt.4321.tmp goes but output.txt.04321.tmp stays.
    std::vector<std::string> kept = {
        "output.txt." + alive + ".tmp",     "output.txt.0" + ended + ".tmp",
        "output.txt." + ended + ".tmp.bak", "output.txt.tmp",
        "input.txt." + ended + ".tmp",      "net.svg." + ended + ".tmp"};
    for (const std::string& name : removed) support::write_file(name, "left behind");
    for (const std::string& name : kept) support::write_file(name, "left behind");
    // Added after the loops, which would have made it a regular file. It asks for another ended
    // process because the first one's autocad.scr name is already taken by a file to be removed.
    kept.push_back("autocad.scr." + std::to_string(support::ended_process()) + ".tmp");
    fs::create_directory(kept.back());

    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 0) << run.err;
    // The run's own files join the kept ones, and sorting gives the order of the listing. One
    // comparison then shows both that the kept names survived and that the removed ones are gone.
    kept.insert(kept.end(), {"autocad.scr", "input.txt", "output.txt", "status.txt"});
    std::sort(kept.begin(), kept.end());
    std::string listing;
    for (const std::string& name : kept) listing += (listing.empty() ? "" : " ") + name;
    EXPECT_EQ(folder.listing(), listing);
}

// Permission bits do not stop root: an immutable folder does, where the system allows it.
class ClosedFolderRun : public testing::TestWithParam<bool> {};

TEST_P(ClosedFolderRun, NamesTheFolderWhereTheFilesAreWritable) {
    const bool with_earlier_pair = GetParam();
    ScratchFolder folder;
    prepare(folder, "single-cable-by-hand", with_earlier_pair);
    // Closed only after prepare has put its files in, and reopened before the scratch folder goes,
    // since locals are destroyed in reverse order.
    const support::ClosedFolder closed(folder.path());
    if (!closed.held()) GTEST_SKIP() << "no folder here refuses root a new file";
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    // With an earlier script the message must explain why a writable file is not enough; without
    // one it only says that the file cannot be created. The system's reason comes from the helper,
    // as it depends on how the folder was closed.
    EXPECT_EQ(
        run.err,
        with_earlier_pair
            ? "\nraised USE_ERROR : autocad.scr cannot be replaced: the folder must be "
              "writable, not only autocad.scr (the new file is written beside it, then "
              "renamed into place): " +
                  closed.reason() + "\n"
            : "\nraised USE_ERROR : autocad.scr cannot be created: " + closed.reason() + "\n");
    if (with_earlier_pair) {
        EXPECT_EQ(contents("output.txt"), kEarlierReport);
        EXPECT_EQ(contents("autocad.scr"), kEarlierScript);
        EXPECT_EQ(contents("status.txt"), kEarlierStatus);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ClosedFolderRun, testing::Bool(), [](const auto& test) {
    return std::string(test.param ? "EarlierPair" : "FirstRun");
});

}  // namespace
