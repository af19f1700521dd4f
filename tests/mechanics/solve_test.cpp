// The minimisers of the library on the energy of a small net whose equilibrium is known: two
// cables of constant force 5 between supports 10 apart carry 6 at the middle node, so that
// 2 T sin(a) = 6 puts the node 3.75 below the supports, with Pi = 10 * 6.25 - 6 * 3.75 = 40.
#include <gtest/gtest.h>

#include <string>

#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "nlp/nlp.hpp"
#include "support/minimise.hpp"
#include "support/net.hpp"

namespace {

model::Model two_cables() {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {5.0, 0.0, 0.0}};
    net.materials = {{1.0e5, 1.0, 0.0, false}};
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

// Node 2 hangs between a cable from node 1, 10 above it, and one to node 3, 10 below, free
// along Z only; both shortened to a pretension of 10 (E A = 1000, cut 10/101: rest length
// 1000/101, E A / Lr = 101). A load P along Z stretches one cable and eases the other by
// P / 202 while both are taut, up to |P| = 20; beyond, the eased one is slack and the other
// carries P alone, stretched by (|P| - 10) / 101. Run on from where the last load left it, as a
// load reversed: the slack cable comes back taut.
struct Stage {
    const char* name;
    double load;          // along Z at node 2
    double displacement;  // of node 2 along Z
    double upper, lower;  // axial loads
    int slack;            // elements slack
};

const Stage kStages[] = {
    {"DownLowerSlack", -30.0, -20.0 / 101.0, 30.0, 0.0, 1},
    {"ReversedUpperSlack", 30.0, 20.0 / 101.0, 0.0, 30.0, 1},
    {"SmallDownBothTaut", -10.0, -10.0 / 202.0, 15.0, 5.0, 0},
    {"DownAgainLowerSlack", -30.0, -20.0 / 101.0, 30.0, 0.0, 1},
};

TEST(TensionOnly, CableGoesSlackAndTightAgainAsTheLoadIsReversed) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 10.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, -10.0}};
    net.materials = {{1000.0, 1.0, 0.0, false}};
    net.cables = {{1, 2, 1, 1, 10.0 / 101.0}, {2, 3, 1, 1, 10.0 / 101.0}};
    support::fix(net, 1);
    support::fix(net, 3);
    net.supports.push_back({2, 1});
    net.supports.push_back({2, 2});
    net.loads = {{2, 3, 0.0}};
    net.tolerance_factor = 1.0e-9;
    model::Model model = support::started(net);
    model.tension_only = true;
    ASSERT_EQ(model.variable_count, 1);
    const support::Settings settings{.memory_size = 5,
                                     .iteration_limit = 100,
                                     .line_search_limit = 20,
                                     .tolerance = 1.0e-9,
                                     .curvature_factor = 0.9};
    for (const Stage& stage : kStages) {
        SCOPED_TRACE(stage.name);
        model.load(2, 3) = stage.load;
        mechanics::Energy energy(model);
        NLP::Instance qn(
            [&energy](int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); });
        const NLP::Outcome outcome =
            support::call(Method::lbfgs, qn, settings, model.variables, model.gradient);
        EXPECT_TRUE(outcome.optimal);
        EXPECT_NEAR(model.variables(1), stage.displacement, 1.0e-10);
        mechanics::EndForces ends;
        EXPECT_NEAR(mechanics::cableobj(model, model.elements(1), model.variables, ends).axial_load,
                    stage.upper, 1.0e-8);
        EXPECT_NEAR(mechanics::cableobj(model, model.elements(2), model.variables, ends).axial_load,
                    stage.lower, 1.0e-8);
        EXPECT_EQ(mechanics::slack_count(model, model.variables), stage.slack);
    }
}

}  // namespace
