// The sparse Cholesky factorisation: the supervariables it finds in a pattern, solutions of
// matrices whose unknowns come in groups (or do not) by each ordering, and the matrices it
// refuses.
#include "nlp/cholesky.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "nlp/index.hpp"
#include "support/sparse.hpp"

namespace {

using NLP::to_size;

// A lower triangle from its rows column by column, the values zero.
NLP::Sparse lower(const std::vector<std::vector<int>>& columns) {
    NLP::Sparse a;
    a.n = static_cast<int>(columns.size());
    a.start.push_back(0);
    for (const std::vector<int>& rows : columns) {
        a.row.insert(a.row.end(), rows.begin(), rows.end());
        a.start.push_back(static_cast<int>(a.row.size()));
    }
    a.value.assign(a.row.size(), 0.0);
    return a;
}

struct GroupCase {
    std::string name;
    std::vector<std::vector<int>> columns;
    std::vector<int> first;  // the groups' first columns, then n
};

const GroupCase kGroupCases[] = {
    {"Empty", {}, {0}},
    {"DiagonalOnly", {{0}, {1}, {2}}, {0, 1, 2, 3}},
    {"Dense", {{0, 1, 2}, {1, 2}, {2}}, {0, 3}},
    {"PairsInAChain",
     {{0, 1, 2, 3}, {1, 2, 3}, {2, 3, 4, 5}, {3, 4, 5}, {4, 5}, {5}},
     {0, 2, 4, 6}},
    // Columns 1 and 2 agree below the diagonal, but column 0 holds row 1 and not row 2.
    {"CutByAColumnBefore", {{0, 1}, {1, 2}, {2}}, {0, 1, 2, 3}},
    // Column 0 holds row 2 and column 1 does not.
    {"DifferentBelow", {{0, 1, 2}, {1}, {2}}, {0, 1, 2, 3}},
    {"DiagonalLeftOut", {{1}, {}}, {0, 2}},
    {"TripleThenSingle", {{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {3}}, {0, 4}},
    {"TripleBesideSingle", {{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {3, 4}, {4}}, {0, 3, 4, 5}},
};

class Supervariables : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Supervariables, GroupsConsecutiveColumnsOfOnePattern) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(NLP::supervariables(lower(c.columns)), c.first);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Supervariables, ::testing::ValuesIn(kGroupCases),
                         [](const auto& test) { return test.param.name; });

// A symmetric positive definite matrix over points of a few unknowns each (consecutive
// columns), every unknown of a point coupled to every unknown of the point and of the points
// linked to it: strictly diagonally dominant, the couplings of varied sizes.
struct Points {
    std::vector<int> sizes;
    std::vector<std::pair<int, int>> links;
};

std::vector<std::vector<double>> dense(const Points& points) {
    std::vector<std::size_t> first{0};
    for (const int size : points.sizes) first.push_back(first.back() + to_size(size));
    const std::size_t n = first.back();
    std::vector<std::vector<bool>> joined(n, std::vector<bool>(n, false));
    auto join = [&](std::size_t p, std::size_t q) {
        for (std::size_t i = first[p]; i < first[p + 1]; ++i)
            for (std::size_t j = first[q]; j < first[q + 1]; ++j)
                joined[i][j] = joined[j][i] = true;
    };
    for (std::size_t p = 0; p < points.sizes.size(); ++p) join(p, p);
    for (const auto& [p, q] : points.links) join(to_size(p), to_size(q));
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        double off = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j || !joined[i][j]) continue;
            a[i][j] = -0.1 - 0.05 * static_cast<double>((i + j) % 5);
            off = off - a[i][j];
        }
        a[i][i] = 1.0 + 0.1 * static_cast<double>(i % 3) + off;
    }
    return a;
}

struct SolveCase {
    std::string name;
    Points points;
    NLP::Ordering ordering;
};

// Eight points on a grid of two rows of four.
const std::vector<std::pair<int, int>> kGrid = {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6},
                                                {6, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
const std::vector<std::pair<int, int>> kPath = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                                                {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}};

const SolveCase kSolveCases[] = {
    {"TriplesNestedDissection",
     {{3, 3, 3, 3, 3, 3, 3, 3}, kGrid},
     NLP::Ordering::nested_dissection},
    {"TriplesMinimumDegree", {{3, 3, 3, 3, 3, 3, 3, 3}, kGrid}, NLP::Ordering::minimum_degree},
    {"TriplesAutomatic", {{3, 3, 3, 3, 3, 3, 3, 3}, kGrid}, NLP::Ordering::automatic},
    {"MixedNestedDissection", {{3, 2, 1, 3, 3, 2, 1, 3}, kGrid}, NLP::Ordering::nested_dissection},
    {"MixedMinimumDegree", {{3, 2, 1, 3, 3, 2, 1, 3}, kGrid}, NLP::Ordering::minimum_degree},
    {"NoGroupsNestedDissection",
     {std::vector<int>(11, 1), kPath},
     NLP::Ordering::nested_dissection},
    {"NoGroupsMinimumDegree", {std::vector<int>(11, 1), kPath}, NLP::Ordering::minimum_degree},
};

class CholeskySolve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(CholeskySolve, FindsTheKnownSolution) {
    const SolveCase& c = GetParam();
    const std::vector<std::vector<double>> a = dense(c.points);
    const NLP::Sparse s = support::lower_triangle(a);
    const int n = s.n;
    NLP::Vector b(n);
    NLP::Vector x(n);
    std::vector<double> known(a.size());
    for (int i = 0; i < n; ++i) known[to_size(i)] = 1.0 + 0.25 * (i % 7) - 0.5 * (i % 2);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b(i + 1) = b(i + 1) + a[to_size(i)][to_size(j)] * known[to_size(j)];
    NLP::Cholesky cholesky(s, c.ordering);
    ASSERT_TRUE(cholesky.factor(s, 0.0));
    cholesky.solve(b, x);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x(i + 1), known[to_size(i)], 1e-12) << "unknown " << i;
}

INSTANTIATE_TEST_SUITE_P(Matrices, CholeskySolve, ::testing::ValuesIn(kSolveCases),
                         [](const auto& test) { return test.param.name; });

// The wrapper on small matrices whose factors are known: a solution where the matrix plus its
// shift is positive definite, a refusal where it is not or holds a value that is not a number.
struct FactorCase {
    const char* name;
    std::vector<std::vector<double>> a;  // whole, symmetric
    double shift;
    bool factored;
    std::vector<double> x;  // the solution of (a + shift I) x = (a + shift I) * x
};

void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const FactorCase kFactorCases[] = {
    {"PositiveDefinite", {{4, 1, 0}, {1, 3, 1}, {0, 1, 2}}, 0.0, true, {1.0, -2.0, 0.5}},
    // [1 2; 2 1]: eigenvalues 3 and -1.
    {"IndefiniteRefused", {{1, 2}, {2, 1}}, 0.0, false, {}},
    {"IndefiniteShiftedByTwo", {{1, 2}, {2, 1}}, 2.0, true, {1.0, 1.0}},
    {"SingularRefused", {{1, 1}, {1, 1}}, 0.0, false, {}},
    {"Empty", {}, 0.0, true, {}},
    {"NotANumberRefused", {{1, kNaN}, {kNaN, 1}}, 0.0, false, {}},
    {"NotANumberShiftRefused", {{2, 0}, {0, 2}}, kNaN, false, {}},
};

class Factors : public ::testing::TestWithParam<FactorCase> {};

TEST_P(Factors, SolvesOrRefuses) {
    const FactorCase& c = GetParam();
    const NLP::Sparse s = support::lower_triangle(c.a);
    const int n = s.n;
    for (const NLP::Ordering ordering :
         {NLP::Ordering::minimum_degree, NLP::Ordering::nested_dissection}) {
        NLP::Cholesky cholesky(s, ordering);
        ASSERT_EQ(cholesky.factor(s, c.shift), c.factored);
        if (!c.factored) continue;
        NLP::Vector b(n);
        for (int i = 0; i < n; ++i) {
            double sum = c.shift * c.x[static_cast<std::size_t>(i)];
            for (int j = 0; j < n; ++j)
                sum = sum + c.a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] *
                                c.x[static_cast<std::size_t>(j)];
            b(i + 1) = sum;
        }
        NLP::Vector x(n);
        cholesky.solve(b, x);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(x(i + 1), c.x[static_cast<std::size_t>(i)], 1e-14) << "unknown " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cholesky, Factors, ::testing::ValuesIn(kFactorCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Nothing of the matrix analysed is kept: a copy of it, elsewhere, with new values, is factored
// from where it is now; a matrix of another pattern is refused.
TEST(Cholesky, FactorsTheMatrixWhereItIsNow) {
    const NLP::Sparse analysed = support::lower_triangle({{2, 1}, {1, 2}});
    NLP::Cholesky cholesky(analysed);
    NLP::Sparse moved = analysed;
    moved.value = {3.0, 2.0, 3.0};  // (3 2; 2 3) (1, 1) = (5, 5)
    ASSERT_TRUE(cholesky.factor(moved, 0.0));
    NLP::Vector b(2);
    NLP::Vector x(2);
    b(1) = 5.0;
    b(2) = 5.0;
    cholesky.solve(b, x);
    EXPECT_NEAR(x(1), 1.0, 1e-14);
    EXPECT_NEAR(x(2), 1.0, 1e-14);
    const NLP::Sparse other = support::lower_triangle({{2, 0, 0}, {0, 2, 0}, {0, 0, 2}});
    EXPECT_THROW(cholesky.factor(other, 0.0), std::logic_error);
}

}  // namespace
