// The program as an engineer meets it: run in a folder, reporting every failure in one form on
// standard error with status 1, and creating no file when the run fails.
#include "support/program.hpp"

#include <gtest/gtest.h>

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

TEST_P(ProgramWrongReference, NamesTheElementAtItsLine) {
    support::ScratchFolder folder;
    support::write_file("input.txt", std::string(":\n0.9 20 1.0E-3 0 500 5\n:\n3\nh\n"
                                                 "1 0 0 0\n2 1 0 0\n3 2 0 0\n:\n1\nh\n"
                                                 "1 1.6E8 1.0E-4 0.01\n:\n2\nh\n") +
                                         GetParam().element_lines + ":\n0\n:\n0\n:\n0\n");
    const auto run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().report);
    EXPECT_EQ(folder.listing(), "input.txt");
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramWrongReference, ::testing::ValuesIn(kWrongReferences),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
