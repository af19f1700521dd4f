// The guard of the quasi-Newton minimisers: a direction that is not finite restarts from
// steepest descent. The objective is a hinge, f(x) = -x up to x = 10 and -x + 50 (x - 10)^2
// beyond, so that a line search of one trial ends in its straight part, where the gradient is
// the one it started from: the pair it leaves has y = 0, and every update divides by y.s = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "nlp/nlp.hpp"
#include "support/vectors.hpp"

namespace {

struct Hinge {
    double operator()(int, const NLP::Vector& x, NLP::Vector& g) {
        const double beyond = x(1) > 10.0 ? x(1) - 10.0 : 0.0;
        g(1) = -1.0 + 100.0 * beyond;
        return -x(1) + 50.0 * beyond * beyond;
    }
};

enum class Method { lbfgs, bfgs, mbfgs };

struct Case {
    const char* name;
    Method method;
};

const Case kCases[] = {{"Lbfgs", Method::lbfgs}, {"Bfgs", Method::bfgs}, {"Mbfgs", Method::mbfgs}};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

NLP::Outcome minimise(NLP::Instance<Hinge>& qn, Method method, NLP::Vector& x, NLP::Vector& g) {
    // One interpolation trial per search, at most 200 iterations, tolerance 1e-9.
    switch (method) {
        case Method::lbfgs:
            return qn.lbfgs(5, 1, 200, 1, 1e-9, 0.9, x, g);
        case Method::bfgs:
            return qn.bfgs(1, 200, 1, 1e-9, 0.9, x, g);
        case Method::mbfgs:
            return qn.mbfgs(1, 200, 1, 1e-9, 0.9, x, g);
    }
    return {};
}

class Guard : public testing::TestWithParam<Case> {};

TEST_P(Guard, RestartsWhereTheDirectionIsNotANumber) {
    NLP::Instance qn{Hinge{}};
    qn.guard(true);
    NLP::Vector x = support::vector_of({0.0});
    NLP::Vector g(1);
    const NLP::Outcome outcome = minimise(qn, GetParam().method, x, g);
    EXPECT_TRUE(outcome.optimal);
    EXPECT_GE(qn.restarts(), 1);
    EXPECT_NEAR(x(1), 10.01, 1e-9);
    EXPECT_TRUE(std::isfinite(outcome.value));
}

// Unguarded, the arithmetic runs as it falls: the first direction after the straight part is
// 0/0, and nothing after it is a number.
TEST_P(Guard, UnguardedRunsIntoWhatTheArithmeticGives) {
    NLP::Instance qn{Hinge{}};
    NLP::Vector x = support::vector_of({0.0});
    NLP::Vector g(1);
    const NLP::Outcome outcome = minimise(qn, GetParam().method, x, g);
    EXPECT_EQ(qn.restarts(), 0);
    EXPECT_FALSE(outcome.optimal && std::isfinite(outcome.value) && std::isfinite(g(1)));
}

INSTANTIATE_TEST_SUITE_P(Minimisers, Guard, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
