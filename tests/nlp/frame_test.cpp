// What the three minimisers share: the first steepest-descent step, the counting and stopping
// of the frame, HALT, and convergence to the same minimiser.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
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

using Function = double (*)(int, const NLP::Vector&, NLP::Vector&);

// Both suites below run over this list, so a minimiser added here is held to every test of the
// frame.
const Method kMethods[] = {Method::lbfgs, Method::bfgs, Method::mbfgs};

// Names the Frame instances. SingleStep has a tuple as its parameter and builds its names in a
// lambda instead.
std::string method_name(const ::testing::TestParamInfo<Method>& info) {
    return support::name_of(info.param);
}

class SingleStep : public ::testing::TestWithParam<std::tuple<Method, int>> {};

// Limits of 1, 0 and -5 must all give exactly one iteration: the first search is made whatever the
// limit says, and the limit can only stop what follows it.
TEST_P(SingleStep, IsOneSteepestDescentSearch) {
    const auto [method, limit] = GetParam();
    Settings settings;
    settings.iteration_limit = limit;
    const support::Result run =
        support::minimise(method, support::quadratic, {0.0, 0.0, 0.0}, settings);

    // The same step by hand: one evaluation, one line search along -g.
    int calls = 0;
    // Counts the evaluations of the search alone. The starting evaluation below calls the
    // quadratic directly and is not counted, hence the 1 added when the totals are compared.
    NLP::Instance qn([&calls](int n, const NLP::Vector& x, NLP::Vector& g) {
        ++calls;
        return support::quadratic(n, x, g);
    });
    NLP::Vector x(3);
    NLP::Vector g(3);
    const double f = support::quadratic(3, x, g);
    NLP::Vector d(3);
    for (int i = 1; i <= 3; ++i) d(i) = -g(i);
    // The search moves x and g in place to its last trial. The comparisons that follow are exact,
    // not within a tolerance, so this search must make the same trials as the minimiser's own,
    // with the same direction, trial limit and curvature factor.
    const double value = qn.linesearch(3, 20, 0.9, f, x, g, d);

    EXPECT_EQ(run.outcome.iterations, 1);
    EXPECT_EQ(run.outcome.value, value);
    EXPECT_EQ(run.x, values_of(x));
    EXPECT_EQ(run.g, values_of(g));
    EXPECT_EQ(run.calls, 1 + calls);
    EXPECT_FALSE(run.outcome.optimal);
}

INSTANTIATE_TEST_SUITE_P(Limits, SingleStep,
                         ::testing::Combine(::testing::ValuesIn(kMethods),
                                            ::testing::Values(1, 0, -5)),
                         [](const auto& test) {
                             // A test name may not hold a minus sign, so -5 is written as _minus5,
                             // while 1 becomes _1.
                             const int limit = std::get<1>(test.param);
                             return std::string(support::name_of(std::get<0>(test.param))) +
                                    (limit < 0 ? "_minus" : "_") +
                                    std::to_string(limit < 0 ? -limit : limit);
                         });

class Frame : public ::testing::TestWithParam<Method> {};

// From the origin the unit step along -g is (1, 2, 3), the minimiser itself, with no rounding.
// That is why the point and the value 0 can be compared exactly.
TEST_P(Frame, OptimalAfterTheFirstStep) {
    const support::Result run =
        support::minimise(GetParam(), support::bowl, {0.0, 0.0, 0.0}, Settings{});
    EXPECT_EQ(run.outcome.iterations, 1);
    EXPECT_TRUE(run.outcome.optimal);
    EXPECT_EQ(run.outcome.value, 0.0);
    EXPECT_EQ(run.x, (std::vector<double>{1.0, 2.0, 3.0}));
    // Start, unit step, and the bracket end returned by cubic for its zero slope.
    EXPECT_EQ(run.calls, 3);
}

TEST_P(Frame, NotOptimalAtTheIterationLimit) {
    Settings settings;
    settings.iteration_limit = 5;
    const support::Result run =
        support::minimise(GetParam(), support::rosenbrock, {-1.2, 1.0}, settings);
    EXPECT_EQ(run.outcome.iterations, 5);
    EXPECT_FALSE(run.outcome.optimal);
    // A gradient still above the tolerance shows that the limit ended the run and that the outcome
    // is rightly not optimal.
    EXPECT_GT(NLP::norm(2, vector_of({run.g[0], run.g[1]})), settings.tolerance);
}

// A gradient norm is at least 0 and so cannot pass a tolerance of -1, which leaves the iteration
// limit of 7 as the way to return.
TEST_P(Frame, NegativeToleranceStopsOnlyOnTheLimit) {
    Settings settings;
    settings.iteration_limit = 7;
    settings.tolerance = -1.0;
    const support::Result run =
        support::minimise(GetParam(), support::rosenbrock, {-1.2, 1.0}, settings);
    EXPECT_EQ(run.outcome.iterations, 7);
    EXPECT_FALSE(run.outcome.optimal);
}

// Starting on the minimiser is not reported as optimal. The first search comes before any test of
// convergence, and with g = 0 the slope d.g is 0, not negative, so the search halts with x
// untouched.
TEST_P(Frame, ZeroStartingGradientHalts) {
    NLP::Instance<Function> qn(support::bowl);
    NLP::Vector x = vector_of({1.0, 2.0, 3.0});
    NLP::Vector g(3);
    EXPECT_EQ(support::halted(GetParam(), qn, Settings{}, x, g), "Line Search Failure\n");
    EXPECT_EQ(values_of(x), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(values_of(g), (std::vector<double>{0.0, 0.0, 0.0}));
}

// With no variables d.g is an empty sum, 0, and the search refuses it just as it does a zero
// gradient.
TEST_P(Frame, NoVariablesHalts) {
    NLP::Instance<Function> qn(support::bowl);
    NLP::Vector x(0);
    NLP::Vector g(0);
    EXPECT_EQ(support::halted(GetParam(), qn, Settings{}, x, g), "Line Search Failure\n");
}

TEST_P(Frame, ExactMinimumWithNegativeToleranceHaltsInTheSecondSearch) {
    // The first step lands on the minimum; the loop goes on, and the direction from a zero
    // gradient is zero. The work storage is released on the way out.
    NLP::Instance<Function> qn(support::bowl);
    NLP::Vector x = vector_of({0.0, 0.0, 0.0});
    NLP::Vector g(3);
    Settings settings;
    settings.tolerance = -1.0;
    EXPECT_EQ(support::halted(GetParam(), qn, settings, x, g), "Line Search Failure\n");
    // The second search fails before it moves x, so the caller still holds the point reached by
    // the first step.
    EXPECT_EQ(values_of(x), (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST_P(Frame, QuadraticReachesItsMinimiser) {
    const support::Result run =
        support::minimise(GetParam(), support::quadratic, {0.0, 0.0, 0.0}, Settings{});
    EXPECT_TRUE(run.outcome.optimal);
    EXPECT_LT(run.outcome.iterations, 30);
    EXPECT_NEAR(run.x[0], 1.0, 1e-8);
    EXPECT_NEAR(run.x[1], -1.0, 1e-8);
    EXPECT_NEAR(run.x[2], 2.0, 1e-8);
    // The value can be held much closer than the point: near a minimum its error goes with the
    // square of the error in x, so 1e-8 in x is of the order of 1e-16 in the value.
    EXPECT_NEAR(run.outcome.value, -4.5, 1e-14);
}

TEST_P(Frame, RosenbrockReachesTheMinimiserOfLbfgs) {
    Settings settings;
    settings.iteration_limit = 1000;
    settings.tolerance = 1e-9;
    const std::vector<double> start = {-1.2, 1.0, -1.2, 1.0};
    const support::Result run = support::minimise(GetParam(), support::rosenbrock, start, settings);
    const support::Result reference =
        support::minimise(Method::lbfgs, support::rosenbrock, start, settings);
    // Without a converged reference the comparisons below would mean nothing, so the test stops
    // here. For lbfgs itself the two runs are the same, and the check against 1.0 is the one that
    // counts.
    ASSERT_TRUE(reference.outcome.optimal);
    EXPECT_TRUE(run.outcome.optimal);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(run.x[i], reference.x[i], 1e-8) << i;
        EXPECT_NEAR(run.x[i], 1.0, 1e-8) << i;
    }
    EXPECT_LT(run.outcome.value, 1e-16);
}

INSTANTIATE_TEST_SUITE_P(Methods, Frame, ::testing::ValuesIn(kMethods), method_name);

}  // namespace
