// RFC 4180 fields as the exported tables write them: text quoted only where it must be, numbers
// in their shortest exact form, and what stands for a value that is not a number.
#include "export/csv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "results/textfile.hpp"
#include "support/scratch.hpp"

namespace {

using support::contents;
using support::ScratchFolder;

// The row of one field, as the file holds it.
template <class Put>
std::string row_of(Put put) {
    results::TextFile file("table.csv");
    exporting::CsvRow row{file};
    put(row);
    row.end();
    file.close();
    return contents("table.csv");
}

struct TextCase {
    const char* name;
    std::string text;
    std::string field;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

const TextCase kTextCases[] = {
    {"Plain", "cable", "cable"},
    {"Empty", "", ""},
    {"Blanks", " two words ", " two words "},
    {"Comma", "Roof, north", "\"Roof, north\""},
    {"Quote", "the \"A\" net", "\"the \"\"A\"\" net\""},
    {"OnlyQuotes", "\"\"", "\"\"\"\"\"\""},
    {"LineFeed", "two\nlines", "\"two\nlines\""},
    {"CarriageReturn", "two\r\nlines", "\"two\r\nlines\""},
    // A reader may end the record at a carriage return of its own.
    {"LoneCarriageReturn", "two\rlines", "\"two\rlines\""},
    // Bytes above 127 are text like any other: UTF-8 or not, they pass unchanged.
    {"NotAscii", "Z\xc3\xbcrich \xff", "Z\xc3\xbcrich \xff"},
};

class CsvText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CsvText, IsQuotedOnlyWhereItMustBe) {
    ScratchFolder folder;
    const TextCase& c = GetParam();
    EXPECT_EQ(row_of([&c](exporting::CsvRow& row) { row.text(c.text); }), c.field + "\n");
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvText, ::testing::ValuesIn(kTextCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Csv, ARowIsItsFieldsSeparatedByCommasEndedByALineFeed) {
    ScratchFolder folder;
    EXPECT_EQ(row_of([](exporting::CsvRow& row) {
                  row.integer(-12);
                  row.real(0.1);
                  row.boolean(true);
                  row.boolean(false);
                  row.empty();
                  row.text("a,b");
                  row.real(2.5);
              }),
              "-12,0.1,true,false,,\"a,b\",2.5\n");
}

TEST(Csv, RealsTakeTheFewestCharactersThatReadBackExactly) {
    ScratchFolder folder;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(row_of([=](exporting::CsvRow& row) {
                  for (const double x : {10.0, -0.0, 1.0 / 3.0, 1e300, 5e-324, 123456789.0, 1.0e-9,
                                         nan, -infinity, infinity, 0.0})
                      row.real(x);
              }),
              "10,-0,0.3333333333333333,1e+300,5e-324,123456789,1e-09,,,,0\n");
}

}  // namespace
