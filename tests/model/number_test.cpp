// Reals, coordinates and integers as the report and the drawing script write them.
#include "model/number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

namespace {

using Limits = std::numeric_limits<double>;

struct RealCase {
    double x;
    const char* report;      // the report real
    const char* coordinate;  // the drawing coordinate
};

std::ostream& operator<<(std::ostream& out, const RealCase& c) {
    return out << std::setprecision(17) << c.x;
}

const RealCase kReals[] = {
    {0.0, " 0.00000000E+00", "0.00000000E+00"},
    {-0.0, "-0.00000000E+00", "-0.00000000E+00"},
    {12.5, " 1.25000000E+01", "1.25000000E+01"},
    {-12.5, "-1.25000000E+01", "-1.25000000E+01"},
    {-0.003, "-3.00000000E-03", "-3.00000000E-03"},
    {5e-7, " 5.00000000E-07", "5.00000000E-07"},
    {1e-99, " 1.00000000E-99", "1.00000000E-99"},
    {1e100, " 1.00000000E+100", "1.00000000E+100"},
    {1e-100, " 1.00000000E-100", "1.00000000E-100"},
    {-1e-100, "-1.00000000E-100", "-1.00000000E-100"},
    // The binary value of 9.999999995 lies just below the half: it rounds down.
    {9.999999995, " 9.99999999E+00", "9.99999999E+00"},
    {9.9999999951, " 1.00000000E+01", "1.00000000E+01"},
    {-9.9999999951, "-1.00000000E+01", "-1.00000000E+01"},
    // Exact halves go to the even digit.
    {123456788.5, " 1.23456788E+08", "1.23456788E+08"},
    {123456789.5, " 1.23456790E+08", "1.23456790E+08"},
    // Rounding carries into the exponent, here into its third digit.
    {99.9999999999, " 1.00000000E+02", "1.00000000E+02"},
    {9.999999999e99, " 1.00000000E+100", "1.00000000E+100"},
    {Limits::max(), " 1.79769313E+308", "1.79769313E+308"},
    {-Limits::max(), "-1.79769313E+308", "-1.79769313E+308"},
    {Limits::min(), " 2.22507386E-308", "2.22507386E-308"},
    {Limits::denorm_min(), " 4.94065646E-324", "4.94065646E-324"},
    {Limits::infinity(), " Infinity      ", "Infinity"},
    {-Limits::infinity(), "-Infinity      ", "-Infinity"},
    {Limits::quiet_NaN(), " NaN           ", "NaN"},
    {-Limits::quiet_NaN(), " NaN           ", "NaN"},
};

class Reals : public ::testing::TestWithParam<RealCase> {};

TEST_P(Reals, Report) {
    char buffer[model::real_room + 1];
    char* end = model::real(GetParam().x, buffer);
    EXPECT_EQ(std::string(buffer, end), GetParam().report);
}

TEST_P(Reals, Coordinate) {
    char buffer[model::real_room + 1];
    char* end = model::coordinate(GetParam().x, buffer);
    EXPECT_EQ(std::string(buffer, end), GetParam().coordinate);
}

// A message's figure, alone and in a console's column, is the C formatter's of a finite value,
// digit for digit: the formatter replaced it there without a byte of difference.
TEST_P(Reals, FigureIsTheCFormattersScientific) {
    const double x = GetParam().x;
    EXPECT_EQ(model::figure(x), GetParam().coordinate);
    if (!std::isfinite(x)) return;
    char c[32];
    std::snprintf(c, sizeof c, "%.8E", x);
    EXPECT_EQ(model::figure(x), c);
    std::snprintf(c, sizeof c, "%15.8E", x);
    EXPECT_EQ(model::right_aligned(model::figure(x), 15), c);
}

INSTANTIATE_TEST_SUITE_P(Number, Reals, ::testing::ValuesIn(kReals));

// The notes' and messages' forms are the C formatter's, digit for digit and word for word, for
// every kind of value: -0, halves, carries into the exponent, the extremes of the range, and
// values that are not numbers.
const double kPrinted[] = {0.0,
                           -0.0,
                           0.5,
                           -2.5,
                           1.2345e-5,
                           0.00012345,
                           999999.5,
                           1234567.0,
                           9.9995e-10,
                           1e300,
                           -1e-300,
                           Limits::max(),
                           Limits::denorm_min(),
                           Limits::infinity(),
                           -Limits::infinity(),
                           Limits::quiet_NaN(),
                           -Limits::quiet_NaN()};

class Printed : public ::testing::TestWithParam<double> {};

TEST_P(Printed, IsTheCFormatters) {
    const double x = GetParam();
    char c[400];
    std::snprintf(c, sizeof c, "%.3e", x);
    EXPECT_EQ(model::scientific(x, 3), c);
    std::snprintf(c, sizeof c, "%g", x);
    EXPECT_EQ(model::general(x, 6), c);
    std::snprintf(c, sizeof c, "%.2g", x);
    EXPECT_EQ(model::general(x, 2), c);
    std::snprintf(c, sizeof c, "%.0f", x);
    EXPECT_EQ(model::fixed(x, 0), c);
}

INSTANTIATE_TEST_SUITE_P(Number, Printed, ::testing::ValuesIn(kPrinted));

// Seconds as a console shows them, against the C formatter's fixed form: halves of the binary
// value, a carry into a new digit, a figure wider than its column.
class Fixed : public ::testing::TestWithParam<double> {};

TEST_P(Fixed, IsTheCFormattersFixed) {
    char c[64];
    std::snprintf(c, sizeof c, "%7.1f", GetParam());
    EXPECT_EQ(model::right_aligned(model::fixed(GetParam(), 1), 7), c);
}

INSTANTIATE_TEST_SUITE_P(Number, Fixed,
                         ::testing::Values(0.0, 0.04, 0.05, 0.25, 0.35, 2.45, 9.96, 12.345,
                                           99999.94, 99999.96, 1234567.0));

struct IntegerCase {
    int value;
    int width;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const IntegerCase& c) {
    return out << c.value << " in " << c.width;
}

const IntegerCase kIntegers[] = {
    {0, 5, "    0"},
    {7, 5, "    7"},
    {12345, 5, "12345"},
    {123456, 5, "123456"},
    {-42, 7, "    -42"},
    {3, 0, "3"},
    {2147483647, 15, "     2147483647"},
    {-2147483647 - 1, 5, "-2147483648"},
    {-2147483647 - 1, 15, "    -2147483648"},
};

class Integers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(Integers, RightAlignedOrInFull) {
    char buffer[model::integer_room(15)];
    char* end = model::integer(GetParam().value, GetParam().width, buffer);
    EXPECT_EQ(std::string(buffer, end), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Number, Integers, ::testing::ValuesIn(kIntegers));

}  // namespace
