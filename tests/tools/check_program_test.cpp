// cablenet-check as an engineer meets it: run in a model's folder, it lists the findings and a
// summary, exits 0 on a clean model and 2 on one with warnings, and fails on a malformed file
// exactly as cablenet does, with status 1. It never writes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

using support::ScratchFolder;

// The checker is looked for beside cablenet in the build folder. The path has to be absolute,
// because each run starts in a scratch folder and not where the tests were started.
const std::string kCheck = (fs::path(CABLENET_EXE).parent_path() / "cablenet-check").string();

// One row of the table of shipped examples. The folder name picks the input file and also becomes
// the name of the test, so it may hold only letters, digits and underscores.
struct Example {
    const char* folder;
    const char* summary;  // the types, then the counts
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it reports a
// parameter; without it the report would show the raw bytes of the struct.
void PrintTo(const Example& c, std::ostream* os) { *os << c.folder; }

// The free degrees of freedom are 3 per node less the directions held. The saddle has 3 x 289 =
// 867 and 675 free, so 192 are held; the sail has 3 x 49 = 147 and 135 free, so 12 are held.
// Editing an example's input.txt means updating its summary here.
const Example kExamples[] = {
    {"cable",
     "input.txt: 1 cable material, 0 bar materials; 2 cable elements, 0 bar elements\n"
     "input.txt: 3 nodes, 2 elements, 3 free degrees of freedom; 0 warnings, 0 notes\n"
     "input.txt: units kN and m, in which the materials' weights per length over their areas, "
     "their moduli and the net's span fit a structure best\n"},
    {"saddle",
     "input.txt: 1 cable material, 0 bar materials; 544 cable elements, 0 bar elements\n"
     "input.txt: 289 nodes, 544 elements, 675 free degrees of freedom; 0 warnings, 0 notes\n"
     "input.txt: units kN and m, in which the materials' weights per length over their areas, "
     "their moduli and the net's span fit a structure best\n"},
    {"sail",
     "input.txt: 2 cable materials, 0 bar materials; 84 cable elements, 0 bar elements\n"
     "input.txt: 49 nodes, 84 elements, 135 free degrees of freedom; 0 warnings, 0 notes\n"
     "input.txt: units kN and m, in which the materials' weights per length over their areas, "
     "their moduli and the net's span fit a structure best\n"},
};

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, AreClean) {
    ScratchFolder folder;
    // The run works on a copy, so the folder holds exactly one file beforehand and the listing at
    // the end can show whether the checker left another.
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "examples" / GetParam().folder / "input.txt",
                  folder.path() / "input.txt");
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 0);
    // The whole of standard output is compared, so an added finding fails the test as surely as a
    // changed count.
    EXPECT_EQ(run.out, GetParam().summary);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.listing(), "input.txt");
}

// The prefix CheckProgram is used again for the other suites below; that works because each
// instantiation names a different fixture. The last argument replaces the running index in the
// test name by the folder.
INSTANTIATE_TEST_SUITE_P(CheckProgram, Examples, ::testing::ValuesIn(kExamples),
                         [](const auto& test) { return std::string(test.param.folder); });

TEST(CheckProgram, WarningsGiveStatus2) {
    ScratchFolder folder;
    // Node 3 lies on the straight line between two fixed nodes, and no element has a cut or a
    // stress. Both elements run along X, so nothing resists a movement along Y or Z. The node's
    // own line is the eighth of the file, which is where the warning points.
    support::write_file("input.txt",
                        ":Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n"
                        "3 5 0 0\n:Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n:Elements\n2\n"
                        "No. 1 2 M\n1 1 3 1\n2 3 2 1\n:States\n0\n:Supports\n6\nNode Dir Disp\n"
                        "1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n:Loads\n0\n");
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(
        run.out,
        "input.txt:8: warning: node 3 has no stiffness along Y and Z in the starting "
        "geometry, and the net has no pretension to stiffen it: the net is a mechanism "
        "there until the loads move it, which can cost many iterations or end the run "
        "\"NOT Optimal\"\n"
        "input.txt: 1 cable material, 0 bar materials; 2 cable elements, 0 bar elements\n"
        "input.txt: 3 nodes, 2 elements, 3 free degrees of freedom; 1 warning, 0 notes\n"
        "input.txt: units kN and m, in which the materials' weights per length over their areas, "
        "their moduli and the net's span fit a structure best\n");
    EXPECT_EQ(run.err, "");
}

// A straight cable pretensioned by one cut: node 4 has no stiffness across at the start, but the
// run converges as usual, and the finding is a note with status 0.
TEST(CheckProgram, AStraightPretensionedCableIsANote) {
    ScratchFolder folder;
    // The cut of 0.01 is in element 1 only. Node 3 is an end of that element and so is not named,
    // while node 4 joins two elements without a cut. Spread over the whole length of 10, the cut
    // gives a strain of 0.001, and with E A = 1.6E8 x 1.0E-4 = 16000 that makes the tension of
    // about 16 in the note.
    support::write_file("input.txt",
                        ":Run\n0.9 20 1.0E-3 1 500 5\n:Nodes\n4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n"
                        "3 3 0 0\n4 6 0 0\n:Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n"
                        ":Elements\n3\nNo. 1 2 M\n1 1 3 1\n2 3 4 1\n3 4 2 1\n:States\n1\n"
                        "No. State Cut\n1 1 0.01\n:Supports\n6\nNode Dir Disp\n1 1 0\n1 2 0\n"
                        "1 3 0\n2 1 0\n2 2 0\n2 3 0\n:Loads\n0\n");
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.out,
        "input.txt:9: note: node 4 has no stiffness along Y and Z in the starting geometry, "
        "but the pretension spreads to it as the net moves along its elements (a tension of "
        "about 16) and stiffens it there: the run should fare as usual\n"
        "input.txt: 1 cable material, 0 bar materials; 3 cable elements, 0 bar elements\n"
        "input.txt: 4 nodes, 3 elements, 6 free degrees of freedom; 0 warnings, 1 note\n"
        "input.txt: units kN and m, in which the materials' weights per length over their areas, "
        "their moduli and the net's span fit a structure best\n");
    // Searching backwards from position 0 can match only at the very start, so "NOT Optimal" does
    // not pass. This run comes last, as cablenet may leave its own files in the folder.
    EXPECT_EQ(support::run_in(folder.path(), CABLENET_EXE).out.rfind("Optimal\n", 0), 0u);
}

// A mast marked bar (material 2), pushed by its two guys: its compression is a note, the run
// clean (status 0), and the types counted before the summary.
TEST(CheckProgram, AGuyedMastIsClean) {
    ScratchFolder folder;
    support::write_file("input.txt",
                        ":Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n4\nNo. X Y Z\n1 0 0 0\n2 0 0 10\n"
                        "3 -10 0 0\n4 10 0 0\n:Materials\n2\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n"
                        "2 2.1E8 1.0E-2 0.5 bar the mast\n:Elements\n3\nNo. 1 2 M\n1 1 2 2\n"
                        "2 2 3 1\n3 2 4 1\n:States\n3\nNo. State Cut\n1 1 -0.001\n2 1 0.01\n"
                        "3 1 0.01\n:Supports\n9\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n"
                        "3 2 0\n3 3 0\n4 1 0\n4 2 0\n4 3 0\n:Loads\n0\n");
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.out,
        "input.txt:24: note: element 1, a bar of material 2 on line 14, starts in "
        "compression (axial load -209.979): its cut -0.001 lengthens it\n"
        "input.txt: 1 cable material, 1 bar material; 2 cable elements, 1 bar element\n"
        "input.txt: 4 nodes, 3 elements, 3 free degrees of freedom; 0 warnings, 1 note\n"
        "input.txt: units kN and m, in which the materials' weights per length over their areas, "
        "their moduli and the net's span fit a structure best\n");
}

// The generator is taken from the same build folder; what it writes becomes the input of the
// checker.
const std::string kGen = (fs::path(CABLENET_EXE).parent_path() / "cablenet-gen").string();

// One generator call and the findings expected for its net. The arguments leave out the output
// file, which the test appends; empty findings mean that the output starts with the summary.
struct Generated {
    const char* name;
    std::vector<std::string> arguments;
    const char* findings;  // before the summary
};

void PrintTo(const Generated& net, std::ostream* os) { *os << net.name; }

// The generated nets are sound. Above 2000 free degrees of freedom in one part the search for
// mechanisms of several nodes is left out, and a note says so.
const Generated kGenerated[] = {
    {"hypar", {"hypar", "--size", "8"}, ""},
    {"flat", {"flat", "--size", "7", "--point", "5"}, ""},
    {"radial", {"radial", "--size", "12", "--rings", "3"}, ""},
    {"cable", {"cable", "--size", "6", "--rise", "1.5"}, ""},
    {"LargeHypar",
     {"hypar", "--size", "30"},
     "input.txt:7: note: nodes 1 to 900 form a part of 2352 free degrees of freedom, too many for "
     "the search for mechanisms of several nodes (at most 2000): only single nodes and the part "
     "as a rigid body were looked at\n"},
};

class Generateds : public ::testing::TestWithParam<Generated> {};

TEST_P(Generateds, AreClean) {
    ScratchFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    // The parameter is const, so the arguments are extended in a copy. The relative name puts the
    // net into the scratch folder, where the checker looks for input.txt.
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    // A fatal assertion: without a generated file the checks below would only report a missing
    // input.
    ASSERT_EQ(support::run_in(folder.path(), kGen, arguments).status, 0);
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 0);
    // The findings, then the summary lines, the first of which is the only line to begin so.
    const std::size_t types = run.out.find("input.txt: ");
    // A finding has a line number right after the first colon, as in "input.txt:7:", so the search
    // with a blank there skips it. Without findings types is 0 and the piece is empty. For
    // LargeHypar the note remains: 30 x 30 nodes make 900, and 2352 is 3 x 28 x 28, above the
    // limit of 2000.
    EXPECT_EQ(run.out.substr(0, types), GetParam().findings);
    // Only fragments are compared here, since the counts of nodes and elements differ from net to
    // net. The full output is printed when one of them is not found.
    EXPECT_NE(run.out.find("; 0 warnings"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("input.txt: units kN and m, "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(CheckProgram, Generateds, ::testing::ValuesIn(kGenerated),
                         [](const auto& test) { return std::string(test.param.name); });

// The reader's own failure, word for word as cablenet reports it.
struct Malformed {
    // Names the test, so it must be unique in the table and free of blanks.
    const char* name;
    const char* nodes;  // the nodes section after its marker
    // The whole of standard error, with the empty line that comes before the message.
    const char* report;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

const Malformed kMalformed[] = {
    {"WordForANumber", "2\nNo. X Y Z\n1 0 0 0\n2 x2 0 0\n",
     "\nraised DATA_ERROR : input.txt:7:3: expected a real (the X coordinate of node 2), found "
     "\"x2\"\n"},
    {"DecimalCommaEndingALine", "2\nNo. X Y Z\n1 0 0 0\n2 10 0 -0,5\n",
     "\nraised DATA_ERROR : input.txt:7:8: expected a real (the Z coordinate of node 2), found "
     "\"-0,5\"\n"},
    {"MarkerWhereANodeLineBelongs", "2\n1 0 0 0\n2 10 0 0\n:Materials\n",
     "\nraised DATA_ERROR : input.txt:7:1: expected an integer (a node number), found "
     "\":Materials\": a section marker where a node line was expected: is the header line "
     "missing?\n"},
};

class CheckMalformed : public ::testing::TestWithParam<Malformed> {};

// Both programs run in the same folder on the same file, and the listing is taken after both, so
// it covers the files of either.
TEST_P(CheckMalformed, FailsAsInCablenet) {
    ScratchFolder folder;
    support::write_file("input.txt",
                        std::string(":Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n") + GetParam().nodes);
    const support::Run check = support::run_in(folder.path(), kCheck);
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "");
    // The message is held to the literal and, next, to what cablenet prints. The comparison alone
    // would let a wording changed in both programs at once go unnoticed.
    EXPECT_EQ(check.err, GetParam().report);
    EXPECT_EQ(check.err, run.err);
    EXPECT_EQ(folder.listing(), "input.txt");
}

INSTANTIATE_TEST_SUITE_P(CheckProgram, CheckMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& test) { return std::string(test.param.name); });

// The expected message is taken from cablenet itself instead of a literal. The empty listing shows
// that neither program creates an input file when it finds none.
TEST(CheckProgram, MissingFileFailsAsInCablenet) {
    ScratchFolder folder;
    const support::Run check = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, support::run_in(folder.path(), CABLENET_EXE).err);
    EXPECT_EQ(folder.listing(), "");
}

// A node count of 0 takes the materials marker for its header, and the reading fails further
// down; the lost marker is told before the failure.
TEST(CheckProgram, AMarkerLostBeforeAFailureIsTold) {
    ScratchFolder folder;
    support::write_file("input.txt",
                        ":Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n0\n:Materials\n1\nNo. E A W\n"
                        "1 1.6E8 1.0E-4 0.01\n:Elements\n0\nNo.\n:States\n0\n:Supports\n0\n"
                        ":Loads\n0\n");
    const support::Run check = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(check.status, 1);
    // The warnings go to standard output although the status is 1; only the failure itself is on
    // standard error.
    EXPECT_EQ(check.out,
              "input.txt:5: warning: this marker line is skipped as the header of the nodes "
              "section, so the materials section begins at the next marker, line 9\n"
              "input.txt:14: warning: this marker line is skipped as the header of the elements "
              "section, so the element states section begins at the next marker, line 16\n");
    EXPECT_EQ(check.err, support::run_in(folder.path(), CABLENET_EXE).err);
}

// cases.txt beside the cable example: its findings and summary after those of input.txt, with
// the status of both together; its reading errors ended as the reader words them, with status
// 1 and nothing on standard output.
struct CasesFile {
    // One cases.txt with the status and both output streams expected for it. The output is a
    // std::string because most rows join the shared summary to their own lines.
    const char* name;
    const char* cases;
    int status;
    std::string out;
    const char* err;
};

void PrintTo(const CasesFile& c, std::ostream* os) { *os << c.name; }

// The same three lines as the cable row of kExamples, so a change to that example touches both. It
// has to stay above the table that uses it: objects of one file are initialised from top to
// bottom, and the table copies the text at start-up.
const std::string kCableSummary =
    "input.txt: 1 cable material, 0 bar materials; 2 cable elements, 0 bar elements\n"
    "input.txt: 3 nodes, 2 elements, 3 free degrees of freedom; 0 warnings, 0 notes\n"
    "input.txt: units kN and m, in which the materials' weights per length over their areas, "
    "their moduli and the net's span fit a structure best\n";

const CasesFile kCasesFiles[] = {
    {"Clean",
     "Snow on the cable\n:Load cases\n1\nNo. Title\n1 Snow\n:Case loads\n1\n"
     "Case Node Direction Force\n1 3 3 -0.5\n",
     0, kCableSummary + "cases.txt: 1 load case, 0 combinations; 0 warnings, 0 notes\n", ""},
    {"CaseUsedByNoCombination",
     ":Load cases\n2\nNo. Title\n1 Snow\n2 Wind\n:Case loads\n2\nCase Node Direction Force\n"
     "1 3 3 -0.5\n2 3 1 0.2\n:Combinations\n1\nNo. Title\n1 Snow\n:Combination factors\n1\n"
     "Combination Case Factor\n1 1 1.0\n",
     2,
     kCableSummary +
         "cases.txt:5: warning: load case 2 is used by no combination: its loads act in no run\n"
         "cases.txt: 2 load cases, 1 combination; 1 warning, 0 notes\n",
     ""},
    {"CaseLoadOnANodeThatDoesNotExist",
     ":Load cases\n1\nNo. Title\n1 Snow\n:Case loads\n1\nCase Node Direction Force\n"
     "1 9 3 -0.5\n",
     1, "", "\nraised CONSTRAINT_ERROR : cases.txt:8:3: node 9 outside 1..3\n"},
    {"CombinationNamingACaseThatDoesNotExist",
     ":Load cases\n1\nNo. Title\n1 Snow\n:Case loads\n1\nCase Node Direction Force\n"
     "1 3 3 -0.5\n:Combinations\n1\nNo. Title\n1 Snow\n:Combination factors\n1\n"
     "Combination Case Factor\n1 2 1.0\n",
     1, "", "\nraised CONSTRAINT_ERROR : cases.txt:16:3: load case 2 outside 0..1\n"},
    {"PanelAgainAndPanelLeftOut",
     ":Panels\n2\nNo. Nodes\n1 1 2 3 0\n1 1 3 2 0\n:Load cases\n1\nNo. Title\n1 Snow\n"
     ":Case loads\n1\nCase Node Direction Force\n1 3 3 -0.5\n",
     2,
     kCableSummary +
         "cases.txt:2: warning: no line of the panels section names panel 2: it is no panel and "
         "carries no pressure (the count is too large, or a number was given twice)\n"
         "cases.txt:5: warning: panel 1 again: this line replaces line 4\n"
         "cases.txt: 1 load case, 0 combinations; 2 warnings, 0 notes\n",
     ""},
    // The reader passes over the lines after a section's data, up to the next marker.
    {"CaseLoadAfterItsCount",
     ":Load cases\n1\nNo. Title\n1 Snow\n:Case loads\n1\nCase Node Direction Force\n"
     "1 3 3 -0.5\n1 3 1 0.2\n",
     2,
     kCableSummary +
         "cases.txt:9: warning: this line looks like a case load line (load case, node, "
         "direction, force), but the case load count 1 on line 6 ends the section before it: the "
         "line is not read\n"
         "cases.txt: 1 load case, 0 combinations; 1 warning, 0 notes\n",
     ""},
    {"MisspeltMarker", ":Load cases\n0\n:Case lods\n0\n", 1, "",
     "\nraised DATA_ERROR : cases.txt:3:1: expected the marker \":Case loads\", found \":Case "
     "lods\"\n"},
};

class CheckCases : public ::testing::TestWithParam<CasesFile> {};

// The model is always the sound cable example, so a status other than 0 can only come from
// cases.txt.
TEST_P(CheckCases, AfterTheModel) {
    ScratchFolder folder;
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "examples" / "cable" / "input.txt",
                  folder.path() / "input.txt");
    support::write_file("cases.txt", GetParam().cases);
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
    // The listing is sorted, hence cases.txt first whatever the order in which the files were
    // made.
    EXPECT_EQ(folder.listing(), "cases.txt input.txt");
}

INSTANTIATE_TEST_SUITE_P(CheckProgram, CheckCases, ::testing::ValuesIn(kCasesFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// --panels writes the panels between the elements of input.txt as a :Panels section and nothing
// else, with status 0; cases.txt (here no cases file at all) is not read. A model that cannot
// be read fails as in cablenet.
struct PanelsRun {
    // A model with the outcome of --panels on it. Only standard output is kept in the table; the
    // test works out standard error from the status.
    const char* name;
    const char* model;  // input.txt; nullptr: the cable example
    int status;
    const char* out;
};

void PrintTo(const PanelsRun& c, std::ostream* os) { *os << c.name; }

// The nodes are numbered row by row, so the first cell has the corners 1, 2, 5 and 4, listed
// anticlockwise as seen from above. The second grid adds elements 13 (1-5) and 14 (2-4), which
// cross at (0.5, 0.5) where there is no node, and expects the same four panels. The two elements
// of the cable example enclose nothing: the section is then a count of 0 without a header line.
const PanelsRun kPanelsRuns[] = {
    {"Grid",
     "Grid of 3 x 3 nodes\n:Run\n0.9 20 1.0E-3 1 500 5\n:Nodes\n9\nNo. X Y Z\n1 0 0 0\n"
     "2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n7 0 2 0\n8 1 2 0\n9 2 2 0\n"
     ":Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n:Elements\n12\nNo. 1 2 M\n1 1 2 1\n"
     "2 2 3 1\n3 4 5 1\n4 5 6 1\n5 7 8 1\n6 8 9 1\n7 1 4 1\n8 4 7 1\n9 2 5 1\n10 5 8 1\n"
     "11 3 6 1\n12 6 9 1\n:States\n0\n:Supports\n0\n:Loads\n0\n",
     0,
     ":Panels\n4\nNo.  Node1  Node2  Node3  Node4\n1  1  2  5  4\n2  2  3  6  5\n"
     "3  4  5  8  7\n4  5  6  9  8\n"},
    // Braces that cross in the first cell without a node: the cell is one panel all the same.
    {"XBracedCell",
     "Grid of 3 x 3 nodes\n:Run\n0.9 20 1.0E-3 1 500 5\n:Nodes\n9\nNo. X Y Z\n1 0 0 0\n"
     "2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n7 0 2 0\n8 1 2 0\n9 2 2 0\n"
     ":Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n:Elements\n14\nNo. 1 2 M\n1 1 2 1\n"
     "2 2 3 1\n3 4 5 1\n4 5 6 1\n5 7 8 1\n6 8 9 1\n7 1 4 1\n8 4 7 1\n9 2 5 1\n10 5 8 1\n"
     "11 3 6 1\n12 6 9 1\n13 1 5 1\n14 2 4 1\n:States\n0\n:Supports\n0\n:Loads\n0\n",
     0,
     ":Panels\n4\nNo.  Node1  Node2  Node3  Node4\n1  1  2  5  4\n2  2  3  6  5\n"
     "3  4  5  8  7\n4  5  6  9  8\n"},
    {"CableExample", nullptr, 0, ":Panels\n0\n"},
    {"Malformed", ":Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n2\nNo. X Y Z\n1 0 0 0\n2 x2 0 0\n", 1, ""},
};

class CheckPanels : public ::testing::TestWithParam<PanelsRun> {};

TEST_P(CheckPanels, OnStandardOutput) {
    ScratchFolder folder;
    // A null model must be caught before write_file, which would build a std::string from the
    // pointer.
    if (GetParam().model == nullptr) {
        fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "examples" / "cable" / "input.txt",
                      folder.path() / "input.txt");
    } else {
        support::write_file("input.txt", GetParam().model);
    }
    // Text that would not pass as load cases: a checker that read this file could not end with
    // status 0 and empty standard error.
    support::write_file("cases.txt", "not a cases file\n");
    const support::Run run = support::run_in(folder.path(), kCheck, {"--panels"});
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out, GetParam().out);
    // cablenet is run only for a model that cannot be read. On a readable one it would write its
    // result files, and the listing below would no longer hold just the two inputs.
    EXPECT_EQ(run.err,
              GetParam().status == 0 ? "" : support::run_in(folder.path(), CABLENET_EXE).err);
    EXPECT_EQ(folder.listing(), "cases.txt input.txt");
}

INSTANTIATE_TEST_SUITE_P(CheckProgram, CheckPanels, ::testing::ValuesIn(kPanelsRuns),
                         [](const auto& test) { return std::string(test.param.name); });

// The section --panels writes, pasted into cases.txt after its title, reads back as the panels
// of the net: the sail's under snow on the plan, the findings of its two warped corner cells
// (panels 6 and 31) at their lines.
TEST(CheckProgram, PanelsPastedIntoCasesReadBack) {
    ScratchFolder folder;
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "examples" / "sail" / "input.txt",
                  folder.path() / "input.txt");
    // The panels are taken from the program's own output, so this test ties what --panels writes
    // to what the reader of cases.txt accepts.
    const support::Run panels = support::run_in(folder.path(), kCheck, {"--panels"});
    ASSERT_EQ(panels.status, 0);
    support::write_file("cases.txt", "Snow on the sail\n" + panels.out +
                                         ":Load cases\n1\nNo. Title\n1 Snow\n:Case loads\n1\n"
                                         "Case Node Direction Force\n1 25 3 -0.1\n"
                                         ":Case pressures\n1\nCase Panel Kind Pressure\n"
                                         "1 0 2 -0.5\n");
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 2);
    // Both panels give the same figures and differ only in line and number: 1.1547 / 3.8637 =
    // 0.298858, above the limit of 0.1.
    const auto warped = [](int line, int panel) {
        return "cases.txt:" + std::to_string(line) + ": warning: panel " + std::to_string(panel) +
               " is warped: its diagonals pass 1.1547 apart, 0.298858 of their mean length "
               "3.8637 (above 0.1): it is no plane surface and its normal is a compromise; "
               "split it into two triangles along the diagonal the surface follows\n";
    };
    EXPECT_EQ(run.out.substr(run.out.find("cases.txt")),
              warped(10, 6) + warped(35, 31) +
                  "cases.txt: 1 load case, 0 combinations; 2 warnings, 0 notes\n");
    EXPECT_EQ(run.err, "");
}

// The three-node cable with its area in mm^2 among kN and m, and design data for its material.
const std::string kInSquareMillimetres =
    ":Run parameters\n0.9 20 1.0E-3 1 500 5\n:Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n"
    ":Materials\n1\nNo. E A W\n1 1.6E8 100 0.01\n:Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n"
    ":States\n1\nNo. State Cut\n2 1 0.05\n"
    ":Supports\n6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n:Loads\n0\n";

TEST(CheckProgram, AnAreaInSquareMillimetresIsToldWithTheUnitsTaken) {
    ScratchFolder folder;
    support::write_file("input.txt", kInSquareMillimetres);
    // The breaking load of 280 fits the cable with its area in m^2: over E A = 1.6E8 x 1.0E-4 =
    // 16000 it gives 0.0175, near the 0.01 that the message calls usual.
    support::write_file("design.txt",
                        "Design\n:Cables\n1\nMaterial Breaking Factor Force Allowance\n"
                        "1 280 1.65 0 0\n");
    const support::Run run = support::run_in(folder.path(), kCheck);
    EXPECT_EQ(run.status, 2);
    // The weight 0.01 over the area 100 gives the 0.0001 of the message; with 1.0E-4 m^2, the same
    // area in the other unit, it would be 100, near the 78.5 of steel. The warning is searched for
    // rather than compared as a whole, since other lines surround it.
    EXPECT_NE(run.out.find("input.txt:12: warning: material 1: its weight per length over its "
                           "area, 0.0001, is no density of a structure in kN and m, the units "
                           "taken (steel's is 78.5): is its area in mm^2 rather than m^2?\n"),
              std::string::npos)
        << run.out;
    // The breaking load over E A of that area is off by the same million.
    EXPECT_NE(
        run.out.find("design.txt:5: warning: material 1: its breaking load 280 over its "
                     "axial stiffness E A of input.txt is 1.75e-08, no cable's (a steel "
                     "strand's is about 0.01) in kN and m, the units taken: is it, or its axial "
                     "stiffness E A, in other units than the rest?\n"
                     "design.txt: 1 cable material, 0 bar materials designed, in kN and m "
                     "as the materials of input.txt are; 1 warning, 0 notes\n"),
        std::string::npos)
        << run.out;
}

TEST(CheckProgram, DesignDataOfAMaterialThatIsNoneEndTheCheck) {
    ScratchFolder folder;
    support::write_file("input.txt", kInSquareMillimetres);
    support::write_file("design.txt", "Design\n:Cables\n1\nMaterial ...\n2 280 1.65 0 0\n");
    const support::Run run = support::run_in(folder.path(), kCheck);
    // The same input.txt gives status 2 in the test above; the unreadable design data outweigh its
    // warning and make the status 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("design.txt:5:1: material 2 outside 1..1"), std::string::npos)
        << run.err;
}

}  // namespace
