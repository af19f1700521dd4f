// The title of a model file, which the reader passes over: the first text before the first
// marker.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reader/input.hpp"

namespace {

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
    EXPECT_EQ(reader::title(GetParam().head), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(ModelFile, Titles, ::testing::ValuesIn(kTitles),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
