// The optional sections of the cases file: panels, case pressures, temperatures and
// displacements, each of which a file may leave out or write with a count of 0, and every way
// they can be malformed, each ending with its error kind and a message pointing at line and
// column.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "nlp/error.hpp"
#include "reader/cases.hpp"
#include "support/cases_text.hpp"

namespace {

using model::Cases;
using model::PressureKind;

// Line numbers on the right are those the tests expect.
const std::string kRoof =
    "Loads of a roof with panels\n"          // 1
    ":Panels\n"                              // 2
    "3\n"                                    // 3
    "No.  Node1  Node2  Node3  Node4\n"      // 4
    "1  1  2  5  4\n"                        // 5
    "2  2  3  6  5\n"                        // 6
    "3  5  6  9  0\n"                        // 7
    ":Load cases\n"                          // 8
    "2\n"                                    // 9
    "No.  Title (the rest of the line)\n"    // 10
    "1  Snow\n"                              // 11
    "2  Wind and cold\n"                     // 12
    ":Case loads\n"                          // 13
    "1\n"                                    // 14
    "Case  Node  Direction  Force\n"         // 15
    "1  12  3  -0.5\n"                       // 16
    ":Case pressures\n"                      // 17
    "2\n"                                    // 18
    "Case  Panel  Kind  Pressure\n"          // 19
    "1  0  2  -0.8\n"                        // 20
    "2  3  1  0.6\n"                         // 21
    ":Case temperatures\n"                   // 22
    "1\n"                                    // 23
    "Case  Material  Expansion  Change\n"    // 24
    "2  2  1.2E-5  -30\n"                    // 25
    ":Case displacements\n"                  // 26
    "1\n"                                    // 27
    "Case  Node  Direction  Displacement\n"  // 28
    "2  13  3  -0.02\n"                      // 29
    ":Combinations\n"                        // 30
    "1\n"                                    // 31
    "No.  Title (the rest of the line)\n"    // 32
    "1  Snow, wind and cold\n"               // 33
    ":Combination factors\n"                 // 34
    "2\n"                                    // 35
    "Combination  Case  Factor\n"            // 36
    "1  1  1.0\n"                            // 37
    "1  2  0.9\n";                           // 38

// The text with the first occurrence of from replaced by to.
std::string with(const std::string& from, const std::string& to,
                 const std::string& text_in = kRoof) {
    // The working copy leaves kRoof as it is for the next row. Handing in the result of another
    // call through text_in stacks two edits, as PressureOnAPanelNoLineNames does to change a panel
    // line and a pressure line together.
    std::string text = text_in;
    const auto at = text.find(from);
    // A row whose from no longer matches stops here instead of testing an unchanged roof. The
    // tables call this while the program's static objects are set up, so the exception ends the
    // program before a test runs.
    if (at == std::string::npos) throw std::logic_error("not in the roof: " + from);
    return text.replace(at, from.size(), to);
}

// The roof with the sections that begin with the markers (up to the next marker) replaced by
// replacement: nothing, or a section of its own.
std::string replaced(std::initializer_list<std::string> markers,
                     const std::string& replacement = "") {
    std::string text = kRoof;
    for (const std::string& marker : markers) {
        // The line end is part of the search, so a marker matches only where its line stops right
        // after it. The search starts from the top of the already edited text for each marker, so
        // the order of the markers does not matter.
        const auto at = text.find(marker + "\n");
        if (at == std::string::npos) throw std::logic_error("not in the roof: " + marker);
        // The replacement must begin with a line end, since the marker is put back without one:
        // "\n0\n" gives the two lines ":Panels" and "0".
        const std::string section = replacement.empty() ? "" : marker + replacement;
        text.replace(at, text.find("\n:", at) + 1 - at, section);
    }
    return text;
}

// Serves the tests that check where sections and repeated lines were found; the shorter overload
// below serves those that look only at the cases or the report.
std::string read(Cases& cases, const std::string& text, reader::CasesLines& lines) {
    return support::read_cases(cases, text, lines);
}

std::string read(Cases& cases, const std::string& text) { return support::read_cases(cases, text); }

TEST(CasesOptional, ReadsTheRoof) {
    Cases cases;
    reader::CasesLines lines;
    // An ASSERT, because the checks below index into vectors that a failed reading may leave
    // short.
    ASSERT_EQ(read(cases, kRoof, lines), "");
    ASSERT_EQ(cases.panels.size(), 3u);
    EXPECT_EQ(cases.panels[1].nodes(1), 2);
    EXPECT_EQ(cases.panels[1].nodes(4), 5);
    EXPECT_EQ(cases.panels[1].line, 6);
    EXPECT_EQ(cases.panels[2].nodes(3), 9);
    // The 0 that makes panel 3 a triangle is kept as written, so code walking a panel's nodes has
    // to expect it in fourth place.
    EXPECT_EQ(cases.panels[2].nodes(4), 0);
    ASSERT_EQ(cases.pressures.size(), 2u);
    const model::CasePressure& plan = cases.pressures[0];
    EXPECT_EQ(plan.load_case, 1);
    // Panel 0 is accepted in a pressure and stored unchanged, although panels are numbered from 1.
    // It must not be turned into an index by subtracting 1.
    EXPECT_EQ(plan.panel, 0);
    // The number in the Kind column selects the enumerator: 2 gives plan here, and 1 gives
    // follower in the second pressure.
    EXPECT_EQ(plan.kind, PressureKind::plan);
    // Compared exactly: the text "-0.8" must become the very double that the compiler makes of the
    // literal, with no rounding allowance.
    EXPECT_EQ(plan.pressure, -0.8);
    EXPECT_EQ(plan.line, 20);
    EXPECT_EQ(cases.pressures[1].panel, 3);
    EXPECT_EQ(cases.pressures[1].kind, PressureKind::follower);
    ASSERT_EQ(cases.temperatures.size(), 1u);
    const model::CaseTemperature& cold = cases.temperatures[0];
    EXPECT_EQ(cold.load_case, 2);
    EXPECT_EQ(cold.material, 2);
    EXPECT_EQ(cold.expansion, 1.2E-5);
    EXPECT_EQ(cold.change, -30.0);
    EXPECT_EQ(cold.line, 25);
    ASSERT_EQ(cases.displacements.size(), 1u);
    const model::CaseDisplacement& settlement = cases.displacements[0];
    EXPECT_EQ(settlement.load_case, 2);
    EXPECT_EQ(settlement.node, 13);
    EXPECT_EQ(settlement.direction, 3);
    EXPECT_EQ(settlement.displacement, -0.02);
    EXPECT_EQ(settlement.line, 29);
    EXPECT_EQ(cases.factors.size(), 2u);
    EXPECT_EQ(lines.panels.marker, 2);
    EXPECT_EQ(lines.panels.header, 4);
    EXPECT_EQ(lines.pressures.count, 18);
    EXPECT_EQ(lines.temperatures.marker, 22);
    EXPECT_EQ(lines.displacements.header, 28);
    // The combinations come after the optional sections, so this also shows that line counting
    // stays right across the four of them.
    EXPECT_EQ(lines.combinations.marker, 30);
}

// A later line for a panel replaces the earlier one, as for load cases; a panel no line names
// keeps the nodes 0 and line 0.
TEST(CasesOptional, ARepeatedPanelKeepsTheLastLine) {
    Cases cases;
    reader::CasesLines lines;
    ASSERT_EQ(read(cases, with("2  2  3  6  5\n", "1  2  3  6  5\n"), lines), "");
    EXPECT_EQ(cases.panels[0].nodes(1), 2);
    EXPECT_EQ(cases.panels[0].line, 6);
    EXPECT_EQ(cases.panels[1].nodes(1), 0);
    EXPECT_EQ(cases.panels[1].line, 0);
    // The replaced line is not lost silently: the pair of line numbers is kept with the section's
    // lines, here 5 for the line that was overridden and 6 for the one that counts.
    ASSERT_EQ(lines.panels.repeats.size(), 1u);
    EXPECT_EQ(lines.panels.repeats[0].earlier, 5);
    EXPECT_EQ(lines.panels.repeats[0].later, 6);
}

// Each optional section may be left out, or written with a count of 0, the rest of the file
// read as before.
struct Omission {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the table.
    const char* name;
    std::string text;
    // The sizes expected after reading. Load cases, loads and factors have no field because the
    // test expects the same sizes of them for each row.
    std::size_t panels, pressures, temperatures, displacements;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// Omission. Failures then show the row's name instead of the bytes of the object.
void PrintTo(const Omission& omission, std::ostream* os) { *os << omission.name; }

// Built from kRoof during static initialization, which goes from top to bottom within a file, so
// this table must stay below kRoof. Where the panels go, the pressures go too, because a pressure
// in a file without panels is an error.
const Omission kOmissions[] = {
    {"NoPanelsNorPressures", replaced({":Panels", ":Case pressures"}), 0, 0, 1, 1},
    {"NoPressures", replaced({":Case pressures"}), 3, 0, 1, 1},
    {"NoTemperatures", replaced({":Case temperatures"}), 3, 2, 0, 1},
    {"NoDisplacements", replaced({":Case displacements"}), 3, 2, 1, 0},
    {"NoneOfThem",
     replaced({":Panels", ":Case pressures", ":Case temperatures", ":Case displacements"}), 0, 0, 0,
     0},
    {"CountsOfZero",
     replaced({":Panels", ":Case pressures", ":Case temperatures", ":Case displacements"}, "\n0\n"),
     0, 0, 0, 0},
    {"PanelsWithoutPressures", replaced({":Case pressures"}, "\n0\n"), 3, 0, 1, 1},
};

class CasesOmission : public testing::TestWithParam<Omission> {};

TEST_P(CasesOmission, LeavesTheRestAsItWas) {
    Cases cases;
    // Stops the row at a failed reading, whose report says more than the wrong sizes that would
    // follow.
    ASSERT_EQ(read(cases, GetParam().text), "");
    EXPECT_EQ(cases.panels.size(), GetParam().panels);
    EXPECT_EQ(cases.pressures.size(), GetParam().pressures);
    EXPECT_EQ(cases.temperatures.size(), GetParam().temperatures);
    EXPECT_EQ(cases.displacements.size(), GetParam().displacements);
    EXPECT_EQ(cases.load_cases.size(), 2u);
    EXPECT_EQ(cases.loads.size(), 1u);
    // The factors are the last section of the file. Finding both shows that the reader picked up
    // at the right marker after the gap and went on to the end.
    EXPECT_EQ(cases.factors.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(CasesOptional, CasesOmission, testing::ValuesIn(kOmissions),
                         [](const auto& test) { return std::string(test.param.name); });

// Malformed files.
using Fault = support::CasesFault;

// The roof with its pressures after its displacements: lines 17 to 21 moved to 25 to 29.
std::string pressures_last() {
    const auto first = kRoof.find(":Case pressures");
    const auto last = kRoof.find(":Case temperatures");
    std::string text = kRoof;
    const std::string section = text.substr(first, last - first);
    text.erase(first, last - first);
    // The position is looked up only now because the erase moved the later text up by five lines.
    // The plural matters: ":Combinations" does not match ":Combination factors", so the section
    // lands right behind the displacements.
    return text.insert(text.find(":Combinations"), section);
}

// Columns count from 1 and point at the start of the offending number: in "1  1  2  5  14" the 14
// stands at column 13. Where a line ends too early, they point at its last number instead,
// ignoring trailing blanks. A number outside its range gives CONSTRAINT_ERROR; text that cannot be
// read, or that contradicts the rest of the file or the model, gives DATA_ERROR. The limits of 13
// nodes and 2 materials and the supported directions are not in the roof's text but belong to the
// model it is read against.
const Fault kFaults[] = {
    // Panels.
    {"PanelOutside", with("3  5  6  9  0", "4  5  6  9  0"),
     "CONSTRAINT_ERROR : cases.txt:7:1: panel 4 outside 1..3"},
    {"PanelOnAMissingNode", with("1  1  2  5  4", "1  1  2  5  14"),
     "CONSTRAINT_ERROR : cases.txt:5:13: node 14 outside 0..13"},
    {"PanelOnNodeZero", with("1  1  2  5  4", "1  0  2  5  4"),
     "CONSTRAINT_ERROR : cases.txt:5:4: node 0 outside 1..13"},
    {"TriangleOfTwoNodes", with("3  5  6  9  0", "3  5  6  0  0"),
     "CONSTRAINT_ERROR : cases.txt:7:10: node 0 outside 1..13"},
    {"PanelNamingANodeTwice", with("1  1  2  5  4", "1  1  2  1  4"),
     "DATA_ERROR : cases.txt:5:10: panel 1 names node 1 twice: a panel runs around three or four "
     "different nodes (a fourth of 0 makes a triangle)"},
    {"FourthNodeRepeatingTheSecond", with("2  2  3  6  5", "2  2  3  6  3"),
     "DATA_ERROR : cases.txt:6:13: panel 2 names node 3 twice: a panel runs around three or four "
     "different nodes (a fourth of 0 makes a triangle)"},
    {"WordForAPanelNode", with("1  1  2  5  4", "1  1  2  5  D"),
     "DATA_ERROR : cases.txt:5:13: expected an integer (the fourth node of panel 1), found "
     "\"D\""},
    // A node left out is told at its panel's line, not taken from the next line.
    {"QuadrilateralWithoutItsFourthNode",
     with("1  1  2  5  4\n2  2  3  6  5", "1  1  2  5\n2  3  6  5  0"),
     "DATA_ERROR : cases.txt:5:10: the line ends before the fourth node of panel 1: a panel line "
     "gives the panel's number and four nodes, the fourth 0 for a triangle"},
    {"LastTriangleWithoutItsZero", with("3  5  6  9  0", "3  5  6  9  "),
     "DATA_ERROR : cases.txt:7:10: the line ends before the fourth node of panel 3: a panel line "
     "gives the panel's number and four nodes, the fourth 0 for a triangle"},
    {"PanelWithTwoNodes", with("2  2  3  6  5", "2  2  3"),
     "DATA_ERROR : cases.txt:6:7: the line ends before the third node of panel 2: a panel line "
     "gives the panel's number and four nodes, the fourth 0 for a triangle"},
    {"PanelNumberAlone", with("2  2  3  6  5", "2"),
     "DATA_ERROR : cases.txt:6:1: the line ends before the first node of panel 2: a panel line "
     "gives the panel's number and four nodes, the fourth 0 for a triangle"},
    {"PanelCountTooLarge", with(":Panels\n3\n", ":Panels\n4\n"),
     "DATA_ERROR : cases.txt:8:1: expected an integer (a panel number), found \":Load\": a "
     "section marker where a panel line was expected: is the count too large?"},
    {"MisspeltPanels", with(":Panels", ":Panel"),
     "DATA_ERROR : cases.txt:2:1: expected the marker \":Panels\" or \":Load cases\", found "
     "\":Panel\""},
    {"PanelsAfterTheLoadCases", ":Load cases\n1\nNo.\n1 Snow\n:Panels\n0\n:Case loads\n0\n",
     "DATA_ERROR : cases.txt:5:1: expected the marker \":Case loads\", found \":Panels\""},
    // Pressures.
    {"PressureOnAMissingPanel", with("2  3  1  0.6", "2  4  1  0.6"),
     "CONSTRAINT_ERROR : cases.txt:21:4: panel 4 outside 0..3"},
    {"PressureOnANegativePanel", with("2  3  1  0.6", "2  -1  1  0.6"),
     "CONSTRAINT_ERROR : cases.txt:21:4: panel -1 outside 0..3"},
    {"PressuresWithoutPanels", replaced({":Panels"}),
     "DATA_ERROR : cases.txt:14:4: a pressure of case 1 on panel 0, but the file has no panels: "
     "give them in a :Panels section before :Load cases"},
    {"PressuresWithAnEmptyPanelsSection", replaced({":Panels"}, "\n0\n"),
     "DATA_ERROR : cases.txt:16:4: a pressure of case 1 on panel 0, but the file has no panels: "
     "give them in a :Panels section before :Load cases"},
    {"PressureOnAPanelNoLineNames",
     with("2  3  1  0.6", "2  2  1  0.6", with("2  2  3  6  5", "1  2  3  6  5")),
     "DATA_ERROR : cases.txt:21:4: a pressure of case 2 on panel 2, which no line of the panels "
     "section names"},
    {"KindOutside", with("2  3  1  0.6", "2  3  4  0.6"),
     "CONSTRAINT_ERROR : cases.txt:21:7: kind 4 outside 1..3"},
    {"PressureOfAMissingCase", with("2  3  1  0.6", "3  3  1  0.6"),
     "CONSTRAINT_ERROR : cases.txt:21:1: load case 3 outside 1..2"},
    {"DecimalCommaInAPressure", with("2  3  1  0.6", "2  3  1  0,6"),
     "DATA_ERROR : cases.txt:21:10: expected a real (the value of a pressure of case 2), found "
     "\"0,6\""},
    {"PressuresAfterTheDisplacements", pressures_last(),
     "DATA_ERROR : cases.txt:25:1: expected the marker \":Combinations\", found \":Case "
     "pressures\""},
    // Temperatures.
    {"TemperatureOfAMissingMaterial", with("2  2  1.2E-5", "2  3  1.2E-5"),
     "CONSTRAINT_ERROR : cases.txt:25:4: material 3 outside 1..2"},
    {"WordForAChange", with("1.2E-5  -30", "1.2E-5  cold"),
     "DATA_ERROR : cases.txt:25:15: expected a real (the change of a temperature of case 2), "
     "found \"cold\""},
    {"RealForAMaterial", with("2  2  1.2E-5", "2  2.0  1.2E-5"),
     "DATA_ERROR : cases.txt:25:4: expected an integer (the material of a temperature of case "
     "2), found \"2.0\""},
    // Displacements.
    {"DisplacementOfAFreeDirection", with("2  13  3  -0.02", "2  13  1  -0.02"),
     "DATA_ERROR : cases.txt:29:8: a displacement of case 2 on node 13 in direction 1, which "
     "input.txt does not support: a case displacement moves a supported direction (give it in "
     "input.txt's supports)"},
    {"DisplacementOfAFreeNode", with("2  13  3  -0.02", "2  12  3  -0.02"),
     "DATA_ERROR : cases.txt:29:8: a displacement of case 2 on node 12 in direction 3, which "
     "input.txt does not support: a case displacement moves a supported direction (give it in "
     "input.txt's supports)"},
    {"DisplacementDirectionOutside", with("2  13  3  -0.02", "2  13  0  -0.02"),
     "CONSTRAINT_ERROR : cases.txt:29:8: direction 0 outside 1..3"},
    {"DisplacementOnAMissingNode", with("2  13  3  -0.02", "2  14  3  -0.02"),
     "CONSTRAINT_ERROR : cases.txt:29:4: node 14 outside 1..13"},
    {"DisplacementBeyondADouble", with("2  13  3  -0.02", "2  13  3  -1E999"),
     "DATA_ERROR : cases.txt:29:11: expected a real (the displacement of case 2), found "
     "\"-1E999\" (beyond the range of a double)"},
};

class CasesOptionalFault : public testing::TestWithParam<Fault> {};

TEST_P(CasesOptionalFault, EndsWithItsReport) {
    Cases cases;
    // The whole report is compared, so a change to a message's wording, its line or its column has
    // to be made in the table as well.
    EXPECT_EQ(read(cases, GetParam().text), GetParam().report);
}

// Names each test after its row, so a single fault can be picked with a test filter. GoogleTest
// refuses two rows of the same name.
INSTANTIATE_TEST_SUITE_P(CasesOptional, CasesOptionalFault, testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
