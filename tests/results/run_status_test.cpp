// Reading status.txt back: the status of the run that wrote the report beside it and its record,
// unknown where it is of another run, and every way the file can be no status cablenet writes.
#include "results/run_status.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/errors.hpp"
#include "model/fingerprint.hpp"
#include "nlp/error.hpp"
#include "results/status.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

// The report the status must belong to: 2 iterations, an energy of 40.
results::Report report_of(int minor, double energy) {
    results::Report report;
    report.minor_iterations = minor;
    report.energy = energy;
    return report;
}

const char kNotOptimal[] =
    "NOT Optimal\r\n"
    "Minor =     2\r\n"
    "Method = Newton\r\n"
    "Options = --newton --tension-only\r\n"
    "Iteration Limit = 2\r\n"
    "Total Potential Energy =  4.00000000E+01\r\n"
    "Note = Newton: stopped at a stiffness matrix that no shift makes positive definite\r\n"
    "Note = a second note\r\n";

// Reads text as status.txt for the report; returns "" or "NAME : message" of the failure.
std::string read(const std::string& text, const results::Report& report,
                 results::RunStatusRead* status = nullptr) {
    const support::MemoryFile file(text);
    std::string failure;
    try {
        results::RunStatusRead read = results::read_status(file.get(), "status.txt", report);
        if (status != nullptr) *status = read;
    } catch (const NLP::Error& error) {
        failure = std::string(error.name()) + " : " + error.what();
    }
    return failure;
}

TEST(RunStatus, TakesEveryLineOfTheRun) {
    results::RunStatusRead status;
    ASSERT_EQ(read(kNotOptimal, report_of(2, 40.0), &status), "");
    EXPECT_TRUE(status.known);
    EXPECT_FALSE(status.optimal);
    EXPECT_EQ(status.minor_iterations, 2);
    EXPECT_EQ(status.iteration_limit, 2);
    EXPECT_EQ(status.method, "Newton");
    EXPECT_EQ(status.options, "--newton --tension-only");
    EXPECT_EQ(status.notes,
              (std::vector<std::string>{
                  "Newton: stopped at a stiffness matrix that no shift makes positive definite",
                  "a second note"}));
}

// The options as the status line gives them and as a run holds them: none is "" in both, so
// that a status read back compares with the run's own (and names no option).
struct OptionsCase {
    const char* name;
    const char* line;     // the value of "Options = "
    const char* options;  // as read
    bool tension_only;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

const OptionsCase kOptions[] = {
    {"None", "none", "", false},
    {"Newton", "--newton", "--newton", false},
    {"TensionOnly", "--tension-only", "--tension-only", true},
    {"Both", "--newton --tension-only", "--newton --tension-only", true},
    {"ALaterOptionBeside", "--tension-only --later", "--tension-only --later", true},
    {"APrefixIsNone", "--tension-only-later", "--tension-only-later", false},
};

class RunStatusOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(RunStatusOptions, AreTheRunsWords) {
    std::string text = kNotOptimal;
    text.replace(text.find("--newton --tension-only"), 23, GetParam().line);
    results::RunStatusRead status;
    ASSERT_EQ(read(text, report_of(2, 40.0), &status), "");
    EXPECT_EQ(status.options, GetParam().options);
    EXPECT_EQ(results::ran_tension_only(status), GetParam().tension_only);
    EXPECT_EQ(results::options_written(status.options), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(RunStatus, RunStatusOptions, ::testing::ValuesIn(kOptions),
                         [](const auto& test) { return std::string(test.param.name); });

// The record of what the run read and wrote, with the job and combination of a job's run.
TEST(RunStatus, TakesTheRecord) {
    const std::string record =
        "Program = cablenet 1.1.0\r\n"
        "input.txt = xxh3-128:0123456789abcdef0123456789abcdef\r\n"
        "cases.txt = none\r\n"
        "output.txt = xxh3-128:99aa06d3014798d86001c324468d497f\r\n"
        "autocad.scr = xxh3-128:06b05ab6733a618578af5f94892f3950\r\n"
        "pressures.txt = none\r\n"
        "Job = xxh3-128:ffffffffffffffff0000000000000001\r\n"
        "Combination = 3\r\n";
    results::RunStatusRead status;
    ASSERT_EQ(read(std::string(kNotOptimal) + record, report_of(2, 40.0), &status), "");
    EXPECT_TRUE(status.recorded);
    EXPECT_EQ(status.record.program, "cablenet 1.1.0");
    EXPECT_EQ(status.record.input.high, 0x0123456789abcdefULL);
    EXPECT_FALSE(status.record.cases.taken);
    EXPECT_EQ(model::text(status.record.report), "xxh3-128:99aa06d3014798d86001c324468d497f");
    EXPECT_EQ(status.record.job.low, 1u);
    EXPECT_EQ(status.record.combination, 3);
    // Without its last line the record is not whole: a job's run names its combination.
    ASSERT_EQ(read(std::string(kNotOptimal) + record.substr(0, record.rfind("Combination")),
                   report_of(2, 40.0), &status),
              "");
    EXPECT_FALSE(status.recorded);
    ASSERT_EQ(read(kNotOptimal, report_of(2, 40.0), &status), "");
    EXPECT_FALSE(status.recorded);
}

// A line a later cablenet may add is passed over; line feeds alone do as well.
TEST(RunStatus, PassesOverLinesOfALaterProgram) {
    results::RunStatusRead status;
    ASSERT_EQ(read("Optimal\nMinor = 2\nThreads = 4\nTotal Potential Energy = NaN\n",
                   report_of(2, std::numeric_limits<double>::quiet_NaN()), &status),
              "");
    EXPECT_TRUE(status.known);
    EXPECT_TRUE(status.optimal);
}

// The status of another run (its iterations or energy not the report's) is not taken.
struct Other {
    const char* name;
    int minor;
    double energy;
};

void PrintTo(const Other& c, std::ostream* os) { *os << c.name; }

const Other kOthers[] = {{"OtherIterations", 3, 40.0}, {"OtherEnergy", 2, 40.000001}};

class RunStatusOther : public ::testing::TestWithParam<Other> {};

TEST_P(RunStatusOther, LeavesTheStatusUnknown) {
    results::RunStatusRead status;
    ASSERT_EQ(read(kNotOptimal, report_of(GetParam().minor, GetParam().energy), &status), "");
    EXPECT_FALSE(status.known);
    EXPECT_EQ(status.unknown, "status.txt is of another run than output.txt");
}

INSTANTIATE_TEST_SUITE_P(RunStatus, RunStatusOther, ::testing::ValuesIn(kOthers),
                         [](const auto& test) { return std::string(test.param.name); });

struct Broken {
    const char* name;
    std::string text;
    const char* expected;
};

void PrintTo(const Broken& c, std::ostream* out) { *out << c.name; }

const Broken kBroken[] = {
    {"Empty", "", "END_ERROR : status.txt:1: the file ends before the minor iterations"},
    {"NoStatus", "Done\r\n",
     "DATA_ERROR : status.txt:1: expected \"Optimal\" or \"NOT Optimal\", found \"Done\""},
    {"NoMinor", "Optimal\r\nMinor = two\r\n",
     "DATA_ERROR : status.txt:2: expected \"Minor = \" and the minor iterations, found \"Minor = "
     "two\""},
    {"NoEnergy", "Optimal\r\nMinor = 2\r\nMethod = L-BFGS\r\n",
     "END_ERROR : status.txt:3: the file ends before the total potential energy"},
    {"EnergyMalformed", "Optimal\r\nMinor = 2\r\nTotal Potential Energy = forty\r\n",
     "DATA_ERROR : status.txt:3: expected a real (the total potential energy), found \"forty\""},
    {"LineWithoutValue", "Optimal\r\nMinor = 2\r\nMethod\r\n",
     "DATA_ERROR : status.txt:3: expected a line \"NAME = VALUE\", found \"Method\""},
    {"FingerprintMalformed",
     "Optimal\r\nMinor = 2\r\nTotal Potential Energy =  4.00000000E+01\r\noutput.txt = md5:ab\r\n",
     "DATA_ERROR : status.txt:4: expected the fingerprint of output.txt (\"xxh3-128:\" and 32 "
     "hexadecimal digits, or \"none\"), found \"md5:ab\""},
    {"CombinationMalformed",
     "Optimal\r\nMinor = 2\r\nTotal Potential Energy =  4.00000000E+01\r\nCombination = 0\r\n",
     "DATA_ERROR : status.txt:4: expected the number of a combination, found \"0\""},
    {"TooLong", "Optimal\r\nMinor = 2\r\nNote = " + std::string(70000, 'x') + "\r\n",
     "DATA_ERROR : status.txt: longer than any status cablenet writes (65536 bytes)"},
};

class RunStatusBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(RunStatusBroken, NamesKindLineAndWhatWasExpected) {
    EXPECT_EQ(read(GetParam().text, report_of(2, 40.0)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(RunStatus, RunStatusBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& test) { return std::string(test.param.name); });

// Without status.txt (a report of an older cablenet, or its status removed) nothing tells what
// the report was computed from: refused, with what to do.
TEST(RunStatus, MissingFileIsRefused) {
    support::ScratchFolder folder;
    try {
        results::read_status(report_of(2, 40.0), model::Model{});
        FAIL() << "a report without its status was taken";
    } catch (const model::DataError& error) {
        EXPECT_STREQ(error.what(),
                     "no status.txt beside output.txt (a report of an older cablenet, or its "
                     "status removed): nothing tells what the report was computed from; run "
                     "cablenet again");
    }
}

}  // namespace
