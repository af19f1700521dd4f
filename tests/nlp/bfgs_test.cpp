// The dense minimiser: the packed triangle and its range checks, the identity start, and the
// self-scaling update against its matrix formula.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "nlp/index.hpp"
#include "nlp/nlp.hpp"
#include "support/problems.hpp"
#include "support/vectors.hpp"

namespace {

using support::values_of;
using support::vector_of;

struct Place {
    int i, j;
    // Counted from 1 within the packed triangle.
    int position;
};

void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.i << "," << p.j << ") at " << p.position;
}

class PosOfFour : public ::testing::TestWithParam<Place> {};

// The main diagonal comes first, then each diagonal below it. With k = i - j the position is k n -
// k (k - 1) / 2 + j: for (3, 1) of 4, k = 2 gives 8 - 1 + 1 = 8.
TEST_P(PosOfFour, StoresByDiagonals) {
    EXPECT_EQ(NLP::pos(4, GetParam().i, GetParam().j), GetParam().position);
}

const Place kFour[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {2, 1, 5},
                       {3, 2, 6}, {4, 3, 7}, {3, 1, 8}, {4, 2, 9}, {4, 1, 10}};
INSTANTIATE_TEST_SUITE_P(Places, PosOfFour, ::testing::ValuesIn(kFour));

TEST(Pos, OneByOne) { EXPECT_EQ(NLP::pos(1, 1, 1), 1); }

// For n = 46340 the last position is 46340 x 46341 / 2 = 1073720970. The last call asks for
// position 1, yet it must throw because 2 x 1073741824 is one more than the largest int.
TEST(Pos, LargestTriangleFitsAndOneMoreOverflows) {
    // The last position is n(n+1)/2.
    EXPECT_EQ(NLP::pos(46340, 46340, 1), 1073720970);
    // 46340 * 46343 overflows in the product.
    EXPECT_THROW(NLP::pos(46341, 46341, 1), NLP::ConstraintError);
    // 2n overflows.
    EXPECT_THROW(NLP::pos(1073741824, 1, 1), NLP::ConstraintError);
}

TEST(Bfgs, TriangleTooLargeFailsBeforeTheObjective) {
    int calls = 0;
    NLP::Instance qn([&calls](int, const NLP::Vector&, NLP::Vector&) {
        ++calls;
        return 0.0;
    });
    // Far too short for n = 46341, yet the error expected is that of the triangle's size: 46341 x
    // 46342 = 2147534622 exceeds the largest int, 2147483647.
    NLP::Vector x(1);
    NLP::Vector g(1);
    std::string message;
    try {
        qn.bfgs(46341, 10, 10, 0.0, 0.9, x, g);
    } catch (const NLP::ConstraintError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("n * (n + 1) overflows"), std::string::npos) << message;
    EXPECT_EQ(calls, 0);
}

// By diagonals, the n ones of the main diagonal come first and the zeros below it follow.
TEST(BfgsRule, StartsFromTheIdentity) {
    const NLP::BfgsRule rule(3);
    EXPECT_EQ(values_of(rule.h), (std::vector<double>{1.0, 1.0, 1.0, 0.0, 0.0, 0.0}));
}

// The step s, the change y of the gradient over it, and the gradient g at the new point.
struct Pair {
    std::vector<double> s, y, g;
};

void PrintTo(const Pair& p, std::ostream* os) { *os << "s1 = " << p.s[0] << ", y1 = " << p.y[0]; }

double dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
    return sum;
}

class FirstUpdate : public ::testing::TestWithParam<Pair> {};

TEST_P(FirstUpdate, MatchesTheMatrixFormula) {
    const Pair& p = GetParam();
    const int n = static_cast<int>(p.s.size());
    NLP::BfgsRule rule(n);
    NLP::Vector d(n);
    rule.direction(n, vector_of(p.s), vector_of(p.y), vector_of(p.g), d);

    // From H = I: H+ = gamma (I - y y' / y.y + w w') + s s' / s.y, gamma = s.y / y.y,
    // w = sqrt(y.y) (s / s.y - y / y.y).
    const double sy = dot(p.s, p.y);
    const double yy = dot(p.y, p.y);
    ASSERT_GT(sy, 0.0);
    const double gamma = sy / yy;
    std::vector<double> w(p.s.size());
    // w is orthogonal to y, so in H+ y the gamma part cancels and s alone remains.
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = std::sqrt(yy) * (p.s[i] / sy - p.y[i] / yy);
    std::vector<std::vector<double>> h(w.size(), std::vector<double>(w.size()));
    for (std::size_t i = 0; i < h.size(); ++i) {
        for (std::size_t j = 0; j < h.size(); ++j) {
            const double identity = i == j ? 1.0 : 0.0;
            h[i][j] =
                gamma * (identity - p.y[i] * p.y[j] / yy + w[i] * w[j]) + p.s[i] * p.s[j] / sy;
        }
    }
    double slope = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::vector<double>& row = h[NLP::to_size(i)];
        // The triangle stores each symmetric pair once, so only j <= i is looked up; the product
        // with g below needs the whole row.
        for (int j = 0; j <= i; ++j) {
            const double want = row[NLP::to_size(j)];
            EXPECT_NEAR(rule.h(NLP::pos(n, i + 1, j + 1)), want, 1e-14 * (1.0 + std::fabs(want)))
                << i + 1 << "," << j + 1;
        }
        double hg = 0.0;
        for (std::size_t j = 0; j < row.size(); ++j) hg += row[j] * p.g[j];
        EXPECT_NEAR(d(i + 1), -hg, 1e-13 * (1.0 + std::fabs(hg))) << i + 1;
        slope += d(i + 1) * p.g[NLP::to_size(i)];
    }
    // Positive curvature keeps H positive definite: -H g is a descent direction.
    EXPECT_LT(slope, 0.0);
}

// Each pair needs s.y > 0 to pass the assertion above; here they are 2, 7, 0.025 and 4.5.
const Pair kPairs[] = {
    {{1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {1.0, 1.0, 1.0}},
    {{0.5, -1.0, 2.0}, {1.0, -0.5, 3.0}, {-2.0, 1.0, 0.25}},
    {{1e-3, 2e-3, -1e-3}, {4.0, 10.0, -1.0}, {3.0, -7.0, 2.0}},
    {{2.0, 1.0, 0.0, -1.0}, {1.0, 3.0, -2.0, 0.5}, {0.1, 0.2, 0.3, 0.4}},
};
INSTANTIATE_TEST_SUITE_P(Pairs, FirstUpdate, ::testing::ValuesIn(kPairs));

TEST(BfgsRule, NegativeCurvatureMakesTheNextRootFail) {
    // With s.y < 0, H+ y = s, so the next update from the same pair meets y.H.y = s.y < 0.
    NLP::BfgsRule rule(2);
    const NLP::Vector s = vector_of({1.0, 0.0});
    const NLP::Vector y = vector_of({-2.0, 1.0});
    const NLP::Vector g = vector_of({1.0, 1.0});
    NLP::Vector d(2);
    // This first update succeeds: from H = I, y.H.y = y.y = 5. The repeat meets y.H.y = s.y = -2.
    rule.direction(2, s, y, g, d);
    std::string message;
    try {
        rule.direction(2, s, y, g, d);
    } catch (const NLP::ArgumentError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("src/nlp/bfgs.hpp:"), std::string::npos) << message;
    EXPECT_NE(message.find("square root of -"), std::string::npos) << message;
}

// Both runs start from zero with the same settings but for the iteration limit, so the second
// repeats the first's evaluations before its own second search begins.
TEST(Bfgs, SecondSearchRunsAlongTheFirstUpdate) {
    // With iteration_limit 2 the second search starts from the first step's point along
    // d = -H+ g, H+ the update of I by that step: its unit trial is x1 + d.
    std::vector<std::vector<double>> points;
    NLP::Instance qn([&points](int n, const NLP::Vector& x, NLP::Vector& g) {
        points.push_back(values_of(x));
        return support::quadratic(n, x, g);
    });
    NLP::Vector x(3);
    NLP::Vector g(3);
    const NLP::Outcome first = qn.bfgs(3, 1, 20, 1e-8, 0.9, x, g);
    ASSERT_EQ(first.iterations, 1);
    // Taken before the points are cleared: it is also the zero-based index of the first trial of
    // the second search.
    const std::size_t first_calls = points.size();
    NLP::Vector g0(3);
    // Called directly, not through the instance, so it adds nothing to the recorded points.
    support::quadratic(3, NLP::Vector(3), g0);
    NLP::Vector s(3);
    NLP::Vector y(3);
    for (int i = 1; i <= 3; ++i) {
        s(i) = x(i) - 0.0;
        y(i) = g(i) - g0(i);
    }
    NLP::BfgsRule rule(3);
    NLP::Vector d(3);
    rule.direction(3, s, y, g, d);

    points.clear();
    // Fresh vectors, because x must keep the first step's point for the comparison at the end.
    NLP::Vector x2(3);
    NLP::Vector g2(3);
    const NLP::Outcome second = qn.bfgs(3, 2, 20, 1e-8, 0.9, x2, g2);
    EXPECT_EQ(second.iterations, 2);
    ASSERT_GT(points.size(), first_calls);
    // Compared exactly, which holds only while the rule used alone and the minimiser do the same
    // arithmetic in the same order.
    EXPECT_EQ(points[first_calls], (std::vector<double>{x(1) + d(1), x(2) + d(2), x(3) + d(3)}));
}

}  // namespace
