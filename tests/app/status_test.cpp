// status.txt: how the run ended, beside its report, in the console's words, with the method and
// options and the report's energy that ties the two together. The report and the drawing script
// stay as the run without it wrote them (the golden cases check them byte for byte).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/record.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;

const fs::path kCases = fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases";

struct StatusRun {
    const char* name;
    const char* case_name;
    std::vector<std::string> arguments;
    const char* method_and_options;  // the lines after Minor
    const char* limit;               // the iteration limit line
};

void PrintTo(const StatusRun& c, std::ostream* os) { *os << c.name; }

const StatusRun kRuns[] = {
    {"Optimal",
     "two-cables-by-hand",
     {},
     "Method = L-BFGS\r\nOptions = none\r\n",
     "Iteration Limit = 500\r\n"},
    {"NotOptimal",
     "not-optimal",
     {},
     "Method = L-BFGS\r\nOptions = none\r\n",
     "Iteration Limit = 2\r\n"},
    {"NotANumber",
     "nan-is-not-optimal",
     {},
     "Method = L-BFGS\r\nOptions = none\r\n",
     "Iteration Limit = 500\r\n"},
    {"NewtonTensionOnly",
     "two-cables-by-hand",
     {"--tension-only", "--newton"},
     "Method = Newton\r\nOptions = --newton --tension-only\r\n",
     "Iteration Limit = 500\r\n"},
};

class Status : public testing::TestWithParam<StatusRun> {};

TEST_P(Status, TellsTheConsolesStatusBesideTheReport) {
    const StatusRun& c = GetParam();
    support::ScratchFolder folder;
    fs::copy_file(kCases / c.case_name / "input.txt", folder.path() / "input.txt");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, c.arguments);
    ASSERT_EQ(run.status, support::finished_status(run.out)) << run.err;
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt output.txt status.txt");
    // The console's first two lines, then the method and options, the limit and the energy
    // figure of the report's summary (its third line, after the label).
    const std::size_t second = run.out.find('\n', run.out.find('\n') + 1);
    std::string expected = run.out.substr(0, second + 1);
    for (std::size_t at = expected.find('\n'); at != std::string::npos;
         at = expected.find('\n', at + 2))
        expected.insert(at, "\r");
    const std::string report = contents("output.txt");
    const std::size_t third = report.find("| Total Potential Energy");
    ASSERT_NE(third, std::string::npos);
    const std::string energy = report.substr(third + 48, 15);
    expected +=
        std::string(c.method_and_options) + c.limit + "Total Potential Energy = " + energy + "\r\n";
    // Then the record of what the run read and wrote, as the files stand.
    expected += support::record_lines();
    EXPECT_EQ(contents("status.txt"), expected);
    if (c.arguments.empty()) {
        EXPECT_EQ(report, contents((kCases / c.case_name / "output.txt").string()));
        EXPECT_EQ(contents("autocad.scr"),
                  contents((kCases / c.case_name / "autocad.scr").string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Run, Status, testing::ValuesIn(kRuns),
                         [](const auto& test) { return std::string(test.param.name); });

// A run that ends in a line search failure writes none of the three: an earlier status stays
// with its report.
TEST(Status, FailedRunLeavesTheEarlierThree) {
    support::ScratchFolder folder;
    fs::copy_file(kCases / "all-fixed" / "input.txt", folder.path() / "input.txt");
    support::write_file("output.txt", "an earlier report\r\n");
    support::write_file("autocad.scr", "an earlier script\r\n");
    support::write_file("status.txt", "an earlier status\r\n");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(contents("output.txt"), "an earlier report\r\n");
    EXPECT_EQ(contents("autocad.scr"), "an earlier script\r\n");
    EXPECT_EQ(contents("status.txt"), "an earlier status\r\n");
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt output.txt status.txt");
}

}  // namespace
