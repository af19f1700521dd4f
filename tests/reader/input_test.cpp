// The model file reader: well-formed files in their many layouts, and every way a file can be
// malformed, each ending with its error kind and a message pointing at line and column.
#include "reader/input.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/model.hpp"
#include "nlp/error.hpp"
#include "support/cable_example.hpp"
#include "support/model_text.hpp"

namespace {

using model::Model;

using support::example_with;
using support::expect_example;
using support::with_crlf;

// The tables below cut and edit this text while the program's static objects are being
// initialized, so the string it refers to must already hold its value by then. Line and column
// numbers in the expected reports count from this text: adding a line or a blank to the example
// shifts them.
const std::string& kExample = support::kCableExample;

// Reads text as the model file; returns "" or "NAME : message" of the failure.
std::string read(Model& model, const std::string& text) {
    // The result is empty on success, so ASSERT_EQ against "" prints the reader's whole message
    // when a file is unexpectedly refused. The model keeps what was read before a failure, which
    // NodeCountZeroSwallowsTheNextMarker relies on.
    return support::read_failure(model, text);
}

TEST(Input, ReadsTheExample) {
    Model model;
    // ASSERT rather than EXPECT: after a failed read the model is only partly filled, and
    // comparing it would bury the real message under follow-on failures.
    ASSERT_EQ(read(model, kExample), "");
    expect_example(model);
}

// Layouts that change nothing in the model read.
struct Layout {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    // A whole model file, not a fragment. It has to yield the same values as the example, since
    // the same comparison is run on it.
    std::string text;
};

// Most rows replace one passage of the example by another spelling of it. In SignsAndExponents,
// +16e+7 is 1.6E8, 1e-4 is 1.0E-4 and 1.0E-2 is 0.01, so the model is unchanged. LinesOutOfOrder
// holds because the number that begins a data line, not its position, picks the table entry. The
// line " :Materials? no" is passed over because a marker's colon must be the first character of
// its line. The text after the loads needs no line end, because it is not data.
const Layout kLayouts[] = {
    {"CrlfLineEnds", with_crlf(kExample)},
    {"CrCrLfLineEnds", with_crlf(kExample, "\r\r")},
    {"ParametersSpreadOverLines",
     example_with("0.9 20 1.0E-3 0 500 5\n", "0.9\n20\n\n1.0E-3 0\n  500\t5\n")},
    {"CommentsAndEmptyLinesBeforeMarkers",
     example_with(":Nodes\n", "\n  a note: not a marker\n\n; another\n:Nodes\n")},
    {"ColonAfterBlankIsNoMarker", example_with(":Materials\n", " :Materials? no\n:Materials\n")},
    {"TextAfterValues",
     example_with("1  0.0  0.0  0.0\n", "1  0.0  0.0  0.0   metres, first node\n")},
    {"EmptyLineAmongDataLines", example_with("2  10.0 0.0  0.0\n", "\n2  10.0\n\n 0.0  0.0\n")},
    {"LinesOutOfOrder", example_with("1  1  3  1\n2  3  2  1\n", "2  3  2  1\n1  1  3  1\n")},
    {"MarkerTitlesAndTabs", example_with(":Elements\n", ":Elements\t\tof the net\n")},
    {"SignsAndExponents", example_with("1  1.6E8  1.0E-4  0.01", "+1  +16e+7  1e-4  1.0E-2")},
    {"CountLineWithText", example_with(":Nodes\n3\n", ":Nodes\n3 nodes in all\n")},
    {"NoFinalLineEndAfterText", kExample + ":Extra marker without line end"},
};

// GoogleTest finds this overload through the namespace of its argument and prints the row by name
// when a test fails. Without it the message would show the raw bytes of the struct, so it must
// stay in the same namespace as the type.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class InputLayout : public testing::TestWithParam<Layout> {};

// Passing the reader is not enough: a layout that shifted a value into the wrong field could still
// be read without error, so the full model is compared as well.
TEST_P(InputLayout, ReadsLikeTheExample) {
    Model model;
    ASSERT_EQ(read(model, GetParam().text), "");
    expect_example(model);
}

// The lambda replaces GoogleTest's default index suffix by the row's name, so a failing layout is
// named directly and can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Input, InputLayout, testing::ValuesIn(kLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

// A material whose remark begins with the word "bar" pushes as well as pulls; every other
// remark, or none, leaves it a cable. The remark is kept as written, without its outer blanks.
struct Remark {
    const char* name;
    // Stands in for the material line up to and including its weight. The example's own LF still
    // follows, so a trailing \r here gives this one line a CR LF ending while the rest of the file
    // keeps LF.
    std::string line;
    bool bar;
    // The remark expected in the model; an empty string means that no remark may be stored at all.
    const char* remark;
};

// The first word decides, in any letter case, and it must be whole: "bar, the mast" counts because
// the comma ends the word, while "barrel" and "steel bar" do not. Blanks, tabs and CRs around the
// remark are dropped, but those inside it stay, as in "BAR  the mast". A remark made only of
// blanks counts as none. FarOut puts 70 more blanks before the word, so a remark may not be missed
// for starting far to the right.
const Remark kRemarks[] = {
    {"None", "1  1.6E8  1.0E-4  0.01", false, ""},
    {"Bar", "1  1.6E8  1.0E-4  0.01 bar", true, "bar"},
    {"BarThenWords", "1  1.6E8  1.0E-4  0.01\tBAR  the mast", true, "BAR  the mast"},
    {"BarAfterOtherWords", "1  1.6E8  1.0E-4  0.01  steel bar", false, "steel bar"},
    {"BarAndAComma", "1  1.6E8  1.0E-4  0.01  bar, the mast", true, "bar, the mast"},
    {"WordBeginningWithBar", "1  1.6E8  1.0E-4  0.01  barrel", false, "barrel"},
    {"CrlfAfterBar", "1  1.6E8  1.0E-4  0.01 bar\r", true, "bar"},
    {"BlanksAfterTheWords", "1  1.6E8  1.0E-4  0.01  edge cable 2x36 \t \r", false,
     "edge cable 2x36"},
    {"BlanksOnly", "1  1.6E8  1.0E-4  0.01 \t \r\r", false, ""},
    {"FarOut", "1  1.6E8  1.0E-4  0.01" + std::string(70, ' ') + "bar  far out", true,
     "bar  far out"},
};

void PrintTo(const Remark& remark, std::ostream* os) { *os << remark.name; }

class MaterialRemark : public testing::TestWithParam<Remark> {};

// The bar flag, the weight and the remark come from the same line, so the three are checked
// together: finding the remark must not disturb the number before it.
TEST_P(MaterialRemark, MarksABarOnlyByItsFirstWord) {
    Model model;
    ASSERT_EQ(read(model, example_with("1  1.6E8  1.0E-4  0.01", GetParam().line)), "");
    EXPECT_EQ(model.materials(1).bar, GetParam().bar);
    // The weight is the last number before the remark. With "0.01\tBAR" the tab has to end the
    // number, leaving 0.01 and not a malformed token.
    EXPECT_EQ(model.materials(1).weight, 0.01);
    // A file without a remark keeps no table of them.
    EXPECT_EQ(model.remarks.size(), *GetParam().remark == '\0' ? 0u : 1u);
    // The size check above does not stop the test when it fails, so this guard keeps an empty
    // table from being indexed.
    if (!model.remarks.empty()) {
        EXPECT_EQ(model.remarks[0], GetParam().remark);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, MaterialRemark, testing::ValuesIn(kRemarks),
                         [](const auto& test) { return std::string(test.param.name); });

// The first line that is not blank is the model's title when it is no marker; the sections read
// the same with or without one.
struct Title {
    const char* name;
    std::string text;
    // The expected title, without outer blanks or line end; empty when a marker is the first line
    // that is not blank.
    std::string title;
};

// The example without its title line. The title has 17 characters, so find gives 17 and the text
// is taken from position 18, where the marker of the run parameters begins.
const std::string kUntitled = kExample.substr(kExample.find('\n') + 1);

// Blank lines ahead of the title are skipped, and the title loses its outer blanks: "Cable net
// example " is stored without the last one. A byte-order mark is not part of the title. The row of
// 300 characters makes sure that a long title is stored whole, with no cut at some buffer size.
const Title kTitles[] = {
    {"FirstLine", kExample, "Cable net example"},
    {"CrlfLineEnds", with_crlf(kExample), "Cable net example"},
    {"AfterAByteOrderMark", "\xef\xbb\xbf" + kExample, "Cable net example"},
    {"MarkerOnTheFirstLine", kUntitled, ""},
    {"EmptyFirstLine", "\n" + kUntitled, ""},
    {"BlankFirstLine", " \t\r\n\nCable net example \n" + kUntitled, "Cable net example"},
    {"LongLineWhole", std::string(300, 'x') + "\n" + kUntitled, std::string(300, 'x')},
};

void PrintTo(const Title& title, std::ostream* os) { *os << title.name; }

class InputTitle : public testing::TestWithParam<Title> {};

TEST_P(InputTitle, IsTheFirstTextUnlessAMarker) {
    Model model;
    ASSERT_EQ(read(model, GetParam().text), "");
    EXPECT_EQ(model.title, GetParam().title);
    // A first line wrongly taken as title or as marker would shift the sections after it, so the
    // rest of the model is compared too.
    expect_example(model);
}

INSTANTIATE_TEST_SUITE_P(Input, InputTitle, testing::ValuesIn(kTitles),
                         [](const auto& test) { return std::string(test.param.name); });

// Zero and negative factors are accepted and replaced rather than reported as errors.
TEST(Input, ToleranceFactorNotAboveZeroBecomesDefault) {
    for (const char* given : {"0", "-1", "0.0"}) {
        Model model;
        ASSERT_EQ(read(model, example_with("1.0E-3", given)), "");
        EXPECT_EQ(model.tolerance_factor, 0.001) << given;
    }
    // The example's own factor, 1.0E-3, equals the default of 0.001. Only a different positive
    // value shows that a given factor is really kept: a reader that stored the default every time
    // would pass the loop above.
    Model model;
    ASSERT_EQ(read(model, example_with("1.0E-3", "2.5E-2")), "");
    EXPECT_EQ(model.tolerance_factor, 2.5E-2);
}

// A later line for the same node and direction replaces the earlier one and does not add to it.
// The prescribed displacement ends as 0.5, not 0.75, and the force as -4.0, not -5.5.
TEST(Input, RepeatedSupportAndLoadLinesKeepTheLast) {
    Model model;
    // The count is the number of lines, not of distinct supports: the six lines of the example
    // stay and two are put before them, so it becomes 8 although both new lines name node 3,
    // direction 2.
    const std::string text =
        example_with(":Supports\n6\nNode  Direction  Displacement\n",
                     ":Supports\n8\nNode  Direction  Displacement\n3 2 0.25\n3 2 0.5\n");
    // Everything from the loads marker on is cut off and a new section appended. Its count of 3
    // again includes the repeated line, and the line for direction 1 stands between the two for
    // direction 3, so the replacement does not depend on their being neighbours.
    const std::string with_loads = text.substr(0, text.find(":Loads")) +
                                   ":Loads\n3\nNode Dir Force\n3 3 -1.5\n3 1 2\n3 3 -4.0\n";
    ASSERT_EQ(read(model, with_loads), "");
    EXPECT_TRUE(model.supported(3, 2));
    EXPECT_EQ(model.prescribed(3, 2), 0.5);
    // Direction 1 of node 3 has no line, so it must stay free: a support on one direction may not
    // spill over to another.
    EXPECT_FALSE(model.supported(3, 1));
    EXPECT_EQ(model.load(3, 3), -4.0);
    EXPECT_EQ(model.load(3, 1), 2.0);
}

// With a count of 0 or less the next line is already the following marker. Were a header skipped
// here, ":Supports" or ":Loads" would be lost and the next section not found. The node, material
// and element sections behave differently and skip a header even after 0.
TEST(Input, EmptyStateSupportAndLoadSectionsConsumeNoHeader) {
    Model model;
    const std::string text = example_with(
        ":States\n1\nNo.  State  Cut\n2  1  0.05   shortened by 0.05\n:Supports\n6\n"
        "Node  Direction  Displacement\n1 1 0.0\n1 2 0.0\n1 3 0.0\n2 1 0.0\n2 2 0.0\n"
        "2 3 0.0\n",
        ":States\n0\n:Supports\n-2\n");
    ASSERT_EQ(read(model, text), "");
    // Element 2 has state 1 in the example; with no state lines it falls back to 0.
    EXPECT_EQ(model.elements(2).state, 0);
    EXPECT_FALSE(model.supported(1, 1));
    // The load table is made for the 3 nodes even when the file holds no load line, so later code
    // can look up a load without asking whether the section was empty. Its size is compared only
    // once it is known to exist.
    ASSERT_TRUE(model.load.created());
    EXPECT_EQ(model.load.rows(), 3);
}

// The reader stores these numbers as they stand, here node 99 in a model of 3 nodes and material 7
// in one of a single material. Code that uses them as indexes must have them checked first, as
// reader::References does with its require functions.
TEST(Input, ElementNodesAndMaterialsAreNotCheckedByTheReader) {
    Model model;
    ASSERT_EQ(read(model, example_with("2  3  2  1\n", "2  3  99  7\n")), "");
    EXPECT_EQ(model.elements(2).end_nodes(2), 99);
    EXPECT_EQ(model.elements(2).material, 7);
}

// Traced through the example: ":Materials" is skipped as a header and its lines pass as comments,
// up to ":Elements". The lines "1  1  3  1" and "2  3  2  1" then serve as materials, because both
// kinds of line hold four numbers. The first failure comes in the states section, whose count of 1
// is taken for the element count.
TEST(Input, NodeCountZeroSwallowsTheNextMarker) {
    // The header line after a count of 0 is the materials marker: the materials are then read
    // from the elements section and the elements from the states section, whose line for
    // element 2 lies outside a table of one element.
    Model model;
    const std::string text = example_with(
        "3\nNo.  X  Y  Z\n1  0.0  0.0  0.0\n2  10.0 0.0  0.0\n3  5.0  0.0  -1.0\n", "0\n");
    EXPECT_EQ(read(model, text), "CONSTRAINT_ERROR : input.txt:18:1: element 2 outside 1..1");
    EXPECT_EQ(model.node_count, 0);
    // The two element lines were read as materials before the failure, and the model still holds
    // that table.
    EXPECT_EQ(model.materials.length(), 2);  // the element count
}

// Malformed files: the whole report line, so that kind, place and wording are pinned.
struct Fault {
    const char* name;
    // A whole model file again. Where a passage is replaced, the fault is the first thing wrong in
    // the file, since reading ends at the first failure.
    std::string text;
    // The error's name, then file, line and column, both counted from 1, then the wording.
    // END_ERROR is a file that stops too early, DATA_ERROR text that is not the expected number or
    // marker, and CONSTRAINT_ERROR a well-formed number outside its range. An empty report means
    // that the file must be read without error.
    std::string report;
};

// Some rows pin the order of the checks. A state line is checked as it is read, so "5  x" reports
// element 5 before the x is looked at. A support line is read whole first, then its direction is
// checked, then its node: "9 9 zero" reports the word and "9 0 0.0" the direction, though node 9
// is wrong as well. HugeNodeCountAgainstShortFile must end with the report of the missing line,
// not with a failed attempt to make room for 2000000000 nodes.
const Fault kFaults[] = {
    {"EmptyFile", "",
     "END_ERROR : input.txt:1:1: the file ends before the run parameters section (a line "
     "starting with ':')"},
    {"NoFinalLineEnd", kExample.substr(0, kExample.size() - 1),
     "END_ERROR : input.txt:33:2: the file ends right after the load count; the line needs a "
     "line end"},
    {"FileEndsInsideNodeLine", kExample.substr(0, kExample.find("3  5.0")) + "3  5.0\n",
     "END_ERROR : input.txt:10:1: the file ends where the Y coordinate of node 3 (a real) was "
     "expected"},
    {"FileEndsAfterCountWithoutHeader", kExample.substr(0, kExample.find("No.  Modulus")),
     "END_ERROR : input.txt:12:1: the file ends where the header line of the materials section "
     "was expected"},
    {"WordForInteger", example_with("1  1  3  1\n", "x2  1  3  1\n"),
     "DATA_ERROR : input.txt:17:1: expected an integer (an element number), found \"x2\""},
    {"CommentAmongDataLines", example_with("2  10.0", "second node\n2  10.0"),
     "DATA_ERROR : input.txt:8:1: expected an integer (a node number), found \"second\""},
    {"PointWithoutLeadingDigits", example_with("5.0  0.0  -1.0", ".5  0.0  -1.0"),
     "DATA_ERROR : input.txt:9:4: expected a real (the X coordinate of node 3), found \".5\""},
    {"PointWithoutDigits", example_with("5.0  0.0  -1.0", "5.  0.0  -1.0"),
     "DATA_ERROR : input.txt:9:4: expected a real (the X coordinate of node 3), found \"5.\" "
     "(digits must follow the point)"},
    {"ExponentWithoutDigits", example_with("1.6E8", "1.6E+"),
     "DATA_ERROR : input.txt:13:4: expected a real (the modulus of material 1), found \"1.6E+\" "
     "(digits must follow the exponent mark)"},
    {"CommaIsNoSeparator", example_with("0.0  -1.0", "0.0,-1.0"),
     "DATA_ERROR : input.txt:9:9: expected a real (the Y coordinate of node 3), found "
     "\"0.0,-1.0\""},
    {"RealForInteger", example_with("0.9 20 ", "0.9 20.5 "),
     "DATA_ERROR : input.txt:3:5: expected an integer (the line search limit), found \"20.5\""},
    {"RealBeyondDouble", example_with("1  1.6E8", "1  1.6E999"),
     "DATA_ERROR : input.txt:13:4: expected a real (the modulus of material 1), found \"1.6E999\" "
     "(beyond the range of a double)"},
    {"SignAlone", example_with("500 5", "500 - 5"),
     "DATA_ERROR : input.txt:3:21: expected an integer (the memory size), found \"-\""},
    {"LoneCarriageReturn", example_with("0.9 20 1.0E-3 0 500 5\n", "0.9 20 1.0E-3 0 500\r5\n"),
     "DATA_ERROR : input.txt:3:17: expected an integer (the iteration limit), found \"500\\x0d5\" "
     "(the file holds a CR without LF, which ends no line here: save it with CR LF or LF line "
     "ends)"},
    {"IntegerOverflow", example_with(":Nodes\n3\n", ":Nodes\n2147483648\n"),
     "CONSTRAINT_ERROR : input.txt:5:1: integer 2147483648 outside -2147483648..2147483647 "
     "(the node count)"},
    // A number of a million digits is cut in the message as any long token is.
    {"LongInteger", example_with(":Nodes\n3\n", ":Nodes\n" + std::string(1000000, '7') + "\n"),
     "CONSTRAINT_ERROR : input.txt:5:1: integer 777777777777777777777777... outside "
     "-2147483648..2147483647 (the node count)"},
    {"NodeOutsideTable", example_with("3  5.0", "4  5.0"),
     "CONSTRAINT_ERROR : input.txt:9:1: node 4 outside 1..3"},
    {"MaterialOutsideTable", example_with("1  1.6E8", "0  1.6E8"),
     "CONSTRAINT_ERROR : input.txt:13:1: material 0 outside 1..1"},
    {"ElementOutsideTable", example_with("2  3  2  1\n", "3  3  2  1\n"),
     "CONSTRAINT_ERROR : input.txt:18:1: element 3 outside 1..2"},
    {"StateElementCheckedBeforeState", example_with("2  1  0.05", "5  x  0.05"),
     "CONSTRAINT_ERROR : input.txt:22:1: element 5 outside 1..2"},
    {"StateOutsideRange", example_with("2  1  0.05", "2  3  x"),
     "CONSTRAINT_ERROR : input.txt:22:4: state 3 outside 0..2"},
    {"SupportDirectionOutsideRange", example_with("2 3 0.0", "3 4 0.0"),
     "CONSTRAINT_ERROR : input.txt:31:3: direction 4 outside 1..3"},
    {"SupportDirectionCheckedBeforeNode", example_with("2 3 0.0", "9 0 0.0"),
     "CONSTRAINT_ERROR : input.txt:31:3: direction 0 outside 1..3"},
    {"SupportValueReadBeforeChecks", example_with("2 3 0.0", "9 9 zero"),
     "DATA_ERROR : input.txt:31:5: expected a real (a prescribed displacement), found \"zero\""},
    {"SupportNodeOutsideTable", example_with("2 3 0.0", "4 3 0.0"),
     "CONSTRAINT_ERROR : input.txt:31:1: node 4 outside 1..3"},
    {"LoadNodeOutsideTable", example_with(":Loads\n0\n", ":Loads\n1\nNode Dir Force\n-1 3 5.0\n"),
     "CONSTRAINT_ERROR : input.txt:35:1: node -1 outside 1..3"},
    {"HugeNodeCountAgainstShortFile", ":\n1 2 3 4 5 6\n:\n2000000000\nheader\n",
     "END_ERROR : input.txt:6:1: the file ends where a node number (an integer) was expected: is "
     "the count too large?"},
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// One fixture serves the three tables kFaults, kGlued and kHints. Each is instantiated under its
// own prefix, which keeps the test names apart and lets one table be run alone.
class InputFault : public testing::TestWithParam<Fault> {};

TEST_P(InputFault, EndsWithItsReport) {
    Model model;
    // The report is compared whole, so any change of wording, column or error kind in the reader
    // shows up here and has to be made in the tables too.
    EXPECT_EQ(read(model, GetParam().text), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Input, InputFault, testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

// The loads section of the example with one line.
std::string with_load(const std::string& line) {
    return example_with(":Loads\n0\n", ":Loads\n1\nNode Dir Force\n" + line);
}

// A number ends at a blank, a tab, a line end or the end of the file. Glued to anything else it
// is malformed, quoted whole, whether it ends its line (where the rest of the line used to be
// dropped, leaving the number cut short) or stands in mid-line.
const Fault kGlued[] = {
    {"DecimalCommaEndingALine", with_load("3 3 -0,5\n"),
     "DATA_ERROR : input.txt:35:5: expected a real (a force), found \"-0,5\""},
    {"DecimalCommaInMidLine", example_with("3  5.0  0.0", "3  5,0  0.0"),
     "DATA_ERROR : input.txt:9:4: expected a real (the X coordinate of node 3), found \"5,0\""},
    {"DecimalCommaInTheWeight", example_with("1.0E-4  0.01", "1.0E-4  0,01"),
     "DATA_ERROR : input.txt:13:19: expected a real (the weight of material 1), found \"0,01\""},
    {"DecimalCommaInTheArea", example_with("1.0E-4  0.01", "1,0E-4  0.01"),
     "DATA_ERROR : input.txt:13:11: expected a real (the area of material 1), found \"1,0E-4\""},
    {"DecimalCommaInTheCut", example_with("2  1  0.05   shortened by 0.05\n", "2  1  0,005\n"),
     "DATA_ERROR : input.txt:22:7: expected a real (the cut of element 2), found \"0,005\""},
    {"DecimalCommaInTheState", example_with("2  1  0.05", "2  1,0  0.05"),
     "DATA_ERROR : input.txt:22:4: expected an integer (the state of element 2), found \"1,0\""},
    {"LetterOEndingALine", example_with("0.0  -1.0", "0.0  -1O.0"),
     "DATA_ERROR : input.txt:9:14: expected a real (the Z coordinate of node 3), found \"-1O.0\""},
    {"LetterOInMidLine", example_with("3  5.0  0.0", "3  1O.0  0.0"),
     "DATA_ERROR : input.txt:9:4: expected a real (the X coordinate of node 3), found \"1O.0\""},
    {"TwoPointsEndingALine", example_with("1.0E-4  0.01", "1.0E-4  1.5.3"),
     "DATA_ERROR : input.txt:13:19: expected a real (the weight of material 1), found \"1.5.3\""},
    {"TwoPointsInMidLine", example_with("1  1.6E8", "1  1.5.3"),
     "DATA_ERROR : input.txt:13:4: expected a real (the modulus of material 1), found \"1.5.3\""},
    {"ExponentLetterDEndingALine", example_with("500 5\n", "500 1d3\n"),
     "DATA_ERROR : input.txt:3:21: expected an integer (the memory size), found \"1d3\""},
    {"ExponentLetterDInMidLine", example_with("1.0E-3", "1d3"),
     "DATA_ERROR : input.txt:3:8: expected a real (the tolerance factor), found \"1d3\""},
    {"HexEndingALine", example_with("2  3  2  1\n", "2  3  2  0x10\n"),
     "DATA_ERROR : input.txt:18:10: expected an integer (the material of element 2), found "
     "\"0x10\""},
    {"HexInMidLine", example_with("2  3  2  1\n", "2  0x10  2  1\n"),
     "DATA_ERROR : input.txt:18:4: expected an integer (end node 1 of element 2), found \"0x10\""},
    {"RealEndingACountLine", example_with(":Nodes\n3\n", ":Nodes\n3.0\n"),
     "DATA_ERROR : input.txt:5:1: expected an integer (the node count), found \"3.0\""},
    // Read as X 5.0, Y -1.0 and Z 0.0 when only the digits counted.
    {"SignGluedInMidLine", example_with("3  5.0  0.0  -1.0", "3  5.0-1.0  0.0  -1.0"),
     "DATA_ERROR : input.txt:9:4: expected a real (the X coordinate of node 3), found "
     "\"5.0-1.0\""},
    {"LongGluedToken", example_with("0.0  -1.0", "0.0  -1.0" + std::string(100000, 'x')),
     "DATA_ERROR : input.txt:9:14: expected a real (the Z coordinate of node 3), found "
     "\"-1.0xxxxxxxxxxxxxxxxxxxx...\""},
    // Still read: text after a blank, a tab, a line end, the end of the file.
    {"ValueThenBlankAndRemark", with_load("3 3 -0.5 kN, snow\n"), ""},
    {"ValueThenTabAndRemark", example_with("0.01\n", "0.01\tkN/m\n"), ""},
    {"ValueThenRemarkWithoutFinalLineEnd", with_load("3 3 -0.5 kN"), ""},
    {"ValueThenCrAtEndOfFile", kExample.substr(0, kExample.size() - 1) + "\r", ""},
    // The number itself is sound; the line still needs its line end.
    {"ValueAtEndOfFile", with_load("3 3 -0.5"),
     "END_ERROR : input.txt:35:9: the file ends right after a force; the line needs a line end"},
};

// Rows with an empty report are the counterpart to the failures: they show which characters may
// follow a number. A CR as the last character of the file is enough to end the count line, while
// the same file with nothing after the count is refused in kFaults.
INSTANTIATE_TEST_SUITE_P(Glued, InputFault, testing::ValuesIn(kGlued),
                         [](const auto& test) { return std::string(test.param.name); });

// kExample with every LF replaced by a CR.
std::string with_lone_cr(const std::string& text) {
    std::string result = text;
    // One character replaces one, so the text keeps its length. The reports for such files rely on
    // this: the whole file is a single line and its end lies at column size + 1.
    for (char& c : result)
        if (c == '\n') c = '\r';
    return result;
}

// Added to the expected reports below, hence the leading blank. The LoneCarriageReturn row of
// kFaults spells out the same words, so a new wording must be entered in both places. This string
// and the three after it have to stand above kHints, because statics in one file are initialized
// from top to bottom.
const std::string kLoneCrHint =
    " (the file holds a CR without LF, which ends no line here: save it with CR LF or LF line "
    "ends)";
const std::string kMarkFirst = "\xef\xbb\xbf" + kExample.substr(kExample.find(':'));
const std::string kWithoutLoads = kExample.substr(0, kExample.find(":Loads"));
// Without any LF the whole file is the line of the first marker, so nothing is left to read as
// parameters and the end is reported where the first of them was due.
const std::string kLoneCrMarkerFirst = with_lone_cr(kExample.substr(kExample.find(':')));

// Where the reader can tell what most likely went wrong, the message says so after its own text.
const Fault kHints[] = {
    {"NodeLinesWithoutHeader", example_with(":Nodes\n3\nNo.  X  Y  Z\n", ":Nodes\n3\n"),
     "DATA_ERROR : input.txt:9:1: expected an integer (a node number), found \":Materials\": a "
     "section marker where a node line was expected: is the header line missing?"},
    {"NodeCountTooLarge", example_with(":Nodes\n3\n", ":Nodes\n4\n"),
     "DATA_ERROR : input.txt:10:1: expected an integer (a node number), found \":Materials\": a "
     "section marker where a node line was expected: is the count too large?"},
    {"MaterialLinesWithoutHeader", example_with("1\nNo.  Modulus  Area  Weight\n", "1\n"),
     "DATA_ERROR : input.txt:13:1: expected an integer (a material number), found "
     "\":Elements\": a section marker where a material line was expected: is the header line "
     "missing?"},
    {"ElementCountTooLarge", example_with(":Elements\n2\n", ":Elements\n3\n"),
     "DATA_ERROR : input.txt:19:1: expected an integer (an element number), found \":States\": "
     "a section marker where an element line was expected: is the count too large?"},
    {"StateLinesWithoutHeader", example_with("1\nNo.  State  Cut\n", "1\n"),
     "DATA_ERROR : input.txt:22:1: expected an integer (an element number), found "
     "\":Supports\": a section marker where a state line was expected: is the header line "
     "missing?"},
    {"SupportCountTooLarge", example_with(":Supports\n6\n", ":Supports\n7\n"),
     "DATA_ERROR : input.txt:32:1: expected an integer (a node number), found \":Loads\": a "
     "section marker where a support line was expected: is the count too large?"},
    // The last section has no marker after it: the file ends instead.
    {"LoadLinesWithoutHeader", kWithoutLoads + ":Loads\n1\n3 3 -1\n",
     "END_ERROR : input.txt:35:1: the file ends where a node number (an integer) was expected: is "
     "the header line missing?"},
    {"LoadCountTooLarge", kWithoutLoads + ":Loads\n2\nNode Dir Force\n3 3 -1\n:End\n",
     "DATA_ERROR : input.txt:36:1: expected an integer (a node number), found \":End\": a "
     "section marker where a load line was expected: is the count too large?"},
    // The marker of line 1 is lost, so the nodes marker opens the run parameters.
    {"ByteOrderMarkBeforeAMarker", kMarkFirst,
     "DATA_ERROR : input.txt:5:1: expected an integer (the line search limit), found \"No.\" "
     "(the file starts with a byte-order mark, which hides the marker on line 1: save the file "
     "without it)"},
    {"ByteOrderMarkBeforeATitle", "\xef\xbb\xbf" + kExample, ""},
    // One line as far as the reader can tell.
    {"LoneCrAfterATitle", with_lone_cr(kExample),
     "END_ERROR : input.txt:1:" + std::to_string(kExample.size() + 1) +
         ": the file ends before the run parameters section (a line starting with ':')" +
         kLoneCrHint},
    {"LoneCrAfterAMarker", kLoneCrMarkerFirst,
     "END_ERROR : input.txt:1:" + std::to_string(kLoneCrMarkerFirst.size() + 1) +
         ": the file ends where the curvature factor (a real) was expected" + kLoneCrHint},
};

INSTANTIATE_TEST_SUITE_P(Hints, InputFault, testing::ValuesIn(kHints),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
