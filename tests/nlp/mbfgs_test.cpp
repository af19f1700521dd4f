// The memoryless minimiser's closed-form direction.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "nlp/nlp.hpp"
#include "support/vectors.hpp"

namespace {

using support::values_of;
using support::vector_of;

// With s = 0.5 and y = 2 the step is -3 * 0.5 / 2 = -0.75; these values are exact in binary, so
// equality needs no tolerance.
TEST(MbfgsRule, NewtonStepOnOneVariableQuadratic) {
    // f = 2 x^2: y = 4 s, so gamma = 1/4 and d = -g s / y = -g / 4.
    NLP::MbfgsRule rule;
    NLP::Vector d(1);
    rule.direction(1, vector_of({0.5}), vector_of({2.0}), vector_of({3.0}), d);
    EXPECT_EQ(d(1), -0.75);
    // Flipping the signs of both s and y leaves gamma at 1/4, so g = -2 gives 0.5 from the same
    // rule object used a second time.
    rule.direction(1, vector_of({-0.25}), vector_of({-1.0}), vector_of({-2.0}), d);
    EXPECT_EQ(d(1), 0.5);
}

// With both dot products zero, the terms along s and y drop out and only the scaled gradient is
// left: -2/5 * 5 = -2. Since 2/5 is not exact in binary, that entry is compared within a few units
// in the last place.
TEST(MbfgsRule, GradientOrthogonalToThePairIsScaled) {
    // s.g = y.g = 0: d = -gamma g with gamma = s.y / y.y = 2 / 5.
    NLP::MbfgsRule rule;
    NLP::Vector d(3);
    rule.direction(3, vector_of({1.0, 0.0, 0.0}), vector_of({2.0, 1.0, 0.0}),
                   vector_of({0.0, 0.0, 5.0}), d);
    EXPECT_EQ(d(1), 0.0);
    EXPECT_EQ(d(2), 0.0);
    EXPECT_DOUBLE_EQ(d(3), -2.0);
}

// The three vectors must have equal length, at least 1: the test takes n from s alone, and
// printing reads the first entry of s and y.
struct Pair {
    std::vector<double> s, y, g;
};

void PrintTo(const Pair& p, std::ostream* os) { *os << "s1 = " << p.s[0] << ", y1 = " << p.y[0]; }

class AgainstOnePairRing : public ::testing::TestWithParam<Pair> {};

// A ring holding a single pair serves as the reference: its two-loop recursion must agree with the
// closed form entry by entry.
TEST_P(AgainstOnePairRing, GivesTheSameDirection) {
    const Pair& p = GetParam();
    const int n = static_cast<int>(p.s.size());
    const NLP::Vector s = vector_of(p.s);
    const NLP::Vector y = vector_of(p.y);
    const NLP::Vector g = vector_of(p.g);
    NLP::Vector closed(n);
    NLP::MbfgsRule rule;
    rule.direction(n, s, y, g, closed);
    NLP::Ring ring;
    NLP::create(ring.first, ring.last, n, s, y);
    NLP::Vector recursion(n);
    NLP::direction(ring.first, ring.last, n, g, recursion);
    for (int i = 1; i <= n; ++i) {
        // The bound is relative for large entries and absolute near zero: an entry of 1000 may
        // differ by about 1e-10, one of 0 by 1e-13.
        EXPECT_NEAR(closed(i), recursion(i), 1e-13 * (1.0 + std::fabs(recursion(i)))) << i;
    }
}

const Pair kPairs[] = {
    {{1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {1.0, 1.0, 1.0}},
    {{0.5, -1.0, 2.0}, {1.0, -0.5, 3.0}, {-2.0, 1.0, 0.25}},
    {{1e-3, 2e-3, -1e-3}, {4.0, 10.0, -1.0}, {3.0, -7.0, 2.0}},
    {{2.0, 1.0, 0.0, -1.0}, {1.0, 3.0, -2.0, 0.5}, {0.1, 0.2, 0.3, 0.4}},
    // Negative curvature goes through unguarded in both.
    {{1.0, 2.0}, {-1.0, 0.25}, {0.3, -0.7}},
};
INSTANTIATE_TEST_SUITE_P(Pairs, AgainstOnePairRing, ::testing::ValuesIn(kPairs));

}  // namespace
