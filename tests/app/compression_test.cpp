// Elements that end in compression, told in every mode: bars push by design and are named so,
// cables that push are the warning (the energy is then not convex, and the equilibrium found may
// be one of several), on the console and in status.txt of a run with --newton or --tension-only,
// and for every combination of a job whatever the options, in its status.txt, under its line
// and in the job's summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::write_file;

// A mast of 10 m on a pinned base, its head held in the plane X-Z by two guys pretensioned to
// 200 kN, pressed by 10 kN at its head; with the strut, a cable drawn stress-free from the head
// to a point 1 m beside the base shares the push. Under --tension-only the strut goes slack and
// the mast, where marked bar, carries all of it.
std::string mast(bool bar, bool strut) {
    return std::string(
               "A mast held by two guys\n"
               ":Run parameters\n0.9 20 1.0E-6 1 500 5\n"
               ":Nodes\n5\nNo. X Y Z\n1 0 0 0\n2 0 0 10\n3 -10 0 10\n4 10 0 10\n5 1 0 0\n"
               ":Materials\n2\nNo. E A W\n1 2.0E8 1.0E-2 0") +
           (bar ? " bar  the mast" : "") +
           "\n2 2.0E8 1.0E-3 0\n"
           ":Elements\n" +
           (strut ? "4" : "3") + "\nNo. 1 2 M\n1 1 2 1\n2 2 3 2\n3 2 4 2\n" +
           (strut ? "4 2 5 2\n" : "") +
           ":States\n2\nNo. State Cut\n2 1 0.01\n3 1 0.01\n"
           ":Supports\n13\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 2 0\n3 1 0\n3 2 0\n3 3 0\n"
           "4 1 0\n4 2 0\n4 3 0\n5 1 0\n5 2 0\n5 3 0\n"
           ":Loads\n1\nNode Dir Force\n2 3 -10\n";
}

const std::string kCablesPush =
    "Compressed elements =     1 (cables that push: the equilibrium found may be one of several)";
const std::string kBarAndCable =
    "Compressed elements =     2 (1 bar and 1 cable that pushes: the equilibrium found may be one "
    "of several)";

struct Compression {
    const char* name;
    bool bar, strut;
    std::vector<std::string> arguments;
    std::string console;  // what follows the elapsed time
    std::string note;     // status.txt's note; "" for none
};

void PrintTo(const Compression& c, std::ostream* os) { *os << c.name; }

const Compression kCompressions[] = {
    {"BarUnderNewton", true, false, {"--newton"}, "Compressed elements =     1 (bars)\n", ""},
    {"MastNotMarkedBar", false, false, {"--newton"}, kCablesPush + "\n", kCablesPush},
    {"BarAndCableUnderNewton", true, true, {"--newton"}, kBarAndCable + "\n", kBarAndCable},
    {"StrutSlackUnderTensionOnly",
     true,
     true,
     {"--tension-only"},
     "Slack elements =     1\nCompressed elements =     1 (bars)\n",
     ""},
    // The run without options keeps its console and its cost: no count, so no note.
    {"PlainRun", true, true, {}, "", ""},
    {"PlainRunOfABar", true, false, {}, "", ""},
};

class Compressions : public testing::TestWithParam<Compression> {};

TEST_P(Compressions, NameBarsAsBarsAndWarnOfCablesThatPush) {
    const Compression& c = GetParam();
    const support::ScratchFolder folder;
    write_file("input.txt", mast(c.bar, c.strut));
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.out.starts_with("Optimal\n")) << run.out;
    const std::size_t elapsed = run.out.find(" seconds\n");
    ASSERT_NE(elapsed, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(elapsed + 9), c.console);
    // The notes follow the status's other lines, and the record follows them.
    const std::string status = contents("status.txt");
    std::string notes;
    for (std::size_t at = status.find("Note = "); at != std::string::npos;
         at = status.find("\r\nNote = ", at + 1)) {
        const std::size_t from = status[at] == '\r' ? at + 2 : at;
        notes += status.substr(from, status.find("\r\n", from) + 2 - from);
    }
    EXPECT_EQ(notes, c.note.empty() ? "" : "Note = " + c.note + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Runs, Compressions, testing::ValuesIn(kCompressions),
                         [](const auto& test) { return std::string(test.param.name); });

// Two combinations of the mast with its strut: the strut pushes in both unless it may go slack.
const char kCases[] =
    "Snow on the mast\n"
    ":Load cases\n1\nNo. Title\n1 Snow\n"
    ":Case loads\n1\nCase Node Dir Force\n1 2 3 -5\n"
    ":Combinations\n2\nNo. Title\n1 Snow once\n2 Snow twice\n"
    ":Combination factors\n2\nCombination Case Factor\n1 1 1.0\n2 1 2.0\n";

TEST(CompressionsOfAJob, AreToldOnEachCombinationsLineInTheSummaryAndInItsStatus) {
    const support::ScratchFolder folder;
    write_file("input.txt", mast(true, true));
    write_file("cases.txt", kCases);
    const support::Run job = support::run_in(folder.path(), CABLENET_EXE, {"--cases"});
    ASSERT_EQ(job.status, 0) << job.err;
    for (const char* combination : {"Snow once\n", "Snow twice\n"})
        EXPECT_NE(job.out.find(std::string(combination) + "      " + kBarAndCable + "\n"),
                  std::string::npos)
            << job.out;
    EXPECT_NE(
        job.out.find("\nCables push in combination 1 (1 element), combination 2 (1 "
                     "element): the equilibrium found there may be one of several\n"
                     "Envelope written to envelope.txt, the reactions of every combination to "
                     "reactions.csv\n"),
        std::string::npos)
        << job.out;
    for (const char* status : {"cases/1/status.txt", "cases/2/status.txt"})
        EXPECT_NE(contents(status).find("\r\nNote = " + kBarAndCable + "\r\n"), std::string::npos)
            << status;
    // The gathering of the same folders says the same.
    const support::Run gathered = support::run_in(folder.path(), CABLENET_EXE, {"--envelope"});
    ASSERT_EQ(gathered.status, 0) << gathered.err;
    EXPECT_NE(gathered.out.find("\nCables push in combination 1"), std::string::npos)
        << gathered.out;

    // Where cables go slack rather than push, only the bar pushes: no word of it.
    const support::Run slack =
        support::run_in(folder.path(), CABLENET_EXE, {"--cases", "--tension-only"});
    ASSERT_EQ(slack.status, 0) << slack.err;
    EXPECT_EQ(slack.out.find("push"), std::string::npos) << slack.out;
    EXPECT_EQ(contents("cases/1/status.txt").find("Note = "), std::string::npos);
}

}  // namespace
