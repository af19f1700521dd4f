// The LU factorisation of symmetric matrices that need not be positive definite: indefinite
// ones solved against a known solution, singular ones and values that are not numbers refused,
// the empty matrix, and a pattern factored again with new values.
#include "nlp/lu.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "nlp/index.hpp"
#include "support/sparse.hpp"

namespace {

using Dense = std::vector<std::vector<double>>;

struct Case {
    const char* name;
    Dense a;  // symmetric
    bool regular;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const Case kCases[] = {
    {"PositiveDefinite", {{4, -1, 0}, {-1, 4, -1}, {0, -1, 4}}, true},
    {"IndefiniteDiagonal", {{2, 0, 0}, {0, -3, 0}, {0, 0, 5}}, true},
    // No diagonal pivot at all: the factorisation must pivot across it.
    {"ZeroDiagonal", {{0, 1}, {1, 0}}, true},
    // A chain of force densities 1, -0.5, 2, 1 between two supports: a weighted Laplacian with
    // one compression, indefinite (its diagonal 0.5, 1.5, 3 and a negative pivot on the way).
    {"LaplacianWithACompression", {{0.5, 0.5, 0}, {0.5, 1.5, -2}, {0, -2, 3}}, true},
    {"Singular", {{1, 1}, {1, 1}}, false},
    // A node between two supports held by a tension and an equal compression: a row of 0.
    {"ARowOfZeros", {{2, 0, -1}, {0, 0, 0}, {-1, 0, 2}}, false},
    // Rows that differ in the last bit of one entry: the second pivot is rounding.
    {"SingularToWorkingPrecision", {{4, 2}, {2, 1 + 0x1p-52}}, false},
    {"NotANumber", {{1, kNaN}, {kNaN, 1}}, false},
};

class Solves : public ::testing::TestWithParam<Case> {};

TEST_P(Solves, TheKnownSolutionOrRefuses) {
    const Dense& a = GetParam().a;
    const NLP::Sparse s = support::lower_triangle(a);
    NLP::LU lu(s);
    const bool factored = lu.factor(s);
    ASSERT_EQ(factored, GetParam().regular);
    if (!factored) return;
    const int n = s.n;
    NLP::Vector want(n);
    NLP::Vector b(n);
    for (int i = 1; i <= n; ++i) want(i) = 1.5 * i - 4.0;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j) sum = sum + a[NLP::to_size(i)][NLP::to_size(j)] * want(j + 1);
        b(i + 1) = sum;
    }
    NLP::Vector x(n);
    lu.solve(b, x);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(x(i), want(i), 1e-14 * 4.0) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(LU, Solves, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LU, TheEmptyMatrixIsItsOwnFactor) {
    const NLP::Sparse s = support::lower_triangle({});
    NLP::LU lu(s);
    EXPECT_TRUE(lu.factor(s));
    NLP::Vector b(0);
    NLP::Vector x(0);
    lu.solve(b, x);
}

// The values change under the same pattern: positive definite, then singular, then
// indefinite, each factor from the values of now.
TEST(LU, FactorsThePatternAgainWithNewValues) {
    NLP::Sparse s = support::lower_triangle({{3, 1}, {1, 3}});
    NLP::LU lu(s);
    ASSERT_TRUE(lu.factor(s));
    s.value = {1.0, 1.0, 1.0};
    EXPECT_FALSE(lu.factor(s));
    s.value = {1.0, 2.0, -1.0};  // a(1,1) = 1, a(2,1) = 2, a(2,2) = -1
    ASSERT_TRUE(lu.factor(s));
    NLP::Vector b(2);
    b(1) = 1.0 * 2.0 + 2.0 * 3.0;
    b(2) = 2.0 * 2.0 - 1.0 * 3.0;
    NLP::Vector x(2);
    lu.solve(b, x);
    EXPECT_NEAR(x(1), 2.0, 1e-15);
    EXPECT_NEAR(x(2), 3.0, 1e-15);
}

}  // namespace
