// The title of a model file, which the reader passes over: the first text before the first
// marker; and titles that hold a NUL byte, refused at it in a model file and a cases file alike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reader/input.hpp"
#include "support/cases_text.hpp"
#include "support/model_text.hpp"

namespace {

using namespace std::string_literals;

struct Title {
    const char* name;
    std::string head;
    const char* title;
};

void PrintTo(const Title& c, std::ostream* os) { *os << c.name; }

const Title kTitles[] = {
    {"FirstLine", "Cable net  \r\n:Run\n", "Cable net"},
    {"AfterBlankLines", "\n  \r\n\t\nNet\n:Run\n", "Net"},
    {"OuterBlanksDropped", " \t Net of 3 x 3 \t\n:Run\n", "Net of 3 x 3"},
    {"NoneBeforeTheMarker", ":  Run of a net\n", ""},
    {"NoneAfterBlankLines", "\n \n:Run\n", ""},
    {"AfterAByteOrderMark", "\xef\xbb\xbfNet\n:Run\n", "Net"},
    {"AByteOrderMarkBeforeTheMarker", "\xef\xbb\xbf:Run\n", ""},
    // A line starting with a blank is no marker, whatever follows.
    {"ABlankBeforeAColon", " :Run\n:Run\n", ":Run"},
    {"WithoutLineEnd", "Net", "Net"},
    {"EmptyFile", "", ""},
    {"OnlyBlanks", " \n\t", ""},
};

class Titles : public ::testing::TestWithParam<Title> {};

TEST_P(Titles, AreTheFirstTextBeforeTheFirstMarker) {
    EXPECT_EQ(reader::title(GetParam().head, "input.txt"), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(ModelFile, Titles, ::testing::ValuesIn(kTitles),
                         [](const auto& test) { return std::string(test.param.name); });

const std::string kNet =
    ":Run parameters\n0.9 20 1.0E-12 1 500 5\n"
    ":Nodes\n2\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n"
    ":Materials\n1\nNo. E A W\n1 1000 1 0\n"
    ":Elements\n1\nNo. 1 2 M\n1 1 2 1\n:States\n0\n"
    ":Supports\n5\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 2 0\n2 3 0\n"
    ":Loads\n1\nNode Dir Force\n2 1 10\n";

const std::string kCaseLines = ":Case loads\n1\nCase Node Dir Force\n1 13 3 -1\n";

struct Nul {
    const char* name;
    bool cases;  // a cases file; else a model file
    std::string text;
    const char* place;  // where the failure is told
};

void PrintTo(const Nul& c, std::ostream* os) { *os << c.name; }

const std::string kNulWords =
    "the title holds a NUL byte (code 0), which is no character of a text file: remove it; a "
    "file that holds one in every other byte was saved as UTF-16 (Unicode): save it as plain text "
    "(ANSI or UTF-8)";

const Nul kNuls[] = {
    {"InTheModelsTitle", false, "Net\0 of a cable\n"s + kNet, "input.txt:1:4: "},
    {"AfterBlankLinesAndOuterBlanks", false, "\n  \r\n\t Net \0\n"s + kNet, "input.txt:3:7: "},
    {"AfterAByteOrderMark", false, "\xef\xbb\xbf\0Net\n"s + kNet, "input.txt:1:4: "},
    // A UTF-16 file: the mark of that encoding, then a NUL after every character.
    {"OfAFileSavedAsUtf16", false, "\xff\xfeN\0e\0t\0\n\0"s + kNet, "input.txt:1:4: "},
    {"InTheCasesTitle", true, "Cases\0\n:Load cases\n1\nNo. Title\n1 Snow\n"s + kCaseLines,
     "cases.txt:1:6: "},
    {"InALoadCasesTitle", true,
     "Cases\n:Load cases\n1\nNo. Title\n1  Snow\0 on the left\n"s + kCaseLines, "cases.txt:5:8: "},
    {"InACombinationsTitle", true,
     std::string(":Load cases\n1\nNo. Title\n1 Snow\n") + kCaseLines +
         ":Combinations\n1\nNo. Title\n1 \0\n"s +
         ":Combination factors\n1\nCombination Case Factor\n1 1 1.0\n",
     "cases.txt:12:3: "},
};

class Nuls : public ::testing::TestWithParam<Nul> {};

TEST_P(Nuls, AreRefusedInATitleAtTheirPlace) {
    const Nul& c = GetParam();
    std::string failure;
    if (c.cases) {
        model::Cases cases;
        failure = support::read_cases(cases, c.text);
    } else {
        model::Model model;
        failure = support::read_failure(model, c.text);
    }
    EXPECT_EQ(failure, std::string("DATA_ERROR : ") + c.place + kNulWords);
}

INSTANTIATE_TEST_SUITE_P(Files, Nuls, ::testing::ValuesIn(kNuls),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
