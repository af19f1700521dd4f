// GMRES against known solutions of small unsymmetric systems: with no preconditioner it reaches
// the solution within n products (exactly, up to rounding), with the matrix's own inverse in
// one, restarted within more; a right-hand side of 0 gives 0, and a budget of products too small
// stops it with the residue it reached.
#include "nlp/gmres.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using Dense = std::vector<std::vector<double>>;

void times(const Dense& a, const std::vector<double>& v, std::vector<double>& y) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        y[i] = 0.0;
        for (std::size_t j = 0; j < a.size(); ++j) y[i] = y[i] + a[i][j] * v[j];
    }
}

// An unsymmetric matrix, diagonally dominant, and its inverse worked by hand (det = 20).
const Dense kA = {{4, 1, 0}, {-2, 3, 1}, {0, 2, 2}};
const Dense kInverse = {{4.0 / 20, -2.0 / 20, 1.0 / 20},
                        {4.0 / 20, 8.0 / 20, -4.0 / 20},
                        {-4.0 / 20, -8.0 / 20, 14.0 / 20}};
const Dense kIdentity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<double> kX = {1.0, -2.0, 3.0};

struct Case {
    const char* name;
    const Dense* preconditioner;
    int restart;
    int most;
    double tolerance;
    std::vector<double> x;  // the solution sought
    int products;           // the most products it may take
    double residue;         // the most relative residue it may leave
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

const Case kCases[] = {
    // The Krylov space of a 3 x 3 matrix is whole after 3 products, and one more checks.
    {"UnpreconditionedWithinN", &kIdentity, 8, 24, 1e-12, kX, 5, 1e-12},
    // With the inverse as preconditioner the first solution is the answer: one product.
    {"ExactPreconditionerAtOnce", &kInverse, 8, 24, 1e-12, kX, 1, 1e-12},
    {"RestartedAfterEachProduct", &kIdentity, 1, 200, 1e-12, kX, 200, 1e-12},
    {"RightHandSideZero", &kIdentity, 8, 24, 1e-12, {0.0, 0.0, 0.0}, 0, 0.0},
    // One Krylov vector of the three it needs, and the product of the residue reached:
    // stopped, short of the tolerance.
    {"OutOfProducts", &kIdentity, 8, 3, 1e-12, kX, 3, 1.0},
};

class GmresCase : public testing::TestWithParam<Case> {};

TEST_P(GmresCase, SolvesWithinItsProducts) {
    const Case& c = GetParam();
    std::vector<double> b(3);
    times(kA, c.x, b);
    NLP::Gmres g;
    g.multiply = [](const std::vector<double>& v, std::vector<double>& y) { times(kA, v, y); };
    g.precondition = [&c](const std::vector<double>& v, std::vector<double>& y) {
        times(*c.preconditioner, v, y);
    };
    g.restart = c.restart;
    g.most = c.most;
    g.tolerance = c.tolerance;
    std::vector<double> x;
    int products = -1;
    const double residue = NLP::gmres(g, b, x, products);
    EXPECT_LE(products, c.products);
    EXPECT_LE(residue, c.residue);
    if (c.residue <= c.tolerance) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(x[i], c.x[i], 1e-10) << i;
    } else {
        EXPECT_GT(residue, c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Gmres, GmresCase, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
