// Text from the model file as the JSON files hold it: UTF-8 kept, every byte that is no part of a
// UTF-8 character replaced by U+FFFD.
#include "export/json.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    std::string kept;
};

std::ostream& operator<<(std::ostream& out, const Utf8Case& c) { return out << c.name; }

const std::string kReplaced = "\xef\xbf\xbd";

const Utf8Case kCases[] = {
    {"Ascii", "Roof \"A\", north\t1", "Roof \"A\", north\t1"},
    {"TwoBytes", "Z\xc3\xbcrich", "Z\xc3\xbcrich"},
    {"ThreeBytes", "\xe2\x82\xac 5", "\xe2\x82\xac 5"},
    {"FourBytes", "\xf0\x9f\x8c\x89", "\xf0\x9f\x8c\x89"},
    {"Latin1", "Z\xfcrich", "Z" + kReplaced + "rich"},
    {"CutShort", "end \xe2\x82", "end " + kReplaced + kReplaced},
    {"Overlong", "\xc0\xaf", kReplaced + kReplaced},
    {"Surrogate", "\xed\xa0\x80", kReplaced + kReplaced + kReplaced},
    {"BeyondUnicode", "\xf4\x90\x80\x80", kReplaced + kReplaced + kReplaced + kReplaced},
    {"LoneContinuation", "a\x80z", "a" + kReplaced + "z"},
};

class Utf8Text : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, KeepsUtf8AndReplacesEveryStrayByte) {
    EXPECT_EQ(exporting::utf8_text(GetParam().text), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Json, Utf8Text, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
