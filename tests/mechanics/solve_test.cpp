// The minimisers of the library on the energy of a small net whose equilibrium is known: two
// cables of constant force 5 between supports 10 apart carry 6 at the middle node, so that
// 2 T sin(a) = 6 puts the node 3.75 below the supports, with Pi = 10 * 6.25 - 6 * 3.75 = 40.
#include <gtest/gtest.h>

#include <string>

#include "mechanics/energy.hpp"
#include "nlp/nlp.hpp"
#include "support/minimise.hpp"
#include "support/net.hpp"

namespace {

model::Model two_cables() {
    support::Net net;
    net.nodes = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {5.0, 0.0, 0.0}};
    net.materials = {{1.0e5, 1.0, 0.0}};
    net.cables = {{1, 3, 1, 2, 5.0}, {3, 2, 1, 2, 5.0}};
    support::fix(net, 1);
    support::fix(net, 2);
    net.supports.push_back({3, 1});
    net.supports.push_back({3, 2});
    net.loads = {{3, 3, -6.0}};
    return support::started(net);
}

using support::Method;

class TwoCables : public testing::TestWithParam<Method> {};

TEST_P(TwoCables, EveryMinimiserFindsTheSameEquilibrium) {
    model::Model model = two_cables();
    ASSERT_EQ(model.variable_count, 1);
    ASSERT_EQ(model.variables.length(), 1);
    mechanics::Energy energy(model);
    NLP::Instance qn(
        [&energy](int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); });
    const support::Settings settings{.memory_size = 5,
                                     .iteration_limit = 100,
                                     .line_search_limit = 20,
                                     .tolerance = 1.0e-9,
                                     .curvature_factor = 0.9};
    const NLP::Outcome outcome =
        support::call(GetParam(), qn, settings, model.variables, model.gradient);
    EXPECT_TRUE(outcome.optimal);
    EXPECT_NEAR(model.variables(1), -3.75, 1.0e-9);
    EXPECT_NEAR(outcome.value, 40.0, 1.0e-12);
}

INSTANTIATE_TEST_SUITE_P(Solve, TwoCables,
                         testing::Values(Method::lbfgs, Method::bfgs, Method::mbfgs),
                         [](const auto& test) {
                             return std::string(support::name_of(test.param));
                         });

}  // namespace
