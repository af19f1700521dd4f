// Sections found by the names of their markers: how a name matches, and the order of required,
// optional and closing sections, on a file of markers alone (the lines after a marker are
// passed over as comments, as lines after a section's data are).
#include "reader/sections.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "nlp/error.hpp"
#include "reader/scanner.hpp"
#include "support/model_text.hpp"

namespace {

using reader::Presence;

struct Name {
    const char* text;  // after the ':'
    bool matches;      // the name "Load cases"
};

void PrintTo(const Name& name, std::ostream* os) { *os << '"' << name.text << '"'; }

const Name kNames[] = {
    {"Load cases", true},   {"load CASES", true}, {"  Load \t  cases\t", true},
    {"Load cases\r", true}, {"Loadcases", false}, {"Load cases of the roof", false},
    {"Load case", false},   {"", false},          {"L oad cases", false},
};

class MarkerName : public testing::TestWithParam<Name> {};

TEST_P(MarkerName, MatchesInAnyCaseAndSpacing) {
    EXPECT_EQ(reader::names(GetParam().text, "Load cases"), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Sections, MarkerName, testing::ValuesIn(kNames));

// A required, two optional sections, a closing one and a last required one; each section read
// is noted with its marker's line ("A2": A on line 2). Returns what was read, then "|" and the
// failure, if any.
std::string walk(const std::string& text) {
    const support::MemoryFile file(text);
    reader::Scanner in(file.get(), "file.txt");
    std::string read;
    const auto note = [&](const char* name) {
        return [&read, name](long long marker) { read += name + std::to_string(marker) + " "; };
    };
    try {
        reader::sections(in, {
                                 {"A", reader::Field{"A section"}, Presence::required, note("A")},
                                 {"B", reader::Field{"B section"}, Presence::optional, note("B")},
                                 {"C", reader::Field{"C section"}, Presence::optional, note("C")},
                                 {"D", reader::Field{"D section"}, Presence::closing, note("D")},
                                 {"E", reader::Field{"E section"}, Presence::required, note("E")},
                             });
    } catch (const NLP::Error& error) {
        read += std::string("| ") + error.name() + " : " + error.what();
    }
    return read;
}

struct Walk {
    const char* name;
    const char* text;
    const char* read;
};

void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

const Walk kWalks[] = {
    {"Every", "title\n:A\n:B\n:C\n:D\n:E\n", "A2 B3 C4 D5 E6 "},
    {"OptionalLeftOut", ":A\n:C\nnote\n:D\n:E\n", "A1 C2 D4 E5 "},
    {"EndBeforeTheClosing", ":A\n:B\n", "A1 B2 "},
    {"EndAfterTheFirst", ":A\n\n", "A1 "},
    {"NothingAfterTheLast", ":A\n:D\n:E\n:F\n", "A1 D2 E3 "},
    {"EmptyFile", "",
     "| END_ERROR : file.txt:1:1: the file ends before the A section (a line starting with ':')"},
    {"EndBeforeARequired", ":A\n:D\n",
     "A1 D2 | END_ERROR : file.txt:3:1: the file ends before the E section (a line starting with "
     "':')"},
    {"UnknownWhereOptionalsMayStand", ":A\n:X\n",
     "A1 | DATA_ERROR : file.txt:2:1: expected the marker \":B\", \":C\" or \":D\", found "
     "\":X\""},
    {"OptionalTwice", ":A\n:B\n:B\n",
     "A1 B2 | DATA_ERROR : file.txt:3:1: expected the marker \":C\" or \":D\", found \":B\""},
    // A closing section is left out only at the end of the file.
    {"ClosingLeftOutBeforeALaterOne", ":A\n:E\n",
     "A1 | DATA_ERROR : file.txt:2:1: expected the marker \":B\", \":C\" or \":D\", found "
     "\":E\""},
    {"RequiredOutOfOrder", ":B\n:A\n",
     "| DATA_ERROR : file.txt:1:1: expected the marker \":A\", found \":B\""},
};

class SectionWalk : public testing::TestWithParam<Walk> {};

TEST_P(SectionWalk, ReadsTheSectionsInTheirOrder) {
    EXPECT_EQ(walk(GetParam().text), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionWalk, testing::ValuesIn(kWalks),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
