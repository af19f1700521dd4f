// Whole runs compared byte for byte: every folder of tests/cases holds a model (input.txt) and
// what a run on it must leave: the console (stdout.txt), the failure report (stderr.txt) and,
// when the run gets that far, output.txt and autocad.scr. A file missing from the folder must
// not be written by the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases";

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCases))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, RunLeavesExactlyTheExpectedFiles) {
    const fs::path expected = kCases / GetParam();
    support::ScratchFolder folder;
    fs::copy_file(expected / "input.txt", folder.path() / "input.txt");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);

    EXPECT_EQ(run.out, support::contents((expected / "stdout.txt").string()));
    EXPECT_EQ(run.err, support::contents((expected / "stderr.txt").string()));
    EXPECT_EQ(run.status, run.err.empty() ? 0 : 1);
    for (const char* name : {"output.txt", "autocad.scr"}) {
        const std::string want = support::contents((expected / name).string());
        EXPECT_EQ(support::contents((folder.path() / name).string()), want) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, testing::ValuesIn(case_names()), [](const auto& test) {
    std::string name = test.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(Run, FailedRunLeavesAnEarlierReportAsItWas) {
    support::ScratchFolder folder;
    fs::copy_file(kCases / "all-fixed" / "input.txt", folder.path() / "input.txt");
    support::write_file("output.txt", "an earlier report\r\n");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Line Search Failure\n");
    EXPECT_EQ(support::contents("output.txt"), "an earlier report\r\n");
    EXPECT_EQ(folder.listing(), "input.txt output.txt");
}

TEST(Run, UnwritableScriptEndsTheRunBeforeTheReport) {
    support::ScratchFolder folder;
    fs::copy_file(kCases / "single-cable-by-hand" / "input.txt", folder.path() / "input.txt");
    // A non-empty folder where the script should go cannot be replaced, even by root.
    fs::create_directories(folder.path() / "autocad.scr" / "in-the-way");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("\nraised USE_ERROR : autocad.scr", 0), 0u) << run.err;
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt");
}

}  // namespace
