// The minimisers' stop at the rounding of the gradient. The objective is a separable quadratic,
// f(x) = sum_i (i x_i^2 / 2 - x_i), whose gradient carries a wobble of a fixed size that depends
// on the last bits of x, as the rounding of a sum of large terms does: no point has a gradient
// whose max-norm is much below the wobble, and a tolerance below it is never met.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "nlp/cholesky.hpp"
#include "nlp/nlp.hpp"

namespace {

constexpr int kSize = 8;

// A number in [-1, 1) from the bits of v: a different one for every representable v.
double wobble(double v) {
    const std::uint64_t mixed = std::bit_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ULL;
    return static_cast<double>(mixed >> 11) * 0x1.0p-52 - 1.0;
}

struct Rounded {
    double size = 1.0e-12;  // of the wobble
    double operator()(int n, const NLP::Vector& x, NLP::Vector& g) {
        double f = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double v = x(i);
            f = f + (0.5 * i * (v * v) - v);
            g(i) = (i * v - 1.0) + size * wobble(v);
        }
        return f;
    }
    NLP::Sparse pattern() {
        NLP::Sparse h;
        h.n = kSize;
        h.start.assign(1, 0);
        for (int j = 0; j < kSize; ++j) {
            h.row.push_back(j);
            h.value.push_back(0.0);
            h.start.push_back(j + 1);
        }
        return h;
    }
    int hessian(int n, const NLP::Vector&, NLP::Sparse& h, NLP::Curvature) {
        for (int j = 0; j < n; ++j) h.value[static_cast<std::size_t>(j)] = j + 1.0;
        return 0;
    }
};

enum class Method { lbfgs, bfgs, mbfgs, newton };

struct Case {
    const char* name;
    Method method;
};

const Case kCases[] = {{"Lbfgs", Method::lbfgs},
                       {"Bfgs", Method::bfgs},
                       {"Mbfgs", Method::mbfgs},
                       {"Newton", Method::newton}};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct Ended {
    NLP::Outcome outcome;
    double largest;  // norm(g) at the end
    NLP::Vector x;
};

// A run from x = 0 under the tolerance, with the rounding level given where it is not 0. The
// quasi-Newton methods are guarded, as where a level is given in the program: a step that moved
// nothing leaves a pair whose update divides 0 by 0.
Ended minimise(Method method, double tolerance, double level, Rounded objective = {}) {
    NLP::Instance qn(objective);
    qn.guard(true);
    if (level > 0.0) {
        NLP::Rounding rounding;
        rounding.level = [level](int, const NLP::Vector&) { return level; };
        qn.rounding(rounding);
    }
    NLP::Vector x(kSize);
    NLP::Vector g(kSize);
    const int limit = 2000;
    NLP::Outcome outcome;
    switch (method) {
        case Method::lbfgs:
            outcome = qn.lbfgs(5, kSize, limit, 20, tolerance, 0.9, x, g);
            break;
        case Method::bfgs:
            outcome = qn.bfgs(kSize, limit, 20, tolerance, 0.9, x, g);
            break;
        case Method::mbfgs:
            outcome = qn.mbfgs(kSize, limit, 20, tolerance, 0.9, x, g);
            break;
        case Method::newton:
            outcome = qn.newton(kSize, limit, 20, tolerance, 0.9, x, g).outcome;
            break;
    }
    return {outcome, NLP::norm(kSize, g), std::move(x)};
}

class Rounding : public testing::TestWithParam<Case> {};

// Given the level, the method stops soon after it gets there, and says why; the point is the
// minimiser x_i = 1 / i within what the wobble leaves. Without it, it runs to its limit.
TEST_P(Rounding, StopsWhereNoStepLowersTheGradient) {
    const Ended ended = minimise(GetParam().method, 1.0e-15, 1.0e-12);
    EXPECT_TRUE(ended.outcome.at_rounding);
    EXPECT_FALSE(ended.outcome.uphill);
    EXPECT_FALSE(ended.outcome.optimal);
    EXPECT_LT(ended.outcome.iterations, NLP::Rounding::stagnation * NLP::Rounding{}.patience);
    EXPECT_LE(ended.largest, NLP::Rounding::reach * 1.0e-12);
    for (int i = 1; i <= kSize; ++i) EXPECT_NEAR(ended.x(i), 1.0 / i, 1.0e-11) << "x(" << i << ")";
    const Ended without = minimise(GetParam().method, 1.0e-15, 0.0);
    EXPECT_FALSE(without.outcome.at_rounding);
    EXPECT_EQ(without.outcome.iterations, 2000);
}

// With a level far below the wobble the gradient is never taken for rounding's: the method goes
// on until neither the gradient nor the value has found a new low for ten times as long.
TEST_P(Rounding, ALevelBelowTheGradientLeavesTheLongerWatch) {
    const Ended ended = minimise(GetParam().method, 1.0e-15, 1.0e-20);
    EXPECT_TRUE(ended.outcome.at_rounding);
    EXPECT_GT(ended.outcome.iterations, NLP::Rounding::stagnation * NLP::Rounding{}.patience);
    EXPECT_LT(ended.outcome.iterations, 1000);
    for (int i = 1; i <= kSize; ++i) EXPECT_NEAR(ended.x(i), 1.0 / i, 1.0e-11) << "x(" << i << ")";
}

// A descent that meets its tolerance is the same to the bit with a level as without: the stop
// never touches a run that is still making progress.
TEST_P(Rounding, ChangesNothingInADescentThatMeetsItsTolerance) {
    const Ended with = minimise(GetParam().method, 1.0e-9, 1.0e-12);
    const Ended without = minimise(GetParam().method, 1.0e-9, 0.0);
    ASSERT_TRUE(without.outcome.optimal);
    EXPECT_TRUE(with.outcome.optimal);
    EXPECT_EQ(with.outcome.iterations, without.outcome.iterations);
    EXPECT_EQ(with.outcome.value, without.outcome.value);
    for (int i = 1; i <= kSize; ++i) EXPECT_EQ(with.x(i), without.x(i)) << "x(" << i << ")";
}

// A gradient that points the wrong way at every third evaluation: the pairs it leaves make the
// quasi-Newton direction climb, and the line search halts on it.
struct Flipping {
    int calls = 0;
    double operator()(int n, const NLP::Vector& x, NLP::Vector& g) {
        calls = calls + 1;
        const double sign = calls % 3 == 0 ? -1.0 : 1.0;
        double f = 0.0;
        for (int i = 1; i <= n; ++i) {
            f = f + 0.5 * (i * (x(i) * x(i)));
            g(i) = sign * (i * x(i));
        }
        return f;
    }
};

// Given a level, a direction that does not descend ends the descent where it stands, before
// the line search that would halt: the point is the one the halt leaves.
TEST(Rounding, ADirectionThatDoesNotDescendEndsTheDescentInsteadOfHalting) {
    auto run = [](bool level, bool& halted) {
        NLP::Instance qn(Flipping{});
        qn.guard(true);
        if (level) {
            NLP::Rounding rounding;
            rounding.level = [](int, const NLP::Vector&) { return 1.0e-300; };
            qn.rounding(rounding);
        }
        NLP::Vector x(3);
        NLP::Vector g(3);
        for (int i = 1; i <= 3; ++i) x(i) = 1.0;
        NLP::Outcome outcome{};
        testing::internal::CaptureStdout();
        try {
            outcome = qn.lbfgs(5, 3, 200, 20, 1.0e-12, 0.9, x, g);
        } catch (const NLP::HALT&) {
            halted = true;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), halted ? "Line Search Failure\n" : "");
        return std::pair{outcome, std::vector<double>{x(1), x(2), x(3)}};
    };
    bool halted = false;
    const auto [halting, halted_at] = run(false, halted);
    EXPECT_TRUE(halted);
    bool stopped_halted = false;
    const auto [stopped, stopped_at] = run(true, stopped_halted);
    EXPECT_FALSE(stopped_halted);
    EXPECT_TRUE(stopped.uphill);
    EXPECT_FALSE(stopped.at_rounding);
    EXPECT_FALSE(stopped.optimal);
    EXPECT_EQ(stopped_at, halted_at);
}

INSTANTIATE_TEST_SUITE_P(Minimisers, Rounding, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
