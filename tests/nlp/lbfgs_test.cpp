// The limited-memory minimiser's own behaviour: the memory sizes, and the ring released when
// HALT ends a call. What it shares with the other minimisers is tested in frame_test.cpp.
#include <gtest/gtest.h>

#include <vector>

#include "nlp/nlp.hpp"
#include "support/minimise.hpp"
#include "support/problems.hpp"
#include "support/vectors.hpp"

namespace {

using support::Method;
using support::Settings;
using support::values_of;
using support::vector_of;

TEST(Lbfgs, MemoryOfZeroActsAsOne) {
    Settings settings;
    settings.memory_size = 0;
    const support::Result zero =
        support::minimise(Method::lbfgs, support::rosenbrock, {-1.2, 1.0}, settings);
    settings.memory_size = 1;
    const support::Result one =
        support::minimise(Method::lbfgs, support::rosenbrock, {-1.2, 1.0}, settings);
    EXPECT_EQ(zero.outcome.iterations, one.outcome.iterations);
    EXPECT_EQ(zero.outcome.value, one.outcome.value);
    EXPECT_EQ(zero.x, one.x);
    EXPECT_EQ(zero.calls, one.calls);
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
    Settings settings;
    settings.memory_size = 3;
    settings.iteration_limit = 50;
    settings.tolerance = -1.0;
    EXPECT_EQ(support::halted(Method::lbfgs, qn, settings, x, g), "Line Search Failure\n");
    EXPECT_GE(calls, 40);
    EXPECT_EQ(values_of(g), (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
}

TEST(Lbfgs, RosenbrockConvergesWithAnyMemory) {
    for (int memory_size : {1, 3, 7}) {
        Settings settings;
        settings.memory_size = memory_size;
        settings.iteration_limit = 1000;
        const support::Result run =
            support::minimise(Method::lbfgs, support::rosenbrock, {-1.2, 1.0, -1.2, 1.0}, settings);
        EXPECT_TRUE(run.outcome.optimal) << memory_size;
        for (double xi : run.x) EXPECT_NEAR(xi, 1.0, 1e-6) << memory_size;
        EXPECT_LT(run.outcome.value, 1e-12) << memory_size;
    }
}

}  // namespace
