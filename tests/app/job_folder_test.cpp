// The folders of a job of load cases are its own: cases/ and cases/K that are links, files or
// another user's are refused before anything is removed or written; a second job is refused
// while one holds the folder; and no run's results are put beside inputs it did not solve.
#include "app/job_folder.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/cases.hpp"
#include "nlp/error.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::run_in;
using support::ScratchFolder;
using support::write_file;

const std::string kCablenet = CABLENET_EXE;

// A cable of two spans between held ends, its middle node free.
const char kSpan[] =
    "A span\n"
    ":Run parameters\n"
    "0.9 20 1.0E-9 1 2000 5\n"
    ":Nodes\n"
    "3\n"
    "No.  X  Y  Z\n"
    "1  0.0  0.0  0.0\n"
    "2  5.0  0.0  0.0\n"
    "3  10.0  0.0  0.0\n"
    ":Materials\n"
    "1\n"
    "No.  Modulus  Area  Weight\n"
    "1  2.0E8  1.0E-3  0.0\n"
    ":Elements\n"
    "2\n"
    "No.  End1  End2  Material\n"
    "1  1  2  1\n"
    "2  2  3  1\n"
    ":States\n"
    "2\n"
    "No.  State  Cut\n"
    "1  1  0.005\n"
    "2  1  0.005\n"
    ":Supports\n"
    "8\n"
    "Node  Direction  Displacement\n"
    "1 1 0.0\n1 2 0.0\n1 3 0.0\n3 1 0.0\n3 2 0.0\n3 3 0.0\n2 1 0.0\n2 2 0.0\n"
    ":Loads  permanent\n"
    "0\n";

// Two load cases and no combinations: folders cases/1 and cases/2.
const char kCases[] =
    "Cases of the span\n"
    ":Load cases\n"
    "2\n"
    "No.  Title\n"
    "1  Down\n"
    "2  Up\n"
    ":Case loads\n"
    "2\n"
    "Case  Node  Direction  Force\n"
    "1  2  3  -1.0\n"
    "2  2  3  0.5\n"
    ":Combinations\n"
    "0\n"
    ":Combination factors\n"
    "0\n";

const char kEarlierEnvelope[] = "an earlier envelope\r\n";

void write_job() {
    write_file("input.txt", kSpan);
    write_file("cases.txt", kCases);
}

// The job's own files are as it found them.
void expect_job_untouched() {
    EXPECT_EQ(contents("input.txt"), kSpan);
    EXPECT_EQ(contents("cases.txt"), kCases);
    EXPECT_EQ(contents("envelope.txt"), kEarlierEnvelope);
}

// The entries of a real folder and of the folders in it, sorted; "" for anything else.
std::string entries(const fs::path& path) {
    if (fs::is_symlink(path) || !fs::is_directory(path)) return "";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += name + " ";
    return joined;
}

// Something in the way of a folder of the job, and how the refusal begins.
struct InTheWay {
    const char* name;
    void (*make)();
    const char* error;
};

void PrintTo(const InTheWay& in_the_way, std::ostream* out) { *out << in_the_way.name; }

const InTheWay kInTheWay[] = {
    // Followed, the link led the job to remove cases.txt and write over input.txt.
    {"ACaseFolderLinkedToTheJobFolder",
     [] {
         fs::create_directory("cases");
         fs::create_directory_symlink("..", "cases/1");
     },
     "cases/1 is a symbolic link"},
    {"ACaseFolderLinkedToAnotherFolder",
     [] {
         fs::create_directories("cases/2");
         fs::create_directory("elsewhere");
         fs::create_directory_symlink("../elsewhere", "cases/1");
     },
     "cases/1 is a symbolic link"},
    {"TheCasesFolderLinkedElsewhere",
     [] {
         fs::create_directory("elsewhere");
         fs::create_directory_symlink("elsewhere", "cases");
     },
     "cases is a symbolic link"},
    {"ACaseFolderThatIsAFile",
     [] {
         fs::create_directory("cases");
         write_file("cases/2", "a file\n");
     },
     "cases/2 is not a folder"},
    {"ACaseFolderThatIsANamedPipe",
     [] {
         fs::create_directory("cases");
         ASSERT_EQ(::mkfifo("cases/1", 0666), 0);
     },
     "cases/1 is not a folder"},
    {"ACaseFolderOfAnotherUser",
     [] {
         fs::create_directories("cases/2");
         // nobody's; only root can give a folder away.
         if (::chown("cases/2", 65534, 65534) != 0) GTEST_SKIP() << "a folder cannot be given away";
     },
     "cases/2 belongs to another user (user id 65534)"},
};

using Refusal = std::tuple<InTheWay, std::vector<std::string>>;

class FolderNotTheJobsOwn : public testing::TestWithParam<Refusal> {};

TEST_P(FolderNotTheJobsOwn, IsRefusedBeforeAnythingIsRemovedOrWritten) {
    const ScratchFolder folder;
    write_job();
    write_file("envelope.txt", kEarlierEnvelope);
    const auto& [in_the_way, arguments] = GetParam();
    in_the_way.make();
    if (testing::Test::IsSkipped()) return;
    const std::string listing = folder.listing() + " | " + entries("cases");
    const support::Run run = run_in(folder.path(), kCablenet, arguments);
    EXPECT_EQ(run.status, 1);
    const std::string name = in_the_way.error;
    const std::string shown = name.substr(0, name.find(' '));
    EXPECT_NE(run.err.find(std::string("raised USE_ERROR : ") + in_the_way.error),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("remove or rename " + shown + " and run the job again"),
              std::string::npos)
        << run.err;
    expect_job_untouched();
    EXPECT_EQ(folder.listing() + " | " + entries("cases"), listing);
    if (fs::exists("elsewhere")) {
        EXPECT_TRUE(fs::is_empty("elsewhere"));
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, FolderNotTheJobsOwn,
                         testing::Combine(testing::ValuesIn(kInTheWay),
                                          testing::Values(std::vector<std::string>{"--cases"},
                                                          std::vector<std::string>{"--cases",
                                                                                   "--prepare"})),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param).size() > 1 ? "Prepared" : "Solved");
                         });

// A folder the job made before, or the engineer by hand, is its own: written again.
TEST(JobFolders, FoldersOfAnEarlierJobAreWrittenAgain) {
    const ScratchFolder folder;
    write_job();
    fs::create_directories("cases/1");
    write_file("cases/1/output.txt", "an earlier report\r\n");
    const support::Run run = run_in(folder.path(), kCablenet, {"--cases"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(contents("cases/1/output.txt"), "an earlier report\r\n");
    EXPECT_TRUE(fs::exists("cases/2/output.txt"));
}

// The lock another process holds on the job folder, as a job (exclusive) or as one of many
// processes that solve its folders side by side (shared).
struct Holder {
    const char* name;
    int how;
};

void PrintTo(const Holder& holder, std::ostream* out) { *out << holder.name; }

const Holder kHolders[] = {{"AWholeJob", LOCK_EX}, {"AJobOfManyProcesses", LOCK_SH}};

using Second = std::tuple<Holder, std::vector<std::string>>;

class SecondJob : public testing::TestWithParam<Second> {};

TEST_P(SecondJob, IsRefusedWhileTheFolderIsHeld) {
    const ScratchFolder folder;
    write_job();
    write_file("envelope.txt", kEarlierEnvelope);
    const auto& [holder, arguments] = GetParam();
    const int held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, holder.how | LOCK_NB), 0);
    const support::Run run = run_in(folder.path(), kCablenet, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("raised USE_ERROR : another cablenet --cases is running in this "
                           "folder"),
              std::string::npos)
        << run.err;
    expect_job_untouched();
    EXPECT_FALSE(fs::exists("cases"));
    // Once the holder has gone, the job runs.
    ::close(held);
    const support::Run after = run_in(folder.path(), kCablenet, {"--cases"});
    EXPECT_EQ(after.status, 0) << after.err;
}

INSTANTIATE_TEST_SUITE_P(Jobs, SecondJob,
                         testing::Combine(testing::ValuesIn(kHolders),
                                          testing::Values(std::vector<std::string>{"--cases"},
                                                          std::vector<std::string>{"--cases",
                                                                                   "--prepare"},
                                                          std::vector<std::string>{"--envelope"})),
                         [](const auto& test) {
                             std::string name = std::get<0>(test.param).name;
                             for (const std::string& argument : std::get<1>(test.param))
                                 name += argument == "--cases"     ? "Cases"
                                         : argument == "--prepare" ? "Prepare"
                                                                   : "Envelope";
                             return name;
                         });

// cablenet --cases --only K shares the job folder with the other runs of a batch, never with a
// whole job, and is alone in its own folder.
struct OnlyHeld {
    const char* name;
    const char* folder;  // the folder another process holds
    int how;
    const char* refusal;  // "" where the run goes on
};

void PrintTo(const OnlyHeld& c, std::ostream* out) { *out << c.name; }

const OnlyHeld kOnlyHelds[] = {
    {"BesideAnotherOfTheBatch", ".", LOCK_SH, ""},
    {"BesideAWholeJob", ".", LOCK_EX,
     "raised USE_ERROR : another cablenet --cases is running in this folder"},
    {"WhileItsFolderIsSolved", "cases/1", LOCK_EX,
     "raised USE_ERROR : cases/1 is being solved by another cablenet --cases --only 1"},
};

class OnlyHeldFolder : public testing::TestWithParam<OnlyHeld> {};

TEST_P(OnlyHeldFolder, RunsOrIsRefused) {
    const OnlyHeld& c = GetParam();
    const ScratchFolder folder;
    write_job();
    write_file("envelope.txt", kEarlierEnvelope);
    fs::create_directories("cases/1");
    const int held = ::open(c.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, c.how | LOCK_NB), 0);
    const support::Run run = run_in(folder.path(), kCablenet, {"--cases", "--only", "1"});
    ::close(held);
    if (*c.refusal == '\0') {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists("cases/1/output.txt"));
        return;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists("cases/1/input.txt"));
    expect_job_untouched();
}

INSTANTIATE_TEST_SUITE_P(Only, OnlyHeldFolder, testing::ValuesIn(kOnlyHelds),
                         [](const auto& test) { return std::string(test.param.name); });

// Many processes that each solve a folder of one job share the job folder, each locking its own
// folder; a whole job shares it with none.
struct Sharing {
    int held;  // how another process holds the folder
    app::Hold hold;
    bool refused;
};

void PrintTo(const Sharing& sharing, std::ostream* out) {
    *out << (sharing.held == LOCK_SH ? "shared" : "exclusive") << " then "
         << (sharing.hold == app::Hold::shared ? "shared" : "exclusive");
}

const Sharing kSharings[] = {
    {LOCK_SH, app::Hold::shared, false},
    {LOCK_SH, app::Hold::exclusive, true},
    {LOCK_EX, app::Hold::shared, true},
    {LOCK_EX, app::Hold::exclusive, true},
};

class FolderLock : public testing::TestWithParam<Sharing> {};

TEST_P(FolderLock, IsSharedOnlyBetweenSharedHolds) {
    const ScratchFolder folder;
    fs::create_directories("cases/1");
    for (const char* name : {".", "cases/1"}) {
        const int held = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, GetParam().held | LOCK_NB), 0);
        try {
            if (std::string(name) == ".") {
                const app::Folder job = app::lock_job_folder(GetParam().hold);
            } else {
                const app::Folder run(::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                app::lock(run, GetParam().hold, name, "cases/1 is being solved");
            }
            EXPECT_FALSE(GetParam().refused) << name;
        } catch (const NLP::Error& error) {
            EXPECT_TRUE(GetParam().refused) << name << ": " << error.what();
            EXPECT_STREQ(error.name(), "USE_ERROR");
            const std::string refusal = std::string(name) == "."
                                            ? "another cablenet --cases is running in this folder"
                                            : "cases/1 is being solved";
            EXPECT_TRUE(std::string(error.what()).starts_with(refusal)) << error.what();
        }
        ::close(held);
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, FolderLock, testing::ValuesIn(kSharings));

// A job holds its folder until its last process has ended, and no longer.
TEST(JobFolders, AJobLeavesNoLockBehind) {
    const ScratchFolder folder;
    write_job();
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--envelope"}).status, 0);
    const int held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    EXPECT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ::close(held);
}

// A second job begun while the first solves its runs, from the first run's folder: the job's
// lock is held by its runs too.
TEST(JobFolders, ASecondJobIsRefusedWhileTheFirstSolves) {
    const ScratchFolder folder;
    write_job();
    app::before_last_check = [] {
        if (fs::current_path().filename() != "1") return;
        const support::Run second =
            run_in(fs::current_path().parent_path().parent_path(), kCablenet, {"--cases"});
        write_file("second.txt", std::to_string(second.status) + " " + second.err);
    };
    const bool optimal = app::solve_cases({}, false);
    app::before_last_check = nullptr;
    EXPECT_TRUE(optimal);
    const std::string second = contents("cases/1/second.txt");
    EXPECT_TRUE(second.starts_with("1 ")) << second;
    EXPECT_NE(second.find("raised USE_ERROR : another cablenet --cases is running in this folder"),
              std::string::npos)
        << second;
    EXPECT_TRUE(fs::exists("envelope.txt"));
}

// What a test does to a run's folder while its run goes on, and how the run refuses to write.
struct Change {
    const char* name;
    void (*make)();  // in the folder of the run
    const char* error;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change kChanges[] = {
    {"AModelChanged", [] { write_file("input.txt", std::string(kSpan) + "\n"); },
     "cases/1/input.txt has changed since the job wrote it"},
    {"AModelRemoved", [] { ::unlink("input.txt"); },
     "cases/1/input.txt has been removed since the job wrote it"},
    {"ACasesFileAdded", [] { write_file("cases.txt", kCases); },
     "cases/1/cases.txt has appeared since the job wrote it"},
};

const Change* change_now = nullptr;

class ChangedWhileSolved : public testing::TestWithParam<Change> {
  protected:
    void SetUp() override {
        change_now = &GetParam();
        app::before_last_check = [] { change_now->make(); };
    }
    void TearDown() override { app::before_last_check = nullptr; }
};

TEST_P(ChangedWhileSolved, NoResultIsPutBesideIt) {
    const ScratchFolder folder;
    write_job();
    try {
        app::solve_cases({}, false);
        ADD_FAILURE() << "the job went on";
    } catch (const NLP::Error& error) {
        EXPECT_STREQ(error.name(), "USE_ERROR");
        EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(fs::current_path(), folder.path());
    for (const char* folder_of_a_run : {"cases/1", "cases/2"})
        for (const char* result : {"output.txt", "autocad.scr", "status.txt"})
            EXPECT_FALSE(fs::exists(fs::path(folder_of_a_run) / result))
                << folder_of_a_run << "/" << result;
    EXPECT_FALSE(fs::exists("envelope.txt"));
}

INSTANTIATE_TEST_SUITE_P(Runs, ChangedWhileSolved, testing::ValuesIn(kChanges),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
