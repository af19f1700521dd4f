// Reading pressures.txt back: the records of a file as the run writes it, no file as no
// pressures, and every way a file can be no such file, each told at its line and column.
#include "results/pressures_reader.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "nlp/error.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

// The reader gets this as the number of nodes in the model. The good file uses nodes up to 6, so 7
// is the first number refused, and the messages say "within 1..6".
constexpr int kNodes = 6;

// A panel's line in the columns the run writes.
std::string panel_line(int panel, int kind, const int (&nodes)[4], double pressure,
                       const double (&centre)[3], const double (&force)[3]) {
    // The widths and blanks below come to 160 characters, which is where the columns in the
    // expected messages come from: the third node ends at column 39, force X at 128 and force Z at
    // 160. A change of format here moves those columns.
    char line[256];
    std::snprintf(line, sizeof line,
                  "%6d %5d %8d %8d %8d %8d %15.8E %15.8E %15.8E %15.8E %15.8E %15.8E %15.8E", panel,
                  kind, nodes[0], nodes[1], nodes[2], nodes[3], pressure, centre[0], centre[1],
                  centre[2], force[0], force[1], force[2]);
    return line;
}

// Same idea for a nodal load. The node is right-aligned in six characters, so a one-digit node
// stands at column 6, the column told for a load of node 0.
std::string load_line(int node, double x, double y, double z) {
    char line[128];
    std::snprintf(line, sizeof line, "%6d %15.8E %15.8E %15.8E", node, x, y, z);
    return line;
}

// A quadrilateral under wind and a triangle under snow and wind: a panel on two lines.
std::vector<std::string> good_lines() {
    return {"Pressures on the panels of combination 2: Wind from the west",
            "What each pressure puts on its panel, and the nodal loads they make",
            "",
            "Panel pressures",
            "     3",
            " Panel  Kind    Node1    Node2    Node3    Node4        Pressure ...",
            panel_line(1, 1, {1, 2, 5, 4}, -0.5, {1.0, 1.0, 0.5}, {0.0, 0.5, -1.0}),
            panel_line(2, 1, {2, 3, 6, 0}, 0.25, {3.0, 0.5, 0.5}, {0.0, -0.25, 0.5}),
            panel_line(2, 2, {2, 3, 6, 0}, -1.5, {3.0, 0.5, 0.5}, {0.0, 0.0, -3.0}),
            "",
            "Nodal loads of the pressures",
            "     2",
            "  Node          Load X          Load Y          Load Z",
            load_line(1, 0.0, 0.125, -0.25),
            load_line(6, 0.0, -0.5, 1.0e-300)};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Reads text as pressures.txt; returns "" or "NAME : message" of the failure.
std::string read(const std::string& text, results::PressuresRead* pressures = nullptr) {
    // Stays in scope until the reading is over, since the reader works on the stream it holds.
    const support::MemoryFile file(text);
    try {
        results::PressuresRead read = results::read_pressures(file.get(), "pressures.txt", kNodes);
        // Reached only when nothing was thrown: after a failure the caller's records are as they
        // were. An exception of another type is not turned into text and fails the test.
        if (pressures != nullptr) *pressures = read;
    } catch (const NLP::Error& error) {
        return std::string(error.name()) + " : " + error.what();
    }
    return "";
}

// The values are compared exactly, which works because each of them survives being printed with
// nine significant digits. That includes 1.0e-300, whose three-digit exponent just fills the 15
// characters of its column.
TEST(PressuresReader, TakesEveryRecordOfTheRun) {
    results::PressuresRead p;
    ASSERT_EQ(read(joined(good_lines()), &p), "");
    ASSERT_EQ(p.panels.size(), 3u);
    // The second record of panel 2. It shares nodes and centre with the record before it and
    // differs in kind, pressure and force, so a reader that merged records by panel would fail
    // here.
    const mechanics::PanelPressure& snow = p.panels[2];
    EXPECT_EQ(snow.panel, 2);
    EXPECT_EQ(snow.kind, model::PressureKind::plan);
    // The vector of records counts from 0, but nodes, centre and force count from 1: nodes(4) is
    // the fourth node, where 0 marks a triangle, and force(3) is the one along Z.
    EXPECT_EQ(snow.nodes(1), 2);
    EXPECT_EQ(snow.nodes(3), 6);
    EXPECT_EQ(snow.nodes(4), 0);
    EXPECT_EQ(snow.pressure, -1.5);
    EXPECT_EQ(snow.centre(2), 0.5);
    EXPECT_EQ(snow.force(3), -3.0);
    EXPECT_EQ(p.panels[0].kind, model::PressureKind::follower);
    EXPECT_EQ(p.panels[0].nodes(4), 4);
    ASSERT_EQ(p.loads.size(), 2u);
    EXPECT_EQ(p.loads[1].node, 6);
    EXPECT_EQ(p.loads[1].load(2), -0.5);
    EXPECT_EQ(p.loads[1].load(3), 1.0e-300);
}

// Counts of 0, line feeds alone, blanks about the titles and empty lines at the end.
TEST(PressuresReader, TakesNoRecords) {
    results::PressuresRead p;
    // The title, the explanation and the column headings are any text here, so their wording is
    // not checked. With a count of 0 the heading line and the empty line after the panels still
    // have to be there.
    ASSERT_EQ(read("Title\nExplanation\n\n Panel pressures \n0\nheader\n\n"
                   "Nodal loads of the pressures\n     0\nheader\n\n\n",
                   &p),
              "");
    EXPECT_TRUE(p.panels.empty());
    EXPECT_TRUE(p.loads.empty());
}

// No pressures.txt beside the report: no pressures. One that is there but cannot be read is an
// error, never taken for none.
TEST(PressuresReader, NoFileIsNoPressures) {
    support::ScratchFolder folder;
    EXPECT_TRUE(results::read_pressures(kNodes).panels.empty());
    // On Linux a folder can be opened for reading and fails only when it is first read, so looking
    // at the opening alone would not tell this case from an empty file.
    std::filesystem::create_directory("pressures.txt");
    try {
        results::read_pressures(kNodes);
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "a folder named pressures.txt was read";
    } catch (const NLP::Error& error) {
        EXPECT_EQ(std::string(error.name()), "NAME_ERROR");
        // Searching backwards from position 0 can match only at the beginning, so this compares
        // the start of the message and leaves the rest open.
        EXPECT_EQ(std::string(error.what()).rfind("pressures.txt: cannot be read", 0), 0u)
            << error.what();
    }
}

// A fault: line `line` (1-based) of the good file replaced by `text`, or with kEnd the file cut
// before that line, or with kAfter a line added after the last.
struct Fault {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // characters a GoogleTest name may have.
    const char* name;
    std::size_t line;
    // Given without a line end, which joined() adds. An empty text is a real replacement, an empty
    // line, and not a cut.
    std::string text;
    std::string expected;
};

// GoogleTest finds this through the namespace of Fault and prints the name for a failing case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

// Has to be defined above kFaults: both are initialised at run time, in the order they stand in,
// and the table copies this string.
const std::string kCut = "<cut>";

const Fault kFaults[] = {
    {"NoEmptyLineAfterTheExplanation", 3, "  x",
     "DATA_ERROR : pressures.txt:3:3: expected the empty line after the explanation, found \"  "
     "x\""},
    {"AnotherTitle", 4, "Panel loads",
     "DATA_ERROR : pressures.txt:4:1: expected the line \"Panel pressures\", found \"Panel "
     "loads\""},
    {"CountNotAnInteger", 5, "  3.0",
     "DATA_ERROR : pressures.txt:5:3: expected the count of panel pressures (an integer, 0 or "
     "more), found \"3.0\""},
    {"NegativeCount", 12, "    -1",
     "DATA_ERROR : pressures.txt:12:5: expected the count of nodal loads (an integer, 0 or more), "
     "found \"-1\""},
    {"NoCount", 5, "",
     "DATA_ERROR : pressures.txt:5:1: expected the count of panel pressures, found an empty "
     "line"},
    {"CountTooLarge", 5, "4",
     "DATA_ERROR : pressures.txt:10:1: expected panel pressure 4 of 4, found an empty line"},
    {"PanelZero", 7, panel_line(0, 1, {1, 2, 5, 4}, -0.5, {1, 1, 0.5}, {0, 0.5, -1}),
     "DATA_ERROR : pressures.txt:7:6: expected a panel number (1 or more), found \"0\""},
    {"KindFour", 7, panel_line(1, 4, {1, 2, 5, 4}, -0.5, {1, 1, 0.5}, {0, 0.5, -1}),
     "DATA_ERROR : pressures.txt:7:12: expected the kind of pressure on panel 1 (1, 2 or 3), "
     "found \"4\""},
    {"NodeBeyondTheModel", 7, panel_line(1, 1, {1, 2, 7, 4}, -0.5, {1, 1, 0.5}, {0, 0.5, -1}),
     "DATA_ERROR : pressures.txt:7:39: expected node 3 of panel 1 within 1..6 (the nodes of "
     "input.txt), found \"7\" (was pressures.txt written from another input.txt?)"},
    {"ThirdNodeZero", 8, panel_line(2, 1, {2, 3, 0, 0}, 0.25, {3, 0.5, 0.5}, {0, -0.25, 0.5}),
     "DATA_ERROR : pressures.txt:8:39: expected node 3 of panel 2 within 1..6 (the nodes of "
     "input.txt), found \"0\" (was pressures.txt written from another input.txt?)"},
    {"FourthNodeNegative", 7, panel_line(1, 1, {1, 2, 5, -4}, -0.5, {1, 1, 0.5}, {0, 0.5, -1}),
     "DATA_ERROR : pressures.txt:7:47: expected node 4 of panel 1 within 1..6 (the nodes of "
     "input.txt), or 0 for a triangle, found \"-4\" (was pressures.txt written from another "
     "input.txt?)"},
    {"PressureNotAReal", 7,
     "     1     1        1        2        5        4 -0.5x 1 1 0.5 0 0.5 -1",
     "DATA_ERROR : pressures.txt:7:50: expected a real (the pressure on panel 1), found "
     "\"-0.5x\""},
    {"LineCutShort", 7,
     panel_line(1, 1, {1, 2, 5, 4}, -0.5, {1, 1, 0.5}, {0, 0.5, -1}).substr(0, 128),
     "DATA_ERROR : pressures.txt:7:129: expected force Y (panel pressure 1 of 3), found the end "
     "of the line"},
    {"AValueTooMany", 7, panel_line(1, 1, {1, 2, 5, 4}, -0.5, {1, 1, 0.5}, {0, 0.5, -1}) + " 0",
     "DATA_ERROR : pressures.txt:7:162: expected the end of the line after force Z (panel "
     "pressure 1 of 3), found \"0\""},
    {"NoEmptyLineAfterThePanels", 10, "Nodal loads of the pressures",
     "DATA_ERROR : pressures.txt:10:1: expected the empty line after the panel pressures, found "
     "\"Nodal loads of the pressures\""},
    {"LoadOfNodeZero", 14, load_line(0, 0, 0, 1),
     "DATA_ERROR : pressures.txt:14:6: expected a node within 1..6 (the nodes of input.txt), "
     "found \"0\" (was pressures.txt written from another input.txt?)"},
    {"LoadNotAReal", 15, "     6 0 1,5 1",
     "DATA_ERROR : pressures.txt:15:10: expected a real (load Y of node 6), found \"1,5\""},
    {"EndsBeforeALoad", 15, kCut,
     "END_ERROR : pressures.txt:15:1: the file ends before nodal load 2 of 2"},
    {"EndsBeforeTheTitle", 1, kCut,
     "END_ERROR : pressures.txt:1:1: the file ends before the title line"},
    {"ALineAfterTheLoads", 16, "   7",
     "DATA_ERROR : pressures.txt:16:4: expected the end of the file after the 2 nodal loads, "
     "found \"   7\""},
};

class PressuresFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PressuresFault, IsToldAtItsLineAndColumn) {
    const Fault& c = GetParam();
    std::vector<std::string> lines = good_lines();
    if (c.text == kCut) {
        lines.resize(c.line - 1);
    } else if (c.line > lines.size()) {
        lines.push_back(c.text);
    } else {
        lines[c.line - 1] = c.text;
    }
    // The whole text is compared, error name, line and column included. A faulty file that was
    // taken would give "" and fail here too.
    EXPECT_EQ(read(joined(lines)), c.expected);
}

// Names each case after its fault instead of its index, so a case keeps its name when the table is
// reordered.
INSTANTIATE_TEST_SUITE_P(PressuresReader, PressuresFault, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
