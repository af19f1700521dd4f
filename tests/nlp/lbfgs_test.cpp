// The limited-memory minimiser: the frame's counting and stopping, HALT, and convergence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nlp/nlp.hpp"
#include "support/problems.hpp"
#include "support/vectors.hpp"

namespace {

using support::values_of;
using support::vector_of;

using Function = double (*)(int, const NLP::Vector&, NLP::Vector&);

struct Result {
    NLP::Outcome outcome;
    std::vector<double> x;
    std::vector<double> g;
    int calls;
};

struct Settings {
    int memory_size = 5;
    int iteration_limit = 200;
    int line_search_limit = 20;
    double tolerance = 1e-8;
    double curvature_factor = 0.9;
};

Result minimise(Function function, std::vector<double> start, const Settings& settings) {
    Result run{};
    NLP::Instance qn([&run, function](int n, const NLP::Vector& x, NLP::Vector& g) {
        ++run.calls;
        return function(n, x, g);
    });
    const int n = static_cast<int>(start.size());
    NLP::Vector x(n);
    for (int i = 1; i <= n; ++i) x(i) = start[i - 1];
    NLP::Vector g(n);
    run.outcome =
        qn.lbfgs(settings.memory_size, n, settings.iteration_limit, settings.line_search_limit,
                 settings.tolerance, settings.curvature_factor, x, g);
    run.x = values_of(x);
    run.g = values_of(g);
    return run;
}

class LbfgsSingleStep : public ::testing::TestWithParam<int> {};

TEST_P(LbfgsSingleStep, MakesOneSteepestDescentSearch) {
    Settings settings;
    settings.iteration_limit = GetParam();
    const Result run = minimise(support::quadratic, {0.0, 0.0, 0.0}, settings);

    // The same step by hand: one evaluation, one line search along -g.
    int calls = 0;
    NLP::Instance qn([&calls](int n, const NLP::Vector& x, NLP::Vector& g) {
        ++calls;
        return support::quadratic(n, x, g);
    });
    NLP::Vector x(3);
    NLP::Vector g(3);
    const double f = support::quadratic(3, x, g);
    NLP::Vector d(3);
    for (int i = 1; i <= 3; ++i) d(i) = -g(i);
    const double value = qn.linesearch(3, 20, 0.9, f, x, g, d);

    EXPECT_EQ(run.outcome.iterations, 1);
    EXPECT_EQ(run.outcome.value, value);
    EXPECT_EQ(run.x, values_of(x));
    EXPECT_EQ(run.g, values_of(g));
    EXPECT_EQ(run.calls, 1 + calls);
    EXPECT_FALSE(run.outcome.optimal);
}

INSTANTIATE_TEST_SUITE_P(Limits, LbfgsSingleStep, ::testing::Values(1, 0, -5));

TEST(Lbfgs, OptimalAfterTheFirstStep) {
    const Result run = minimise(support::bowl, {0.0, 0.0, 0.0}, Settings{});
    EXPECT_EQ(run.outcome.iterations, 1);
    EXPECT_TRUE(run.outcome.optimal);
    EXPECT_EQ(run.outcome.value, 0.0);
    EXPECT_EQ(run.x, (std::vector<double>{1.0, 2.0, 3.0}));
    // Start, unit step, and the bracket end returned by cubic for its zero slope.
    EXPECT_EQ(run.calls, 3);
}

TEST(Lbfgs, NotOptimalAtTheIterationLimit) {
    Settings settings;
    settings.iteration_limit = 5;
    const Result run = minimise(support::rosenbrock, {-1.2, 1.0}, settings);
    EXPECT_EQ(run.outcome.iterations, 5);
    EXPECT_FALSE(run.outcome.optimal);
    EXPECT_GT(NLP::norm(2, vector_of({run.g[0], run.g[1]})), settings.tolerance);
}

TEST(Lbfgs, NegativeToleranceStopsOnlyOnTheLimit) {
    Settings settings;
    settings.iteration_limit = 7;
    settings.tolerance = -1.0;
    const Result run = minimise(support::rosenbrock, {-1.2, 1.0}, settings);
    EXPECT_EQ(run.outcome.iterations, 7);
    EXPECT_FALSE(run.outcome.optimal);
}

TEST(Lbfgs, MemoryOfZeroActsAsOne) {
    Settings settings;
    settings.memory_size = 0;
    const Result zero = minimise(support::rosenbrock, {-1.2, 1.0}, settings);
    settings.memory_size = 1;
    const Result one = minimise(support::rosenbrock, {-1.2, 1.0}, settings);
    EXPECT_EQ(zero.outcome.iterations, one.outcome.iterations);
    EXPECT_EQ(zero.outcome.value, one.outcome.value);
    EXPECT_EQ(zero.x, one.x);
    EXPECT_EQ(zero.calls, one.calls);
}

// Runs lbfgs expecting HALT; returns what it wrote on standard output.
template <class Q>
std::string halted(Q& qn, int memory_size, double tolerance, NLP::Vector& x, NLP::Vector& g) {
    testing::internal::CaptureStdout();
    std::string name;
    try {
        qn.lbfgs(memory_size, x.length(), 50, 20, tolerance, 0.9, x, g);
    } catch (const NLP::HALT& halt) {
        name = halt.name();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(name, "NLP.HALT");
    return out;
}

TEST(Lbfgs, ZeroStartingGradientHalts) {
    NLP::Instance<Function> qn(support::bowl);
    NLP::Vector x = vector_of({1.0, 2.0, 3.0});
    NLP::Vector g(3);
    EXPECT_EQ(halted(qn, 5, 1e-8, x, g), "Line Search Failure\n");
    EXPECT_EQ(values_of(x), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(values_of(g), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST(Lbfgs, NoVariablesHalts) {
    NLP::Instance<Function> qn(support::bowl);
    NLP::Vector x(0);
    NLP::Vector g(0);
    EXPECT_EQ(halted(qn, 5, 1e-8, x, g), "Line Search Failure\n");
}

TEST(Lbfgs, ExactMinimumWithNegativeToleranceHaltsInTheSecondSearch) {
    // The first step lands on the minimum; the loop goes on, and the direction from a zero
    // gradient is zero. The ring and work vectors are released on the way out.
    NLP::Instance<Function> qn(support::bowl);
    NLP::Vector x = vector_of({0.0, 0.0, 0.0});
    NLP::Vector g(3);
    EXPECT_EQ(halted(qn, 5, -1.0, x, g), "Line Search Failure\n");
    EXPECT_EQ(values_of(x), (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST(Lbfgs, HaltWithAFullRingReleasesIt) {
    // Rosenbrock's function, but a zero gradient from the 40th evaluation on: the search then
    // running returns with g = 0, and the next direction is zero.
    int calls = 0;
    NLP::Instance qn([&calls](int n, const NLP::Vector& x, NLP::Vector& g) {
        const double f = support::rosenbrock(n, x, g);
        if (++calls >= 40) {
            for (int i = 1; i <= n; ++i) g(i) = 0.0;
        }
        return f;
    });
    NLP::Vector x = vector_of({-1.2, 1.0, -1.2, 1.0});
    NLP::Vector g(4);
    EXPECT_EQ(halted(qn, 3, -1.0, x, g), "Line Search Failure\n");
    EXPECT_GE(calls, 40);
    EXPECT_EQ(values_of(g), (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
}

TEST(Lbfgs, QuadraticReachesItsMinimiser) {
    const Result run = minimise(support::quadratic, {0.0, 0.0, 0.0}, Settings{});
    EXPECT_TRUE(run.outcome.optimal);
    EXPECT_LT(run.outcome.iterations, 20);
    EXPECT_NEAR(run.x[0], 1.0, 1e-8);
    EXPECT_NEAR(run.x[1], -1.0, 1e-8);
    EXPECT_NEAR(run.x[2], 2.0, 1e-8);
    EXPECT_NEAR(run.outcome.value, -4.5, 1e-14);
}

TEST(Lbfgs, RosenbrockConverges) {
    for (int memory_size : {1, 3, 7}) {
        Settings settings;
        settings.memory_size = memory_size;
        settings.iteration_limit = 1000;
        const Result run = minimise(support::rosenbrock, {-1.2, 1.0, -1.2, 1.0}, settings);
        EXPECT_TRUE(run.outcome.optimal) << memory_size;
        for (double xi : run.x) EXPECT_NEAR(xi, 1.0, 1e-6) << memory_size;
        EXPECT_LT(run.outcome.value, 1e-12) << memory_size;
    }
}

}  // namespace
