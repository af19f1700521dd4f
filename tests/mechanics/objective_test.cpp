// The total potential energy: its gradient is its derivative, the load and element terms
// enter as the net says, and nothing is kept between evaluations.
#include "mechanics/objective.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "mechanics/cable.hpp"
#include "nlp/norm.hpp"
#include "support/differences.hpp"
#include "support/net.hpp"

namespace {

// Node 1 fully fixed and displaced, node 2 fixed in Z and displaced, node 3 fixed in X and Y
// without movement, nodes 4 and 5 free; every state among the elements; loads on free and
// fixed dofs; self-weight.
support::Sketch mixed() {
    support::Sketch net;
    net.nodes = {
        {0.0, 0.0, 0.0}, {4.0, 0.0, 0.5}, {2.0, 3.5, -0.4}, {1.7, 1.1, 0.2}, {2.6, 0.9, -0.1}};
    net.materials = {{1500.0, 0.02, 0.3, false}, {900.0, 0.05, 0.1, false}};
    // Each entry is first node, last node, material, state and cut. The cut is a shortening in
    // state 1 and a force in state 2, and it takes both signs: element 4 is lengthened by 0.01 and
    // element 6 carries a prescribed compression of 10.
    net.cables = {{1, 4, 1, 0, 0.0}, {2, 4, 1, 1, 0.02},  {3, 4, 2, 2, 30.0}, {4, 5, 2, 1, -0.01},
                  {5, 1, 1, 0, 0.0}, {5, 2, 2, 2, -10.0}, {5, 3, 1, 0, 0.0}};
    support::fix(net, 1, 0.02, -0.01, 0.03);
    net.supports.push_back({2, 3, -0.05});
    net.supports.push_back({3, 1, 0.0});
    net.supports.push_back({3, 2, 0.0});
    net.loads = {{4, 3, -2.0}, {5, 1, 0.7}, {3, 2, 5.0}, {1, 3, -4.0}};
    return net;
}

void fill(NLP::Vector& x) {
    // Displacements within 0.01 of zero, with mixed signs and no repeats, so that swapped dofs
    // would show: x(1) is about 0.0099, x(2) 0.0014 and x(3) -0.0092.
    for (int v = 1; v <= x.length(); ++v) x(v) = 0.01 * std::sin(1.3 * v + 0.4);
}

TEST(Objective, GradientIsTheDerivativeOfTheEnergy) {
    const model::Model model = support::started(mixed());
    const int n = model.variable_count;
    ASSERT_EQ(n, 9);
    NLP::Vector x(n);
    fill(x);
    NLP::Vector g(n);
    mechanics::objective(model, n, x, g);
    // The tolerance grows with the gradient but does not drop below 1e-7, so a small gradient does
    // not demand more than a difference quotient can give.
    const double largest = std::max(1.0, NLP::norm(n, g));

    NLP::Vector shifted(n);
    NLP::Vector scratch(n);
    for (int v = 1; v <= n; ++v) {
        const double difference = support::central(
            [&](double s) {
                // The whole point is copied afresh because shifted still holds the step of the
                // previous call.
                for (int w = 1; w <= n; ++w) shifted(w) = x(w);
                shifted(v) = x(v) + s;
                return mechanics::objective(model, n, shifted, scratch);
            },
            1e-6);
        EXPECT_NEAR(g(v), difference, 1e-7 * largest) << "dof " << v;
    }
}

TEST(Objective, TwoEvaluationsAgreeAndTheGradientIsNeverRead) {
    const model::Model model = support::started(mixed());
    const int n = model.variable_count;
    NLP::Vector x(n);
    fill(x);
    NLP::Vector first(n);
    NLP::Vector second(n);
    // A gradient that was added to instead of overwritten would stay NaN, and NaN compares unequal
    // to itself, so the loop below would fail.
    for (int v = 1; v <= n; ++v) second(v) = std::numeric_limits<double>::quiet_NaN();
    const double f1 = mechanics::objective(model, n, x, first);
    const double f2 = mechanics::objective(model, n, x, second);
    EXPECT_EQ(f1, f2);
    for (int v = 1; v <= n; ++v) EXPECT_EQ(first(v), second(v)) << "dof " << v;
}

TEST(Objective, LoadOnAFixedDofChangesNothing) {
    support::Sketch net = mixed();
    const model::Model plain = support::started(net);
    // Both dofs have a prescribed movement, so work done there would show in the energy: 123 times
    // 0.02 is 2.46 at node 1 X, and -77 times -0.05 is 3.85 at node 2 Z.
    net.loads.push_back({1, 1, 123.0});
    net.loads.push_back({2, 3, -77.0});
    const model::Model loaded = support::started(net);
    const int n = plain.variable_count;
    NLP::Vector x(n);
    fill(x);
    NLP::Vector g_plain(n);
    NLP::Vector g_loaded(n);
    EXPECT_EQ(mechanics::objective(plain, n, x, g_plain),
              mechanics::objective(loaded, n, x, g_loaded));
    for (int v = 1; v <= n; ++v) EXPECT_EQ(g_plain(v), g_loaded(v)) << "dof " << v;
}

TEST(Objective, WithoutElementsOnlyTheLoadsWork) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
    // This dof moves by 0.3 and carries a load of 9, yet neither the expected energy nor the
    // gradient has a term for it.
    net.supports = {{1, 2, 0.3}};
    net.loads = {{1, 1, 2.0}, {1, 2, 9.0}, {2, 3, -3.0}, {2, 1, 0.5}};
    const model::Model model = support::started(net);
    const int n = model.variable_count;
    ASSERT_EQ(n, 5);
    NLP::Vector x(n);
    fill(x);
    NLP::Vector g(n);
    const double f = mechanics::objective(model, n, x, g);
    // Free dofs 1..5 are node 1 X, Z and node 2 X, Y, Z; node 1 Y is fixed.
    const double loads[] = {2.0, 0.0, 0.5, 0.0, -3.0};
    double expected = 0.0;
    for (int v = 1; v <= n; ++v) {
        // Subtracted one by one in dof order because the result is compared exactly, and another
        // order could round differently.
        expected = expected - loads[v - 1] * x(v);
        EXPECT_EQ(g(v), -loads[v - 1]) << "dof " << v;
    }
    EXPECT_EQ(f, expected);
}

TEST(Objective, WithEveryDofFixedOnlyTheElementsCount) {
    support::Sketch net = mixed();
    // Nodes 2 and 3 are already partly held by mixed(). Node 2 keeps the same -0.05 along Z, and
    // naming a dof twice must not upset the count of variables.
    support::fix(net, 2, 0.0, 0.01, -0.05);
    support::fix(net, 3);
    support::fix(net, 4, 0.03, 0.0, -0.02);
    support::fix(net, 5, -0.01, 0.02, 0.0);
    const model::Model model = support::started(net);
    ASSERT_EQ(model.variable_count, 0);
    NLP::Vector x(0);
    NLP::Vector g(0);  // empty: a write to it would fail
    double expected = 0.0;
    mechanics::EndForces forces;
    for (int e = 1; e <= model.element_count; ++e)
        expected =
            expected + mechanics::cableobj(model, model.elements(e), x, forces).element_energy;
    // Rules out an empty agreement of 0 with 0 in the comparison that follows.
    EXPECT_NE(expected, 0.0);
    EXPECT_EQ(mechanics::objective(model, 0, x, g), expected);
}

// No loads, no weights, no support movement: the undisplaced net feels only its pretension.
support::Sketch unloaded() {
    support::Sketch net = mixed();
    // The dofs stay fixed, so the numbering is that of mixed(); just the movement goes.
    for (support::Support& support : net.supports) support.prescribed = 0.0;
    for (model::Material& material : net.materials) material.weight = 0.0;
    net.loads.clear();
    return net;
}

TEST(Objective, UndisplacedStressFreeNetIsInBalance) {
    support::Sketch net = unloaded();
    // The cuts are left in place, such as 30.0 in element 3, so the exact zeros below also need
    // state 0 to disregard them.
    for (support::Cable& cable : net.cables) cable.state = 0;
    const model::Model model = support::started(net);
    const int n = model.variable_count;
    // Used as constructed, x stands for zero displacement.
    NLP::Vector x(n);
    NLP::Vector g(n);
    EXPECT_EQ(mechanics::objective(model, n, x, g), 0.0);
    for (int v = 1; v <= n; ++v) EXPECT_EQ(g(v), 0.0) << "dof " << v;
}

TEST(Objective, UndisplacedNetIsLoadedByItsPretensionOnly) {
    const model::Model model = support::started(unloaded());
    const int n = model.variable_count;
    NLP::Vector x(n);
    NLP::Vector g(n);
    const double f = mechanics::objective(model, n, x, g);
    // Elements 1, 5 and 7 are stress-free and add exact zeros.
    double expected = 0.0;
    mechanics::EndForces forces;
    for (int e : {2, 3, 4, 6})
        expected =
            expected + mechanics::cableobj(model, model.elements(e), x, forces).element_energy;
    EXPECT_EQ(f, expected);
    EXPECT_GT(NLP::norm(n, g), 0.0);
}

TEST(Objective, ShortGradientFailsTheIndexCheck) {
    const model::Model model = support::started(mixed());
    NLP::Vector x(model.variable_count);
    // x has its full length and g has 8 entries for 9 dofs, so it is the access to g(9) that has
    // to throw.
    NLP::Vector g(model.variable_count - 1);
    EXPECT_THROW(mechanics::objective(model, model.variable_count, x, g), NLP::ConstraintError);
}

}  // namespace
