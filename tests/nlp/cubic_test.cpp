// The interpolation step: exact cubics recovered, and every safeguard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "nlp/nlp.hpp"

namespace {

using Plain = NLP::Instance<double (*)(int, const NLP::Vector&, NLP::Vector&)>;

const double nan = std::numeric_limits<double>::quiet_NaN();

// p(t) = c3 t^3 + c2 t^2 + c1 t, whose local minimiser in [a, b] is m.
struct Exact {
    double c3, c2, c1;
    double a, b;
    double m;
};

double value(const Exact& p, double t) { return ((p.c3 * t + p.c2) * t + p.c1) * t; }
double slope(const Exact& p, double t) { return (3.0 * p.c3 * t + 2.0 * p.c2) * t + p.c1; }

void PrintTo(const Exact& p, std::ostream* os) {
    *os << "minimiser " << p.m << " in [" << p.a << ", " << p.b << "]";
}

class CubicExact : public ::testing::TestWithParam<Exact> {};

TEST_P(CubicExact, RecoversTheMinimiser) {
    const Exact& p = GetParam();
    const double t =
        Plain::cubic(p.a, p.b, value(p, p.a), value(p, p.b), slope(p, p.a), slope(p, p.b));
    EXPECT_NEAR(t, p.m, 1e-12 * (p.b - p.a));
}

const Exact kExact[] = {
    // (t - 2.5)^2 on [2, 4].
    {0.0, 1.0, -5.0, 2.0, 4.0, 2.5},
    // p' = (t - 1)(t - 3): the larger root is the minimiser; slopes -1 and 8.
    {1.0 / 3.0, -2.0, 3.0, 2.0, 5.0, 3.0},
    // p' = -(t - 1)(t - 3): the smaller root is; slopes -3 and 1.
    {-1.0 / 3.0, 2.0, -3.0, 0.0, 2.0, 1.0},
    // p' = (t + 1)(t - 0.1): close to the lower end; slopes -0.1 and 1.8.
    {1.0 / 3.0, 0.45, -0.1, 0.0, 1.0, 0.1},
    // p' = (t - 1)(t - 3) on [0, 4]: equal positive slopes, the maximum at 1 inside too.
    {1.0 / 3.0, -2.0, 3.0, 0.0, 4.0, 3.0},
    // p' = 1e-6 (t - 1000)(t - 3000) on [2000, 5000]: far from the origin, small slopes.
    {1e-6 / 3.0, -2e-3, 3.0, 2000.0, 5000.0, 3000.0},
    // p' = 1e8 (t + 2)(t + 1) on [-1.5, -0.25]: large slopes, negative steps.
    {1e8 / 3.0, 1.5e8, 2e8, -1.5, -0.25, -1.0},
};
INSTANTIATE_TEST_SUITE_P(Polynomials, CubicExact, ::testing::ValuesIn(kExact));

TEST(Cubic, ZeroSlopeAtAnEndReturnsThatEnd) {
    EXPECT_EQ(Plain::cubic(1.0, 3.0, 5.0, 2.0, 0.0, -4.0), 1.0);
    EXPECT_EQ(Plain::cubic(1.0, 3.0, 5.0, 2.0, -4.0, 0.0), 3.0);
    // ga is tested first.
    EXPECT_EQ(Plain::cubic(1.0, 3.0, 5.0, 2.0, 0.0, 0.0), 1.0);
}

TEST(Cubic, EqualSignsWithoutRealMinimiserGiveMidpoint) {
    // theta = 3 (0 + 0.5) / 1 - 1 - 1 = -0.5 and s = 1 > |theta|.
    EXPECT_EQ(Plain::cubic(0.0, 1.0, 0.0, -0.5, -1.0, -1.0), 0.5);
    // theta = 3 (2 - 0) / 3 - 1 - 1 = 0: s > |theta| as well.
    EXPECT_EQ(Plain::cubic(0.0, 3.0, 2.0, 0.0, -1.0, -1.0), 1.5);
    // Both slopes positive.
    EXPECT_EQ(Plain::cubic(0.0, 3.0, 0.0, 2.0, 1.0, 1.0), 1.5);
}

TEST(Cubic, MinimiserOutsideBracketGivesMidpoint) {
    // p' = (t + 1)(t - 2): both slopes -2 on [0, 1], the cubic's minimiser is at 2.
    const Exact p{1.0 / 3.0, -0.5, -2.0, 0.0, 1.0, 2.0};
    EXPECT_EQ(Plain::cubic(0.0, 1.0, value(p, 0.0), value(p, 1.0), slope(p, 0.0), slope(p, 1.0)),
              0.5);
}

TEST(Cubic, NaNGivesMidpoint) {
    EXPECT_EQ(Plain::cubic(0.0, 2.0, nan, 1.0, -1.0, 1.0), 1.0);
    EXPECT_EQ(Plain::cubic(0.0, 2.0, 0.0, 1.0, -1.0, nan), 1.0);
    EXPECT_EQ(Plain::cubic(0.0, 2.0, 0.0, nan, -1.0, -1.0), 1.0);
}

}  // namespace
