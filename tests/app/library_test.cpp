// The library's calls against the programs: every golden case solved by the calls gives the
// report the command line writes, and its numbers are the report's; a job of combinations, a
// form and a check are those of cablenet --cases, cablenet-form and cablenet-check; a failure is
// thrown as the program's kind with the words the program reports; a call writes nothing unless
// asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cablenet/cablenet.hpp"
#include "model/number.hpp"
#include "support/cable_example.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = CABLENET_SOURCE_DIR;
const fs::path kCases = kSource / "tests" / "cases";
const fs::path kPrograms = fs::path(CABLENET_EXE).parent_path();

// The words of a file of options ("--newton --tension-only"), and the library's options of them.
std::vector<std::string> arguments_of(const fs::path& folder) {
    std::vector<std::string> words;
    if (!fs::exists(folder / "arguments")) return words;
    std::istringstream in(support::contents((folder / "arguments").string()));
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

cablenet::Options options_of(const std::vector<std::string>& words) {
    cablenet::Options options;
    for (const std::string& word : words) {
        options.newton = options.newton || word == "--newton";
        options.tension_only = options.tension_only || word == "--tension-only";
    }
    return options;
}

// x as the report writes it, without the blanks around it.
std::string real(double x) {
    char text[model::real_room];
    const std::string written(text, model::real(x, text));
    const std::size_t first = written.find_first_not_of(' ');
    return written.substr(first, written.find_last_not_of(' ') + 1 - first);
}

// The numbers of the report that tell a result, one line per row, separated by blanks: the
// totals, the displacements, the coordinates and the axial loads, written from the result as
// output.txt writes its columns.
std::string rows(const cablenet::Result& result) {
    std::string text = std::to_string(result.iterations) + " " + real(result.energy) + " " +
                       real(result.allowable_residue) + "\n";
    for (const auto* table : {&result.displacements, &result.coordinates})
        for (const cablenet::Vector3& row : *table)
            text += real(row[0]) + " " + real(row[1]) + " " + real(row[2]) + "\n";
    for (double force : result.axial_forces) text += real(force) + "\n";
    return text;
}

// The same rows read from output.txt, each number as written there.
std::string rows(const std::string& report) {
    std::istringstream in(report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const auto words = [](const std::string& line) {
        std::istringstream words_of(line);
        std::vector<std::string> found;
        for (std::string word; words_of >> word;) found.push_back(word);
        return found;
    };
    // "| Minor Iterations                            |               5 |": the fifth word and on.
    std::string text;
    for (std::size_t at = 1; at <= 3; ++at) {
        const std::vector<std::string> found = words(lines[at]);
        text += found[found.size() - 2] + (at < 3 ? " " : "\n");
    }
    for (const char* title : {" Node             Displ X             Displ Y             Displ Z",
                              " Node             Coord X             Coord Y             Coord Z",
                              "Element          Axial Load"}) {
        std::size_t at =
            static_cast<std::size_t>(std::find(lines.begin(), lines.end(), title) - lines.begin());
        for (at += 3; at < lines.size() && !lines[at].empty(); ++at) {
            const std::vector<std::string> found = words(lines[at]);
            for (std::size_t w = 1; w < found.size(); ++w)
                text += found[w] + (w + 1 < found.size() ? " " : "\n");
        }
    }
    return text;
}

std::vector<std::string> golden_cases() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCases))
        if (fs::exists(entry.path() / "output.txt"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LibraryGolden : public testing::TestWithParam<std::string> {};

// Solved by the calls, written where asked: the golden report and drawing script to the byte,
// the program's status, and the result's numbers those of the report.
TEST_P(LibraryGolden, SolvesAsTheCommandLine) {
    const fs::path folder = kCases / GetParam();
    const cablenet::Model model = cablenet::read_model_file((folder / "input.txt").string());
    cablenet::Options options = options_of(arguments_of(folder));
    const cablenet::Result quiet = cablenet::solve(model, options);
    const support::ScratchFolder scratch;
    options.write = true;
    const cablenet::Result written = cablenet::solve(model, options);
    const std::string report = support::contents("output.txt");
    EXPECT_EQ(report, support::contents((folder / "output.txt").string()));
    EXPECT_EQ(support::contents("autocad.scr"),
              support::contents((folder / "autocad.scr").string()));
    EXPECT_EQ(rows(quiet), rows(report));
    EXPECT_EQ(rows(written), rows(quiet));
    const std::string console = support::contents((folder / "stdout.txt").string());
    EXPECT_EQ(quiet.optimal, console.starts_with("Optimal"));
    EXPECT_EQ(quiet.method, options.newton ? "Newton" : "L-BFGS");
    // The status the program writes beside them, the model's fingerprint among its lines.
    const std::string status = support::contents("status.txt");
    const support::ScratchFolder program;
    fs::copy(folder / "input.txt", "input.txt");
    support::run_in(program.path(), CABLENET_EXE, arguments_of(folder));
    EXPECT_EQ(status, support::contents("status.txt"));
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryGolden, testing::ValuesIn(golden_cases()));

// The cable example as records made by hand, with no model file: the same result to the bit as
// the model read from its text. Its supports hold the reactions of a hand calculation: the two
// ends of a symmetric V carry the same vertical force, half the pull of the shortened cable
// between them.
cablenet::Model cable_by_hand() {
    cablenet::Model model;
    model.title = "Cable net example";
    model.parameters = {0.9, 20, 1.0E-3, 0.0, 500, 5};
    model.nodes = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {5.0, 0.0, -1.0}};
    model.materials = {{1.6E8, 1.0E-4, 0.01, false, ""}};
    model.elements = {{1, 3, 1, 0, 0.0}, {3, 2, 1, 1, 0.05}};
    for (int node : {1, 2})
        for (int direction = 1; direction <= 3; ++direction)
            model.supports.push_back({node, direction, 0.0});
    return model;
}

TEST(Library, RecordsByHandSolveAsTheirModelFile) {
    const cablenet::Model read = cablenet::read_model(support::kCableExample);
    const cablenet::Model made = cable_by_hand();
    EXPECT_EQ(read.nodes.size(), 3u);
    EXPECT_EQ(read.supports.size(), 6u);
    EXPECT_EQ(read.elements[1].cut, 0.05);
    const cablenet::Result a = cablenet::solve(read);
    const cablenet::Result b = cablenet::solve(made);
    EXPECT_EQ(a, b);
    ASSERT_TRUE(a.optimal);
    // No loads but the self-weight, 0.01 per length: the supports carry the whole weight, and
    // their pulls along X cancel, but for what the free node is left out of balance by (the
    // allowable residue at most).
    const double weight = 0.01 * 2.0 * std::sqrt(25.0 + 1.0);
    EXPECT_LE(std::fabs(a.reactions[0][2] + a.reactions[1][2] - weight), a.allowable_residue);
    EXPECT_LE(std::fabs(a.reactions[0][0] + a.reactions[1][0]), a.allowable_residue);
    // The supports hold the pretensioned cable's ends apart, and its weight up.
    EXPECT_LT(a.reactions[0][0], -0.1);
    EXPECT_GT(a.reactions[0][2], 0.0);
    EXPECT_EQ(a.reactions[2], (cablenet::Vector3{0.0, 0.0, 0.0}));  // a free node
    EXPECT_EQ(a.slack, (std::vector<unsigned char>{0, 0}));
}

TEST(Library, VersionIsThePrograms) { EXPECT_STREQ(cablenet::version(), CABLENET_VERSION); }

// A cable that cannot push goes slack where the net lets it: the flags are those the tension-only
// run counts.
TEST(Library, TensionOnlyFlagsTheSlackElements) {
    const fs::path folder = kCases / "crossing-tension-only";
    const cablenet::Model model = cablenet::read_model_file((folder / "input.txt").string());
    cablenet::Options options;
    options.tension_only = true;
    const cablenet::Result result = cablenet::solve(model, options);
    const long slack = std::count(result.slack.begin(), result.slack.end(), 1);
    const std::string console = support::contents((folder / "stdout.txt").string());
    char line[64];
    std::snprintf(line, sizeof line, "Slack elements = %5ld\n", slack);
    EXPECT_NE(console.find(line), std::string::npos) << console;
}

// A fault and the report the command line gives of it, from the model's own text: the calls
// throw the same kind with the same words.
struct Fault {
    const char* name;
    std::string text;
    std::vector<std::string> arguments;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// text with the first occurrence of from replaced by to.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

const Fault kFaults[] = {
    {"NumberExpected", support::example_with("0.9 20", "0.9 twenty"), {}},
    {"EndsEarly", support::kCableExample.substr(0, 200), {}},
    {"NodeOutside", support::example_with("2  3  2  1", "2  3  9  1"), {}},
    {"MaterialOutside", support::example_with("1  1  3  1", "1  1  3  4"), {}},
    {"StressWithNoModulus",
     edited(support::example_with("2  1  0.05", "2  2  100.0"), "1.6E8", "0.0"),
     {}},
    {"CutByItsLength",
     support::example_with("2  1  0.05   shortened by 0.05", "2  1  5.0990195135927845"),
     {"--tension-only"}},
    {"NoRestLengthTensionOnly",
     support::example_with("2  1  0.05", "2  1  6.0"),
     {"--tension-only"}},
    {"AllFixedHalts", support::contents((kCases / "all-fixed" / "input.txt").string()), {}},
};

class LibraryFaults : public testing::TestWithParam<Fault> {};

TEST_P(LibraryFaults, ThrowsTheProgramsKindAndWords) {
    const Fault& fault = GetParam();
    std::string told;
    {
        const support::ScratchFolder scratch;
        support::write_file("input.txt", fault.text);
        told = support::run_in(scratch.path(), CABLENET_EXE, fault.arguments).err;
    }
    const support::ScratchFolder scratch;
    std::string thrown;
    testing::internal::CaptureStdout();
    try {
        cablenet::solve(cablenet::read_model(fault.text), options_of(fault.arguments));
    } catch (const cablenet::Error& error) {
        thrown = std::string("\nraised ") + error.name() + " : " + error.what() + "\n";
    }
    // Not even "Line Search Failure", which the program says before NLP.HALT.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(thrown, told);
    EXPECT_NE(told.find("raised"), std::string::npos);
    // The lines were the text's: nothing was read or written in the working directory.
    EXPECT_EQ(scratch.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryFaults, testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

// Records of no file: their faults are told without a line, by the same words after it.
TEST(Library, RecordsOfNoFileNameNoLine) {
    cablenet::Model model = cable_by_hand();
    model.elements[1].end2 = 9;
    try {
        cablenet::solve(model);
        FAIL() << "solved a model whose element names node 9";
    } catch (const cablenet::ConstraintError& error) {
        EXPECT_STREQ(error.what(), "element 2: end node 2 is node 9 outside 1..3");
    }
    model = cable_by_hand();
    model.supports.push_back({2, 4, 0.0});
    EXPECT_THROW(cablenet::solve(model), cablenet::ConstraintError);
    model = cable_by_hand();
    model.elements[1] = {3, 2, 1, 2, 100.0};
    model.materials[0].modulus = 0.0;
    try {
        cablenet::solve(model);
        FAIL() << "solved a state-2 element of no modulus";
    } catch (const cablenet::DataError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("element 2 is in state 2"))
            << error.what();
    }
}

// The job of combinations of an example with pressures that turn with their panels, solved by
// the calls with each method: each run's numbers are those of the report cablenet --cases writes
// in its folder.
class LibraryJob : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(LibraryJob, CombinationsSolveAsTheJob) {
    const fs::path example = kSource / "examples" / "saddle-roof-panels";
    const support::ScratchFolder scratch;
    fs::copy(example / "input.txt", "input.txt");
    fs::copy(example / "cases.txt", "cases.txt");
    std::vector<std::string> arguments = {"--cases"};
    arguments.insert(arguments.end(), GetParam().begin(), GetParam().end());
    ASSERT_EQ(support::run_in(scratch.path(), CABLENET_EXE, arguments).status, 0);
    const cablenet::Model model = cablenet::read_model(support::contents("input.txt"));
    const cablenet::Options options = options_of(GetParam());
    const std::vector<cablenet::CaseResult> runs =
        cablenet::solve_cases(model, support::contents("cases.txt"), options);
    ASSERT_FALSE(runs.empty());
    for (const cablenet::CaseResult& run : runs) {
        const std::string folder = "cases/" + std::to_string(run.number);
        EXPECT_EQ(rows(run.result), rows(support::contents(folder + "/output.txt"))) << folder;
        EXPECT_EQ(run.result.optimal,
                  support::contents(folder + "/status.txt").starts_with("Optimal\r\n"));
    }
    // The job solved in the calls wrote nothing beside what the program wrote.
    const std::string listing = scratch.listing();
    cablenet::solve_cases(model, support::contents("cases.txt"), options);
    EXPECT_EQ(scratch.listing(), listing);
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryJob,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--newton"}));

// Cases files that cablenet --cases refuses, refused by the calls in the same words.
struct CasesFault {
    const char* name;
    const char* cases;
};

void PrintTo(const CasesFault& fault, std::ostream* os) { *os << fault.name; }

const CasesFault kCasesFaults[] = {
    {"NoLoadCase",
     "Cases\n:Load cases\n0\n:Case loads\n0\n:Combinations\n0\n:Combination factors\n0\n"},
    {"ACaseLoadOnANodeOfNoNet",
     "Cases\n:Load cases\n1\nNo.  Title\n1  Down\n:Case loads\n1\nCase  Node  Direction  "
     "Force\n1  9  3  -1.0\n:Combinations\n0\n:Combination factors\n0\n"},
};

class LibraryCasesFaults : public testing::TestWithParam<CasesFault> {};

TEST_P(LibraryCasesFaults, ThrowsAsTheJob) {
    const support::ScratchFolder scratch;
    support::write_file("input.txt", support::kCableExample);
    support::write_file("cases.txt", GetParam().cases);
    const std::string told = support::run_in(scratch.path(), CABLENET_EXE, {"--cases"}).err;
    std::string thrown;
    try {
        cablenet::solve_cases(cablenet::read_model(support::kCableExample), GetParam().cases);
    } catch (const cablenet::Error& error) {
        thrown = std::string("\nraised ") + error.name() + " : " + error.what() + "\n";
    }
    EXPECT_EQ(thrown, told);
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryCasesFaults, testing::ValuesIn(kCasesFaults),
                         [](const auto& test) { return std::string(test.param.name); });

// The form of the drawn sail, with its forces matched and its weight added: the model of the
// found form is the one cablenet-form writes, to the bit.
TEST(Library, FormIsCablenetForms) {
    const fs::path example = kSource / "examples" / "sail";
    const support::ScratchFolder scratch;
    fs::copy(example / "input.txt", "input.txt");
    ASSERT_EQ(support::run_in(scratch.path(), (kPrograms / "cablenet-form").string(),
                              {"--forces", "--self-weight"})
                  .status,
              0);
    const cablenet::Model written = cablenet::read_model(support::contents("formed.txt"));
    cablenet::FormOptions options;
    options.forces = true;
    options.self_weight = true;
    const cablenet::Form form =
        cablenet::form(cablenet::read_model(support::contents("input.txt")), options);
    const cablenet::Model& found = form.formed;
    EXPECT_EQ(found.title, written.title);
    ASSERT_EQ(found.nodes.size(), written.nodes.size());
    for (std::size_t i = 0; i < found.nodes.size(); ++i) {
        EXPECT_EQ(found.nodes[i].x, written.nodes[i].x);
        EXPECT_EQ(found.nodes[i].y, written.nodes[i].y);
        EXPECT_EQ(found.nodes[i].z, written.nodes[i].z);
        EXPECT_EQ(form.coordinates[i][2], found.nodes[i].z);
    }
    ASSERT_EQ(found.elements.size(), written.elements.size());
    for (std::size_t e = 0; e < found.elements.size(); ++e) {
        EXPECT_EQ(found.elements[e].state, written.elements[e].state);
        EXPECT_EQ(found.elements[e].cut, written.elements[e].cut);
    }
    EXPECT_LE(form.mismatch, 1e-6);
    // cablenet on the found form starts in equilibrium.
    EXPECT_TRUE(cablenet::solve(found).optimal);
}

// A net with no form (a node that nothing holds) fails as cablenet-form reports it.
TEST(Library, NoFormIsAFormError) {
    const std::string text = support::example_with("2  1  0.05   shortened by 0.05", "2  0  0.0");
    const support::ScratchFolder scratch;
    support::write_file("input.txt", text);
    const std::string told =
        support::run_in(scratch.path(), (kPrograms / "cablenet-form").string()).err;
    try {
        cablenet::form(cablenet::read_model(text));
        FAIL() << "found a form of a node held by nothing";
    } catch (const cablenet::Error& error) {
        EXPECT_EQ(std::string("\nraised ") + error.name() + " : " + error.what() + "\n", told);
    }
}

// The checker's findings on the example with a cut as long as its element, and on an example
// with its cases: cablenet-check's report, line for line, and its exit status.
TEST(Library, CheckIsCablenetChecks) {
    const std::string text = support::example_with("2  1  0.05", "2  1  5.2");
    const support::ScratchFolder scratch;
    support::write_file("input.txt", text);
    const std::string program = (kPrograms / "cablenet-check").string();
    const support::Run told = support::run_in(scratch.path(), program);
    const cablenet::Check check = cablenet::check(text);
    EXPECT_EQ(check.report, told.out);
    EXPECT_EQ(told.status, 2);
    EXPECT_GT(check.warnings, 0);
    ASSERT_FALSE(check.findings.empty());
    EXPECT_GT(check.findings.front().line, 0);
    EXPECT_TRUE(check.cases_findings.empty());

    const fs::path example = kSource / "examples" / "saddle-roof";
    fs::remove("input.txt");
    fs::copy(example / "input.txt", "input.txt");
    fs::copy(example / "cases.txt", "cases.txt");
    const support::Run with_cases = support::run_in(scratch.path(), program);
    const cablenet::Check both =
        cablenet::check(support::contents("input.txt"), support::contents("cases.txt"));
    EXPECT_EQ(both.report, with_cases.out);
    EXPECT_NE(both.report.find("cases.txt: "), std::string::npos);
    EXPECT_EQ(with_cases.status, both.warnings > 0 ? 2 : 0);
}

}  // namespace
