// The title of a model file, which the reader passes over: the first text of the file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reader/input.hpp"
#include "support/scratch.hpp"

namespace {

struct Title {
    const char* name;
    const char* file;
    const char* title;
};

void PrintTo(const Title& c, std::ostream* os) { *os << c.name; }

const Title kTitles[] = {
    {"FirstLine", "Cable net  \r\n:Run\n", "Cable net"},
    {"AfterBlankLines", "\n  \nNet\n:Run\n", "Net"},
    {"OnTheMarker", ":  Run of a net\n", "Run of a net"},
    {"AfterAByteOrderMark", "\xef\xbb\xbfNet\n:Run\n", "Net"},
    {"None", "", ""},
};

class Titles : public ::testing::TestWithParam<Title> {};

TEST_P(Titles, AreTheFirstTextOfTheFile) {
    support::ScratchFolder folder;
    support::write_file("input.txt", GetParam().file);
    EXPECT_EQ(reader::title("input.txt"), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(ModelFile, Titles, ::testing::ValuesIn(kTitles),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
