// The cases file reader: the file of load cases and combinations in its layouts, its titles,
// repeated numbers, a file without combinations, and every way it can be malformed, each ending
// with its error kind and a message pointing at line and column.
#include "reader/cases.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "nlp/error.hpp"
#include "support/cable_example.hpp"
#include "support/cases_text.hpp"
#include "support/scratch.hpp"

namespace {

using model::Cases;
using support::with_crlf;

// Line numbers on the right are those the tests expect.
const std::string kExample =
    "Load cases of the saddle roof\n"      // 1
    ":Load cases\n"                        // 2
    "2\n"                                  // 3
    "No.  Title (the rest of the line)\n"  // 4
    "1  Snow, full\n"                      // 5
    "2  Wind suction\n"                    // 6
    ":Case loads\n"                        // 7
    "3\n"                                  // 8
    "Case  Node  Direction  Force\n"       // 9
    "1  12  3  -0.5\n"                     // 10
    "1  13  3  -0.5\n"                     // 11
    "2  12  3  0.8\n"                      // 12
    ":Combinations\n"                      // 13
    "2\n"                                  // 14
    "No.  Title (the rest of the line)\n"  // 15
    "1  Snow alone\n"                      // 16
    "2  Wind and half the snow\n"          // 17
    ":Combination factors\n"               // 18
    "3\n"                                  // 19
    "Combination  Case  Factor\n"          // 20
    "1  1  1.0\n"                          // 21
    "2  2  1.0\n"                          // 22
    "2  1  0.5\n";                         // 23

// A prestress section of one line, to stand before the factors' marker (kFactors).
const std::string kPrestress = ":Combination prestress\n1\nCombination  Material  Factor\n";
const std::string kFactors = ":Combination factors\n";

// The example up to the combinations: a file that leaves them out.
const std::string kWithoutCombinations = kExample.substr(0, kExample.find(":Combinations"));

// The example with the first occurrence of from replaced by to.
std::string with(const std::string& from, const std::string& to) {
    std::string text = kExample;
    const auto at = text.find(from);
    // Without this check a mistyped from would leave the example as it is, and a layout row would
    // pass without trying its variation. The tables below call this during static initialization,
    // where the throw ends the program before a test runs; inside a test body it fails that test.
    if (at == std::string::npos) throw std::logic_error("not in the example: " + from);
    return text.replace(at, from.size(), to);
}

// Gives an empty string when the text was read, otherwise the report, such as "CONSTRAINT_ERROR :
// cases.txt:6:1: load case 3 outside 1..2". The numbers are checked against a network that
// support::read_cases brings along; the fault reports show its ranges, nodes 1..13 and materials
// 0..2. lines receives the places of the sections.
std::string read(Cases& cases, const std::string& text, reader::CasesLines& lines) {
    return support::read_cases(cases, text, lines);
}

// For the tests that compare only what was read, or only the report, and not where the sections
// stand.
std::string read(Cases& cases, const std::string& text) { return support::read_cases(cases, text); }

// What the example holds, its lines apart (which layouts move).
void expect_example(const Cases& cases) {
    EXPECT_EQ(cases.title, "Load cases of the saddle roof");
    // The size is asserted before the elements are indexed, so a short vector ends this function
    // instead of being read past its end. An ASSERT returns from this helper alone: the calling
    // test goes on with its next statement.
    ASSERT_EQ(cases.load_cases.size(), 2u);
    EXPECT_EQ(cases.load_cases[0].title, "Snow, full");
    EXPECT_EQ(cases.load_cases[1].title, "Wind suction");
    ASSERT_EQ(cases.loads.size(), 3u);
    const model::CaseLoad& last = cases.loads[2];
    EXPECT_EQ(last.load_case, 2);
    EXPECT_EQ(last.node, 12);
    EXPECT_EQ(last.direction, 3);
    // Compared exactly, not within a tolerance: 0.8 has no exact double, so the reader has to
    // round the text to the same double as the compiler rounds this literal.
    EXPECT_EQ(last.force, 0.8);
    EXPECT_EQ(cases.loads[1].node, 13);
    EXPECT_EQ(cases.loads[1].force, -0.5);
    ASSERT_EQ(cases.combinations.size(), 2u);
    EXPECT_EQ(cases.combinations[0].title, "Snow alone");
    EXPECT_EQ(cases.combinations[1].title, "Wind and half the snow");
    ASSERT_EQ(cases.factors.size(), 3u);
    // The last factor line, "2  1  0.5", has three different values, so a reader that swapped the
    // combination and the load case would be noticed here.
    const model::CombinationFactor& half = cases.factors[2];
    EXPECT_EQ(half.combination, 2);
    EXPECT_EQ(half.load_case, 1);
    EXPECT_EQ(half.factor, 0.5);
    EXPECT_EQ(cases.factors[1].load_case, 2);
}

TEST(Cases, ReadsTheExample) {
    Cases cases;
    reader::CasesLines lines;
    // The assertion compares with the empty report, so a failed read prints the reader's own
    // message and ends the test before half-filled cases are inspected.
    ASSERT_EQ(read(cases, kExample, lines), "");
    expect_example(cases);
    // The vectors are indexed from 0 and the load cases numbered from 1, so load case 1 is element
    // 0. The line kept with an element is the one its number stands on, 5 for "1  Snow, full".
    EXPECT_EQ(cases.load_cases[0].line, 5);
    EXPECT_EQ(cases.load_cases[1].line, 6);
    EXPECT_EQ(cases.loads[2].line, 12);
    EXPECT_EQ(cases.combinations[1].line, 17);
    EXPECT_EQ(cases.factors[2].line, 23);
    EXPECT_EQ(lines.load_cases.marker, 2);
    EXPECT_EQ(lines.load_cases.count, 3);
    EXPECT_EQ(lines.load_cases.size, 2);
    EXPECT_EQ(lines.load_cases.header, 4);
    EXPECT_EQ(lines.loads.marker, 7);
    EXPECT_EQ(lines.combinations.count, 14);
    EXPECT_EQ(lines.factors.header, 20);
    EXPECT_TRUE(lines.load_cases.repeats.empty());
}

// Load case 0, the permanent loads and the self-weight, takes a factor as any case does; the
// prestress of a combination stands between the combinations and their factors.
TEST(Cases, ReadsPermanentFactorsAndPrestress) {
    Cases cases;
    reader::CasesLines lines;
    const std::string text = kExample.substr(0, kExample.find(kFactors)) +
                             ":combination   PRESTRESS\n"                      // 18
                             "2\n"                                             // 19
                             "Combination  Material  Factor\n"                 // 20
                             "1  0  1.1\n"                                     // 21
                             "2  2  0.9   the lower tolerance\n"               // 22
                             ":Combination factors\n"                          // 23
                             "4\n"                                             // 24
                             "Combination  Case  Factor\n"                     // 25
                             "1  1  1.0\n2  2  1.0\n2  1  0.5\n1  0  1.35\n";  // 26-29
    ASSERT_EQ(read(cases, text, lines), "");
    ASSERT_EQ(cases.prestress.size(), 2u);
    EXPECT_EQ(cases.prestress[0].combination, 1);
    // 0 is a permitted material here: the range in the fault reports is 0..2, whereas a
    // combination has to lie in 1..2.
    EXPECT_EQ(cases.prestress[0].material, 0);
    EXPECT_EQ(cases.prestress[0].factor, 1.1);
    EXPECT_EQ(cases.prestress[1].material, 2);
    EXPECT_EQ(cases.prestress[1].factor, 0.9);
    EXPECT_EQ(cases.prestress[1].line, 22);
    EXPECT_EQ(lines.prestress.marker, 18);
    EXPECT_EQ(lines.factors.marker, 23);
    ASSERT_EQ(cases.factors.size(), 4u);
    EXPECT_EQ(cases.factors[3].load_case, 0);
    EXPECT_EQ(cases.factors[3].factor, 1.35);
    // Runs follow the combinations' numbers, not the order of the factor lines: "1  0  1.35" is
    // the last line, after those of combination 2, and still belongs to runs[0].
    const std::vector<model::Run> runs = model::runs(cases);
    // permanent points to the factor of load case 0 in a run and is null when the run has none. It
    // is asserted here because the next line dereferences it; combination 2 names only cases 2 and
    // 1, hence the null for runs[1].
    ASSERT_NE(model::permanent(runs[0]), nullptr);
    EXPECT_EQ(model::permanent(runs[0])->factor, 1.35);
    EXPECT_EQ(model::permanent(runs[1]), nullptr);
}

// Layouts that change nothing in what is read.
struct Layout {
    // Becomes the last part of the test's name, so it has to be unique in its table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Layout. Without it a failure would show the raw bytes of the struct instead of the row's name.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

const Layout kLayouts[] = {
    {"CrlfLineEnds", with_crlf(kExample)},
    {"CrCrLfLineEnds", with_crlf(kExample, "\r\r")},
    {"MarkersInAnyCaseAndSpacing", with(":Case loads\n", ":  CASE \t loads  \n")},
    {"MarkerInLowerCase", with(":Combination factors\n", ":combination factors\n")},
    {"CommentsBetweenSections",
     with(":Case loads\n", "\n; wind from the west\n  :not a marker\n\n:Case loads\n")},
    {"TextAfterValues", with("1  12  3  -0.5\n", "1  12  3  -0.5   kN, snow on the ridge\n")},
    {"ValuesSpreadOverLines", with("1  12  3  -0.5\n", "1  12\n  3\t-0.5\n")},
    {"LinesOutOfOrder",
     with("1  Snow, full\n2  Wind suction\n", "2  Wind suction\n1  Snow, full\n")},
    {"TextAfterTheLastSection", kExample + "\n:Notes\nfree text, not read\n"},
    {"ByteOrderMarkBeforeTheTitle", "\xef\xbb\xbf" + kExample},
};

class CasesLayout : public testing::TestWithParam<Layout> {};

// Only the contents are compared: rows such as ValuesSpreadOverLines and CommentsBetweenSections
// shift the lines behind them, so the line numbers of the example no longer hold.
TEST_P(CasesLayout, ReadsLikeTheExample) {
    Cases cases;
    ASSERT_EQ(read(cases, GetParam().text), "");
    expect_example(cases);
}

// The lambda takes the row's name in place of the running index GoogleTest would use, giving names
// like Cases/CasesLayout.ReadsLikeTheExample/CrlfLineEnds, which can be filtered for and stay the
// same when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Cases, CasesLayout, testing::ValuesIn(kLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

// A title is the rest of its line after the number, outer blanks and tabs trimmed; the file's
// own title is the model file's.
struct Title {
    const char* name;
    std::string line;  // of load case 1
    std::string title;
};

// Prints the name alone; the line of LongestTrimmed by itself holds more than 60000 characters.
void PrintTo(const Title& title, std::ostream* os) { *os << title.name; }

// The limit counts the characters left after trimming: 60000 of them with blanks on both sides are
// accepted here, while 60001 end in the TitleTooLong fault.
const Title kTitles[] = {
    {"Words", "1  Snow, full\n", "Snow, full"},
    {"InnerBlanksKept", "1  Snow,   full\n", "Snow,   full"},
    {"TabsAndBlanksTrimmed", "1\t Snow \t\n", "Snow"},
    {"CrLfTrimmed", "1  Snow\r\n", "Snow"},
    {"Empty", "1\n", ""},
    {"OnlyBlanks", "1   \t\n", ""},
    {"NumbersAreText", "1  0.5 x snow 2\n", "0.5 x snow 2"},
    // The blanks around it are no part of it.
    {"LongestTrimmed", "1  " + std::string(model::longest_title, 'x') + "  \n",
     std::string(model::longest_title, 'x')},
};

class CasesTitle : public testing::TestWithParam<Title> {};

TEST_P(CasesTitle, IsTheRestOfItsLine) {
    Cases cases;
    ASSERT_EQ(read(cases, with("1  Snow, full\n", GetParam().line)), "");
    EXPECT_EQ(cases.load_cases[0].title, GetParam().title);
    // Shows that the reader went on at the right line. After "1\n" it must leave the title empty
    // and not take "2  Wind suction" as the title of load case 1.
    EXPECT_EQ(cases.load_cases[1].title, "Wind suction");
}

INSTANTIATE_TEST_SUITE_P(Cases, CasesTitle, testing::ValuesIn(kTitles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Cases, AFileWithoutATitleLineHasNone) {
    Cases cases;
    ASSERT_EQ(read(cases, kExample.substr(kExample.find(':'))), "");
    EXPECT_EQ(cases.title, "");
    EXPECT_EQ(cases.load_cases[0].line, 4);
}

// A later line for a load case or a combination replaces the earlier one, as in the model file;
// a number no line names keeps an empty title and line 0. Case loads and factors stay as
// written, in the order of the file.
TEST(Cases, RepeatedNumbersKeepTheLastLine) {
    Cases cases;
    reader::CasesLines lines;
    ASSERT_EQ(read(cases, with("2  Wind suction\n", "1  Snow, drifted\n"), lines), "");
    EXPECT_EQ(cases.load_cases[0].title, "Snow, drifted");
    EXPECT_EQ(cases.load_cases[0].line, 6);
    EXPECT_EQ(cases.load_cases[1].title, "");
    EXPECT_EQ(cases.load_cases[1].line, 0);
    ASSERT_EQ(lines.load_cases.repeats.size(), 1u);
    EXPECT_EQ(lines.load_cases.repeats[0].number, 1);
    EXPECT_EQ(lines.load_cases.repeats[0].earlier, 5);
    EXPECT_EQ(lines.load_cases.repeats[0].later, 6);

    Cases combined;
    reader::CasesLines combined_lines;
    ASSERT_EQ(
        read(combined,
             with("1  Snow alone\n2  Wind and half the snow\n", "2  Wind\n2  Wind and snow\n"),
             combined_lines),
        "");
    EXPECT_EQ(combined.combinations[0].line, 0);
    EXPECT_EQ(combined.combinations[1].title, "Wind and snow");
    ASSERT_EQ(combined_lines.combinations.repeats.size(), 1u);
    EXPECT_EQ(combined_lines.combinations.repeats[0].later, 17);
    EXPECT_EQ(combined.factors.size(), 3u);
}

// Without combinations every load case is solved alone: a count of 0 or less, or a file that
// ends after the case loads (the two last sections left out together).
struct Uncombined {
    const char* name;
    std::string text;
};

void PrintTo(const Uncombined& file, std::ostream* os) { *os << file.name; }

// A negative count reads like 0, and neither is followed by a header line. When the sections are
// missing altogether, trailing text is harmless as long as no line of it starts with a colon.
const Uncombined kUncombined[] = {
    {"CountsOfZero", kWithoutCombinations + ":Combinations\n0\n:Combination factors\n0\n"},
    {"NegativeCounts", kWithoutCombinations + ":Combinations\n-2\n:Combination factors\n-1\n"},
    {"LeftOut", kWithoutCombinations},
    {"LeftOutAfterComments", kWithoutCombinations + "\nwind from the west only\n"},
};

class CasesUncombined : public testing::TestWithParam<Uncombined> {};

TEST_P(CasesUncombined, SolveEveryCaseAlone) {
    Cases cases;
    ASSERT_EQ(read(cases, GetParam().text), "");
    EXPECT_EQ(cases.loads.size(), 3u);
    EXPECT_TRUE(cases.combinations.empty());
    EXPECT_TRUE(cases.factors.empty());
    const std::vector<model::Run> runs = model::runs(cases);
    // With no combinations the runs come from the load cases, one for each of the two, in their
    // order and with their titles.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].title, "Wind suction");
}

INSTANTIATE_TEST_SUITE_P(Cases, CasesUncombined, testing::ValuesIn(kUncombined),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Cases, EmptySectionsHaveNoHeaderLine) {
    Cases cases;
    reader::CasesLines lines;
    // The count 0 is followed directly by the next marker. A reader that took a header line
    // regardless of the count would swallow ":Case loads" as that header and then miss the
    // section.
    ASSERT_EQ(read(cases, ":Load cases\n0\n:Case loads\n0\n", lines), "");
    EXPECT_TRUE(cases.load_cases.empty());
    EXPECT_TRUE(cases.loads.empty());
    // Lines are counted from 1, so 0 can stand for "not there": a header the section does without,
    // or a whole section the file leaves out.
    EXPECT_EQ(lines.loads.header, 0);
    EXPECT_EQ(lines.combinations.marker, 0);
}

// Malformed files.
using Fault = support::CasesFault;

const std::string kOnlyLoadCases = kExample.substr(0, kExample.find(":Case loads"));

// The reports are compared whole, so a reworded message has to be changed here too. A place is the
// line and column where the offending word starts, both from 1. It can lie well behind the cause:
// in LoadCaseLinesWithoutHeader "1  Snow, full" is taken for the header, "2  Wind suction" for the
// first load case, and the fault shows at 6:1, where ":Case" stands in place of the second number.
const Fault kFaults[] = {
    // Markers, by name.
    {"MisspeltMarker", with(":Case loads", ":Case lods"),
     "DATA_ERROR : cases.txt:7:1: expected the marker \":Case loads\", found \":Case lods\""},
    {"MarkerWithMoreWords", with(":Load cases", ":Load cases of the roof"),
     "DATA_ERROR : cases.txt:2:1: expected the marker \":Panels\" or \":Load cases\", found "
     "\":Load cases of the roof\""},
    {"SectionOutOfOrder", with(":Load cases", ":Case loads"),
     "DATA_ERROR : cases.txt:2:1: expected the marker \":Panels\" or \":Load cases\", found "
     "\":Case loads\""},
    {"FactorsWithoutCombinations",
     kWithoutCombinations + ":Combination factors\n1\nCombination Case Factor\n1 1 1.0\n",
     "DATA_ERROR : cases.txt:13:1: expected the marker \":Case pressures\", \":Case "
     "temperatures\", \":Case displacements\" or \":Combinations\", found \":Combination "
     "factors\""},
    {"LongMarkerCut", with(":Load cases", ":" + std::string(50, 'x')),
     "DATA_ERROR : cases.txt:2:1: expected the marker \":Panels\" or \":Load cases\", found \":" +
         std::string(40, 'x') + "...\""},
    {"EmptyFile", "",
     "END_ERROR : cases.txt:1:1: the file ends before the load cases section (a line starting "
     "with ':')"},
    {"OnlyATitle", "Load cases of the saddle roof\n",
     "END_ERROR : cases.txt:2:1: the file ends before the load cases section (a line starting "
     "with ':')"},
    {"NoCaseLoads", kOnlyLoadCases,
     "END_ERROR : cases.txt:7:1: the file ends before the case loads section (a line starting "
     "with ':')"},
    {"CombinationsWithoutFactors", kExample.substr(0, kExample.find(":Combination factors")),
     "END_ERROR : cases.txt:18:1: the file ends before the combination factors section (a line "
     "starting with ':')"},
    {"MarkerAloneAtTheEnd", kOnlyLoadCases + ":",
     "END_ERROR : cases.txt:7:2: the file ends right after the marker ':'; the line needs a line "
     "end"},
    // The byte-order mark hides the marker on line 1, which is then passed over as a comment.
    {"ByteOrderMarkBeforeTheFirstMarker", "\xef\xbb\xbf" + kExample.substr(kExample.find(':')),
     "DATA_ERROR : cases.txt:6:1: expected the marker \":Panels\" or \":Load cases\", found "
     "\":Case loads\" (the file starts with a byte-order mark, which hides the marker on line 1: "
     "save the file "
     "without it)"},
    // Counts and header lines.
    {"MarkerForAHeader", ":Load cases\n2\n:Case loads\n0\n",
     "DATA_ERROR : cases.txt:3:1: expected the header line of the load cases section (the count "
     "2 announces one), found the marker \":Case loads\": is the count too large?"},
    {"LoadCaseLinesWithoutHeader", with("No.  Title (the rest of the line)\n", ""),
     "DATA_ERROR : cases.txt:6:1: expected an integer (a load case number), found \":Case\": a "
     "section marker where a load case line was expected: is the header line missing?"},
    {"CaseLoadCountTooLarge", with("3\nCase", "4\nCase"),
     "DATA_ERROR : cases.txt:13:1: expected an integer (a load case number), found "
     "\":Combinations\": a section marker where a case load line was expected: is the count too "
     "large?"},
    {"HugeCountAgainstAShortFile", ":Load cases\n2000000000\nNo.\n1 Snow\n",
     "END_ERROR : cases.txt:5:1: the file ends where a load case number (an integer) was "
     "expected: is the count too large?"},
    {"RealForACount", with(":Combinations\n2\n", ":Combinations\n2.0\n"),
     "DATA_ERROR : cases.txt:14:1: expected an integer (the combination count), found \"2.0\""},
    // Numbers out of their ranges, at their places.
    {"LoadCaseOutside", with("2  Wind suction", "3  Wind suction"),
     "CONSTRAINT_ERROR : cases.txt:6:1: load case 3 outside 1..2"},
    {"CaseLoadOfAMissingCase", with("2  12  3  0.8", "3  12  3  0.8"),
     "CONSTRAINT_ERROR : cases.txt:12:1: load case 3 outside 1..2"},
    {"CaseLoadOnAMissingNode", with("1  13  3", "1  99  3"),
     "CONSTRAINT_ERROR : cases.txt:11:4: node 99 outside 1..13"},
    {"CaseLoadOnNodeZero", with("1  13  3", "1  0  3"),
     "CONSTRAINT_ERROR : cases.txt:11:4: node 0 outside 1..13"},
    {"DirectionOutside", with("2  12  3  0.8", "2  12  4  0.8"),
     "CONSTRAINT_ERROR : cases.txt:12:8: direction 4 outside 1..3"},
    {"CombinationOutside", with("2  Wind and half", "0  Wind and half"),
     "CONSTRAINT_ERROR : cases.txt:17:1: combination 0 outside 1..2"},
    {"FactorOfAMissingCombination", with("2  1  0.5", "3  1  0.5"),
     "CONSTRAINT_ERROR : cases.txt:23:1: combination 3 outside 1..2"},
    {"FactorOfAMissingCase", with("2  1  0.5", "2  3  0.5"),
     "CONSTRAINT_ERROR : cases.txt:23:4: load case 3 outside 0..2"},
    {"FactorOfANegativeCase", with("2  1  0.5", "2  -1  0.5"),
     "CONSTRAINT_ERROR : cases.txt:23:4: load case -1 outside 0..2"},
    {"PrestressOfAMissingCombination",
     with(":Combination factors\n", kPrestress + "3  0  1.1\n" + kFactors),
     "CONSTRAINT_ERROR : cases.txt:21:1: combination 3 outside 1..2"},
    {"PrestressOfAMissingMaterial",
     with(":Combination factors\n", kPrestress + "2  3  1.1\n" + kFactors),
     "CONSTRAINT_ERROR : cases.txt:21:4: material 3 outside 0..2"},
    {"NegativePrestress", with(":Combination factors\n", kPrestress + "2  0  -0.1\n" + kFactors),
     "DATA_ERROR : cases.txt:21:7: a prestress factor below 0 in combination 2: a factor scales "
     "the pretension and cannot turn it over (give 0 or more)"},
    {"PrestressAfterTheFactors", kExample + kPrestress + "2  0  1.1\n",
     "DATA_ERROR : cases.txt:24:1: the combination prestress section stands after the "
     "combination factors, where nothing is read: give it before them, after the combinations"},
    {"FactorsOfZeroCombinations",
     kWithoutCombinations + ":Combinations\n0\n:Combination factors\n1\nC K F\n1 1 1.0\n",
     "CONSTRAINT_ERROR : cases.txt:18:1: combination 1 outside 1..0"},
    // Numbers that are no numbers.
    {"ForceBeyondADouble", with("2  12  3  0.8", "2  12  3  1e999"),
     "DATA_ERROR : cases.txt:12:11: expected a real (the force of a load of case 2), found "
     "\"1e999\" (beyond the range of a double)"},
    {"DecimalCommaInAForce", with("1  12  3  -0.5", "1  12  3  -0,5"),
     "DATA_ERROR : cases.txt:10:11: expected a real (the force of a load of case 1), found "
     "\"-0,5\""},
    {"WordForAFactor", with("2  1  0.5", "2  1  half"),
     "DATA_ERROR : cases.txt:23:7: expected a real (the factor of combination 2), found "
     "\"half\""},
    {"RealForANode", with("1  13  3", "1  13.0  3"),
     "DATA_ERROR : cases.txt:11:4: expected an integer (the node of a load of case 1), found "
     "\"13.0\""},
    {"WordForADirection", with("1  13  3", "1  13  Z"),
     "DATA_ERROR : cases.txt:11:8: expected an integer (the direction of a load of case 1), "
     "found \"Z\""},
    {"WordForACaseOfACombination", with("2  1  0.5", "2  snow  0.5"),
     "DATA_ERROR : cases.txt:23:4: expected an integer (a load case of combination 2), found "
     "\"snow\""},
    // Titles the envelope repeats on a line of its own.
    {"TitleTooLong", ":Load cases\n1\nNo.\n1 " + std::string(model::longest_title + 1, 'x') + "\n",
     "DATA_ERROR : cases.txt:4:1: the title of load case 1 is 60001 characters long, longer than "
     "the 60000 a title may have (the envelope gives it a line of its own): shorten it"},
    // Line ends.
    {"NoFinalLineEnd", kExample.substr(0, kExample.size() - 1),
     "END_ERROR : cases.txt:23:10: the file ends right after the factor of combination 2; the "
     "line needs a line end"},
    {"NoLineEndAfterATitleNumber", ":Load cases\n1\nNo.\n1",
     "END_ERROR : cases.txt:4:2: the file ends right after the number of load case 1; the line "
     "needs a line end"},
};

class CasesFault : public testing::TestWithParam<Fault> {};

TEST_P(CasesFault, EndsWithItsReport) {
    Cases cases;
    EXPECT_EQ(read(cases, GetParam().text), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Cases, CasesFault, testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Cases, AMissingFileIsANameError) {
    // The reader is given no path and looks for cases.txt in the working directory, so the scratch
    // folder has to exist before the call; nothing is written into it, and the file is missing.
    support::ScratchFolder folder;
    model::Model net;
    net.node_count = 13;
    Cases cases;
    try {
        reader::cases(cases, net);
        // Reached only when no error was thrown. An exception of another type passes the handler
        // below and is reported by GoogleTest as a failure.
        FAIL() << "read a file that is not there";
    } catch (const NLP::Error& error) {
        // The message names the file without line and column, since nothing was read. The text in
        // brackets is the operating system's own wording for a missing file.
        EXPECT_EQ(std::string(error.name()) + " : " + error.what(),
                  "NAME_ERROR : cases.txt: cannot be opened (No such file or directory)");
    }
}

TEST(Cases, ReadsCasesTxtOfTheWorkingDirectory) {
    support::ScratchFolder folder;
    support::write_file("cases.txt", kExample);
    model::Model net;
    // The example loads nodes 12 and 13, and a node has to lie in 1..node_count, so 13 is the
    // smallest count that lets it pass. Materials are not needed, because the example has no
    // prestress section.
    net.node_count = 13;
    Cases cases;
    reader::cases(cases, net);
    expect_example(cases);
}

}  // namespace
