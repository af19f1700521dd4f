// cablenet --tension-only as an engineer runs it: cables that cannot push drop out where a bar
// would be compressed, and a net in which nothing goes slack gives the very files of the run
// without the option.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "reader/open.hpp"
#include "results/report_reader.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

// Two cables of two elements each cross at the free node 5: 1-5-2 hangs 1 down to it over 10,
// 3-5-4 rises 1 up to it, both shortened to 10 kN (E A = 24000 kN, cut = L0 * 10 / 24010 on
// L0 = sqrt(26)); 20 kN down at the crossing. By hand, with 3-5-4 slack, 1-5-2 alone carries
// the load: 2 T (1 + w) / L = 20 with T = E A (L - Lr) / Lr and L = sqrt(25 + (1 + w)^2) gives
// w = 41.45 mm and T = 49.04 kN; 3-5-4 is then 5.6 mm shorter than its rest length. As bars,
// 3-5-4 pushes down on node 5 with -14.89 kN, and 1-5-2 carries 35.56 kN at w = 27.32 mm.
const char* const kCrossing =
    "Two cables crossing at node 5: 1-5-2 sags to it, 3-5-4 hogs over it (kN, m)\n"
    ":Run parameters\n0.9 20 1.0E-6 1 500 5\n"
    ":Nodes\n5\nNo. X Y Z\n1 -5 0 1\n2 5 0 1\n3 0 -5 -1\n4 0 5 -1\n5 0 0 0\n"
    ":Materials\n1\nNo. E A W\n1 1.6E8 1.5E-4 0\n"
    ":Elements\n4\nNo. 1 2 M\n1 1 5 1\n2 5 2 1\n3 3 5 1\n4 5 4 1\n"
    ":States\n4\nNo. State Cut\n1 1 0.0021237066\n2 1 0.0021237066\n3 1 0.0021237066\n"
    "4 1 0.0021237066\n"
    ":Supports\n12\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 1 0\n3 2 0\n"
    "3 3 0\n4 1 0\n4 2 0\n4 3 0\n"
    ":Loads\n1\nNode Dir Force\n5 3 -20\n";

struct Crossing {
    const char* name;
    std::vector<std::string> arguments;
    double sagging, hogging;  // axial loads of 1-5-2 and 3-5-4, kN
    double deflection;        // of node 5, downward, mm
    const char* slack_line;   // the console's last line
};

void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }

const Crossing kCrossings[] = {
    {"TensionOnly",
     {"--tension-only"},
     49.04,
     0.0,
     41.45,
     "Slack elements =     2\nCompressed elements =     0\n"},
    {"Bars", {}, 35.56, -14.89, 27.32, ""},
    {"NewtonTensionOnly",
     {"--newton", "--tension-only"},
     49.04,
     0.0,
     41.45,
     "Slack elements =     2\nCompressed elements =     0\n"},
};

class CrossingCables : public testing::TestWithParam<Crossing> {};

TEST_P(CrossingCables, AgreeWithTheHandCalculation) {
    const Crossing& c = GetParam();
    support::ScratchFolder folder;
    support::write_file("input.txt", kCrossing);
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Optimal\n", 0), 0u) << run.out;
    const std::string last = c.slack_line;
    EXPECT_EQ(run.out.substr(run.out.rfind(" seconds\n") + 9), last) << run.out;

    const reader::File file(std::fopen("output.txt", "rb"));
    ASSERT_TRUE(file);
    const results::Report report = results::readback(file.get(), "output.txt", 5, 4);
    // To the digits given: half a unit of the last.
    for (int e = 1; e <= 2; ++e) EXPECT_NEAR(report.axial_load(e), c.sagging, 0.005) << e;
    for (int e = 3; e <= 4; ++e) EXPECT_NEAR(report.axial_load(e), c.hogging, 0.005) << e;
    EXPECT_NEAR(-1000.0 * report.coord_z(5), c.deflection, 0.005);
    EXPECT_EQ(report.coord_x(5), 0.0);
    EXPECT_EQ(report.coord_y(5), 0.0);
}

INSTANTIATE_TEST_SUITE_P(TensionOnly, CrossingCables, testing::ValuesIn(kCrossings),
                         [](const auto& test) { return std::string(test.param.name); });

// The report of a slack element: an axial load of exactly 0, a tension of 0 among the
// controlled elements, and no reaction from it at its supports.
TEST(TensionOnly, SlackElementsAreReportedUnloaded) {
    support::ScratchFolder folder;
    support::write_file("input.txt", kCrossing);
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, {"--tension-only"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string report = support::contents("output.txt");
    for (const char* line :
         {"\r\n      3      0.00000000E+00\r\n", "\r\n      4      0.00000000E+00\r\n",
          "      3         1      2.12370660E-03      0.00000000E+00\r\n",
          "      4         1      2.12370660E-03      0.00000000E+00\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    // Nodes 3 and 4 hold only the slack elements: no reaction is listed for them.
    const std::string reactions = report.substr(report.rfind("Force Z"));
    EXPECT_NE(reactions.find("\r\n    2 "), std::string::npos);
    EXPECT_EQ(reactions.find("\r\n    3 "), std::string::npos);
    EXPECT_EQ(reactions.find("\r\n    4 "), std::string::npos);
}

// The console without its elapsed-time line, which alone may differ between two runs.
std::string untimed(const std::string& console) {
    const std::size_t at = console.find("Elapsed time = ");
    if (at == std::string::npos) return console;
    return console.substr(0, at) + console.substr(console.find('\n', at) + 1);
}

struct TautNet {
    const char* name;
    std::vector<std::string> generated;  // the arguments of cablenet-gen
};

void PrintTo(const TautNet& net, std::ostream* os) { *os << net.name; }

// Nets pretensioned well beyond what their loads take off any cable, so that every element
// stays taut at every point the minimiser tries, line-search trials included (a trial that
// slackens a cable would send the two runs on different steps, to results that agree only to
// within the residue).
const TautNet kTautNets[] = {
    {"Saddle", {"hypar", "6", "--pretension", "300", "--load", "0.1"}},
    {"FlatUnderAPointLoad", {"flat", "5", "--pretension", "100"}},
    {"Radial", {"radial", "6"}},
};

class NothingSlack : public testing::TestWithParam<TautNet> {};

// Only the console's added line tells the runs apart.
TEST_P(NothingSlack, GivesTheFilesOfTheRunWithoutTheOption) {
    support::ScratchFolder folder;
    const std::string generator = (fs::path(CABLENET_EXE).parent_path() / "cablenet-gen").string();
    std::vector<std::string> arguments = GetParam().generated;
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    ASSERT_EQ(support::run_in(folder.path(), generator, arguments).status, 0);
    const support::Run bars = support::run_in(folder.path(), CABLENET_EXE);
    ASSERT_EQ(bars.status, 0) << bars.err;
    const std::string report = support::contents("output.txt");
    const std::string script = support::contents("autocad.scr");
    const support::Run cables = support::run_in(folder.path(), CABLENET_EXE, {"--tension-only"});
    ASSERT_EQ(cables.status, 0) << cables.err;
    EXPECT_EQ(bars.out.rfind("Optimal\n", 0), 0u) << bars.out;
    EXPECT_EQ(untimed(cables.out),
              untimed(bars.out) + "Slack elements =     0\nCompressed elements =     0\n");
    EXPECT_EQ(support::contents("output.txt"), report);
    EXPECT_EQ(support::contents("autocad.scr"), script);
}

INSTANTIATE_TEST_SUITE_P(TensionOnly, NothingSlack, testing::ValuesIn(kTautNets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// The bundled cable example must not show the trap of a residue relative to the pretension:
// with its force scale, both cables stay taut under --tension-only and node 3 hangs where the
// run without the option puts it, to well within the allowable residue's effect.
TEST(TensionOnly, TheCableExampleCarriesItsWeight) {
    support::ScratchFolder folder;
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "examples" / "cable" / "input.txt",
                  folder.path() / "input.txt");
    ASSERT_EQ(support::run_in(folder.path(), CABLENET_EXE).status, 0);
    const results::Report bars = results::readback(3, 2);
    const support::Run cables = support::run_in(folder.path(), CABLENET_EXE, {"--tension-only"});
    ASSERT_EQ(cables.status, 0) << cables.err;
    EXPECT_EQ(cables.out.rfind("Optimal\n", 0), 0u) << cables.out;
    EXPECT_NE(cables.out.find("Slack elements =     0\n"), std::string::npos) << cables.out;
    const results::Report report = results::readback(3, 2);
    EXPECT_NEAR(report.displ_z(3), bars.displ_z(3), 1e-6);
    EXPECT_GT(report.axial_load(1), 0.1);
    EXPECT_GT(report.axial_load(2), 0.1);
}

}  // namespace
