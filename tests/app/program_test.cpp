// The program as an engineer meets it: run in a folder, reporting every failure in one form on
// standard error with status 1, and creating no file when the run fails.
#include "support/program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace {

using support::ScratchFolder;

TEST(Program, MissingModelFileIsReportedAndNothingIsCreated) {
    ScratchFolder folder;
    const auto run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "\nraised NAME_ERROR : input.txt: cannot be opened (No such file or directory)\n");
    EXPECT_EQ(folder.listing(), "");
}

TEST(Program, StateOutsideRangeEndsBeforeAnyConsoleOutput) {
    ScratchFolder folder;
    support::write_file(
        "input.txt",
        ":Run parameters\n0.9 20 1.0E-3 0 500 5\n:Nodes\n2\nNo. X Y Z\n1 0 0 0\n2 1 0 0\n"
        ":Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n:Elements\n1\nNo. 1 2 M\n1 1 2 1\n"
        ":States\n1\nNo. State Cut\n1 3 0.05\n:Supports\n0\n:Loads\n0\n");
    const auto run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "\nraised CONSTRAINT_ERROR : input.txt:19:3: state 3 outside 0..2\n");
    EXPECT_EQ(folder.listing(), "input.txt");
}

TEST(Program, UnreadableModelFileIsANameError) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "input.txt");
    const auto run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\nraised NAME_ERROR : input.txt: cannot be read (Is a directory)\n");
}

}  // namespace

namespace {

// The reader takes end nodes and materials as they stand; the run stops on the first that does
// not exist, in the order the initial state meets them (every end node before any material), at
// the line that defines its element.
struct WrongReference {
    const char* name;
    const char* element_lines;  // the two lines of the elements section
    const char* report;
};

void PrintTo(const WrongReference& c, std::ostream* os) { *os << c.name; }

const WrongReference kWrongReferences[] = {
    {"EndNode", "1 1 2 1\n2 2 9 1\n",
     "\nraised CONSTRAINT_ERROR : input.txt:17: element 2: end node 2 is node 9 outside 1..3\n"},
    {"EndNodeZero", "1 0 2 1\n2 2 3 1\n",
     "\nraised CONSTRAINT_ERROR : input.txt:16: element 1: end node 1 is node 0 outside 1..3\n"},
    {"Material", "1 1 2 1\n2 2 3 4\n",
     "\nraised CONSTRAINT_ERROR : input.txt:17: element 2: material 4 outside 1..1\n"},
    {"EndNodesBeforeMaterials", "1 1 2 4\n2 2 9 1\n",
     "\nraised CONSTRAINT_ERROR : input.txt:17: element 2: end node 2 is node 9 outside 1..3\n"},
    // Element 1 keeps the zeroed record no line gives it; the wrong line for element 2 is replaced.
    {"ElementNoLineNames", "2 2 9 1\n2 2 3 1\n",
     "\nraised CONSTRAINT_ERROR : element 1: end node 1 is node 0 outside 1..3\n"},
};

class ProgramWrongReference : public ::testing::TestWithParam<WrongReference> {};

// cablenet and cablenet-form, which read the model alike, name the same line.
TEST_P(ProgramWrongReference, NamesTheElementAtItsLine) {
    support::ScratchFolder folder;
    support::write_file("input.txt", std::string(":\n0.9 20 1.0E-3 0 500 5\n:\n3\nh\n"
                                                 "1 0 0 0\n2 1 0 0\n3 2 0 0\n:\n1\nh\n"
                                                 "1 1.6E8 1.0E-4 0.01\n:\n2\nh\n") +
                                         GetParam().element_lines + ":\n0\n:\n0\n:\n0\n");
    const std::string form =
        (std::filesystem::path(CABLENET_EXE).parent_path() / "cablenet-form").string();
    for (const std::string& program : {std::string(CABLENET_EXE), form}) {
        const auto run = support::run_in(folder.path(), program);
        EXPECT_EQ(run.status, 1) << program;
        EXPECT_EQ(run.out, "") << program;
        EXPECT_EQ(run.err, GetParam().report) << program;
        EXPECT_EQ(folder.listing(), "input.txt") << program;
    }
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramWrongReference, ::testing::ValuesIn(kWrongReferences),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// Two cables between two supports, node 3 between them free in Z under a load, in state 2; the
// run parameters and the modulus as given.
std::string two_cables(const std::string& parameters, const std::string& modulus) {
    return ":Run\n" + parameters + "\n:Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 0\n" +
           ":Materials\n1\nNo. E A W\n1 " + modulus +
           " 1.0 0.0\n:Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n:States\n2\nNo. State Stress\n1 2 "
           "5.0\n2 2 5.0\n" +
           ":Supports\n8\nN D V\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 1 0\n3 2 0\n" +
           ":Loads\n1\nN D F\n3 3 -6.0\n";
}

// The stress of element 2 made -5.0.
std::string replaced_stress(std::string text) {
    text.replace(text.find("2 2 5.0\n"), 8, "2 2 -5.0\n");
    return text;
}

// Node 3 moved below node 1, and element 1 between them in state 1, cut by its whole length 5:
// it pulls node 3 upwards, in its free direction, with no finite force.
std::string state_one(std::string text) {
    text.replace(text.find("3 5 0 0\n"), 8, "3 0 0 -5\n");
    text.replace(text.find("1 2 5.0\n"), 8, "1 1 5.0\n");
    return text;
}

struct NotOptimal {
    const char* name;
    std::string model;
    const char* report;
};

void PrintTo(const NotOptimal& c, std::ostream* os) { *os << c.name; }

// What would end "Optimal" with a report that holds no number, or with a test that every point
// passes, is refused at its line before the run, by the standard run and Newton's alike.
const NotOptimal kNotOptimal[] = {
    {"StressWithoutModulus", two_cables("0.9 20 1.0E-3 1 500 5", "0"),
     "\nraised DATA_ERROR : input.txt:21: element 1 is in state 2 at a stress of 5.00000000E+00 "
     "with the modulus 0.00000000E+00 of material 1: no rest length gives it that stress (its "
     "elastic strain, stress / modulus, is not a finite number), so its cut has no value; give "
     "the material a modulus above 0 and more than the stress pushes\n"},
    {"StressOfMinusTheModulus", replaced_stress(two_cables("0.9 20 1.0E-3 1 500 5", "5.0")),
     "\nraised DATA_ERROR : input.txt:22: element 2 is in state 2 at a stress of -5.00000000E+00 "
     "with the modulus 5.00000000E+00 of material 1: no rest length gives it that stress (its "
     "elastic strain, stress / modulus, is -1), so its cut has no value; give the material a "
     "modulus above 0 and more than the stress pushes\n"},
    {"ResidueBeyondRangeRelative", two_cables("0.9 20 1.7E308 0 500 5", "1.0E5"),
     "\nraised DATA_ERROR : input.txt:2: the allowable residue, the tolerance factor "
     "1.70000000E+308 times the largest out-of-balance force at the start 6.00000000E+00, is "
     "beyond the range of the arithmetic: every point would pass for an equilibrium; give a "
     "smaller tolerance factor\n"},
    {"ResidueOfAnElementWithoutRestLength", state_one(two_cables("0.9 20 1.0E-3 0 500 5", "1.0E5")),
     "\nraised DATA_ERROR : input.txt:21: element 1 is cut by 5.00000000E+00, its whole length: "
     "with no rest length it pulls with no finite force, and the allowable residue, relative to "
     "the largest out-of-balance force at the start, is infinite: every point would pass for an "
     "equilibrium\n"},
    {"ResidueBeyondRangeAbsolute", two_cables("0.9 20 1E200 1E200 500 5", "1.0E5"),
     "\nraised DATA_ERROR : input.txt:2: the allowable residue, the tolerance factor "
     "1.00000000E+200 times the force scale 1.00000000E+200, is beyond the range of the "
     "arithmetic: every point would pass for an equilibrium; give a smaller tolerance factor\n"},
};

class ProgramNotOptimal : public ::testing::TestWithParam<NotOptimal> {};

TEST_P(ProgramNotOptimal, IsRefusedAtItsLine) {
    support::ScratchFolder folder;
    support::write_file("input.txt", GetParam().model);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--newton"}}) {
        const auto run = support::run_in(folder.path(), CABLENET_EXE, arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, GetParam().report);
        EXPECT_EQ(folder.listing(), "input.txt");
    }
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramNotOptimal, ::testing::ValuesIn(kNotOptimal),
                         [](const auto& test) { return std::string(test.param.name); });

// A negative element count reads as an empty table: Newton's run ends as it does on a count of
// 0, and writes the same report.
TEST(Program, NewtonReadsANegativeElementCountAsNone) {
    support::ScratchFolder folder;
    std::string reports[2];
    const char* const counts[] = {"0", "-2"};
    for (int i = 0; i < 2; ++i) {
        support::write_file("input.txt",
                            ":\n0.9 20 1.0E-3 1 500 5\n:\n2\nh\n1 0 0 0\n2 1 0 0\n:\n1\nh\n"
                            "1 1.0E5 0.01 0\n:\n" +
                                std::string(counts[i]) +
                                "\nh\n1 1 2 1\n2 1 2 1\n:\n0\n:\n1\nh\n1 1 0\n:\n1\nh\n2 1 1.0\n");
        const auto run = support::run_in(folder.path(), CABLENET_EXE, {"--newton"});
        EXPECT_EQ(run.status, support::finished_status(run.out)) << counts[i] << run.err;
        EXPECT_EQ(run.err, "") << counts[i];
        reports[i] = support::contents("output.txt");
    }
    EXPECT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[1], reports[0]);
}

// A count far beyond the lines that follow, whose table the memory cannot hold, is the file's
// error at the line where its lines run out, as where the memory can.
TEST(Program, ACountBeyondTheMemoryIsTheFilesError) {
    if (support::kSanitized) GTEST_SKIP() << "a sanitizer's build cannot run under a memory limit";
    support::ScratchFolder folder;
    std::string model = two_cables("0.9 20 1.0E-3 1 500 5", "1.0E5");
    model.replace(model.find(":Elements\n2\n"), 12, ":Elements\n100000000\n");
    support::write_file("input.txt", model);
    const auto run = support::run_in(
        folder.path(), "/bin/sh",
        {"-c", std::string("ulimit -v 4000000 && exec ") + CABLENET_EXE + " --newton"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "\nraised DATA_ERROR : input.txt:18:1: expected an integer (an element number), "
              "found \":States\": a section marker where an element line was expected: is the "
              "count too large?\n");
    EXPECT_EQ(folder.listing(), "input.txt");
}

}  // namespace
