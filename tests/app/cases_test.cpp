// Whole runs compared byte for byte: every folder of tests/cases holds a model (input.txt), the
// options of the run when it has any (arguments: words separated by blanks), and what a run on
// it must leave: the console (stdout.txt), the failure report (stderr.txt) and,
// when the run gets that far, output.txt and autocad.scr. A file missing from the folder must
// not be written by the run. Only the count of the elapsed-time line is free: a slow machine (a
// sanitizer build) may take a second or more, so that line is held to its form, not its digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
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

// Whether field is what the console prints for a whole number of seconds: the digits of a count
// right-aligned in 11 characters, or all of them when there are more.
bool is_seconds(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view digits = field.substr(first);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (digits.size() > 1 && digits[0] == '0') return false;
    return field.size() == std::max<std::size_t>(11, digits.size());
}

// The console with the count of each well-formed elapsed-time line replaced by "N"; every other
// byte as it was.
std::string timing_free(const std::string& console) {
    const std::string_view head = "Elapsed time = ";
    const std::string_view tail = " seconds";
    std::string result;
    for (std::size_t start = 0; start < console.size();) {
        const std::size_t line_end = std::min(console.find('\n', start), console.size());
        const std::string_view line(console.data() + start, line_end - start);
        if (line.size() > head.size() + tail.size() && line.starts_with(head) &&
            line.ends_with(tail) &&
            is_seconds(line.substr(head.size(), line.size() - head.size() - tail.size()))) {
            result += std::string(head) + "N" + std::string(tail);
        } else {
            result += line;
        }
        if (line_end < console.size()) result += '\n';
        start = line_end + 1;
    }
    return result;
}

struct Timing {
    const char* line;
    bool in_form;  // whether its count is set free
};

void PrintTo(const Timing& timing, std::ostream* os) { *os << '"' << timing.line << '"'; }

const Timing kTimings[] = {
    {"Elapsed time =           0 seconds", true},
    {"Elapsed time =        3600 seconds", true},
    {"Elapsed time = 12345678901 seconds", true},
    {"Elapsed time = 123456789012 seconds", true},
    {"Elapsed time = 0 seconds", false},
    {"Elapsed time =            0 seconds", false},
    {"Elapsed time =          -1 seconds", false},
    {"Elapsed time =         0.5 seconds", false},
    {"Elapsed time =          01 seconds", false},
    {"Elapsed time =             seconds", false},
    {"Elapsed time =           0 seconds ", false},
    {"Elapsed  time =          0 seconds", false},
};

class ElapsedLine : public testing::TestWithParam<Timing> {};

TEST_P(ElapsedLine, CountIsFreeOnlyInItsForm) {
    const std::string line = GetParam().line;
    const std::string console = "Optimal\nMinor =     5\n\n" + line + "\n";
    const std::string expected =
        GetParam().in_form ? "Optimal\nMinor =     5\n\nElapsed time = N seconds\n" : console;
    EXPECT_EQ(timing_free(console), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ElapsedLine, testing::ValuesIn(kTimings));

// The words of the case's arguments file; none when it has no such file.
std::vector<std::string> arguments(const fs::path& folder) {
    std::vector<std::string> words;
    if (!fs::exists(folder / "arguments")) return words;
    const std::string text = support::contents((folder / "arguments").string());
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, RunLeavesExactlyTheExpectedFiles) {
    const fs::path expected = kCases / GetParam();
    support::ScratchFolder folder;
    fs::copy_file(expected / "input.txt", folder.path() / "input.txt");
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, arguments(expected));

    EXPECT_EQ(timing_free(run.out),
              timing_free(support::contents((expected / "stdout.txt").string())));
    EXPECT_EQ(run.err, support::contents((expected / "stderr.txt").string()));
    // 1 after an error's report, 2 after a run that ended NOT Optimal, 0 at an equilibrium.
    const bool optimal = !run.out.starts_with("NOT Optimal");
    EXPECT_EQ(run.status, !run.err.empty() ? 1 : optimal ? 0 : 2);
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
