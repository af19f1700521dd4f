// The initial state: numbering, geometry, self-weight, the tolerance, and node positions.
#include "mechanics/start.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "mechanics/objective.hpp"
#include "model/vertex.hpp"
#include "nlp/norm.hpp"
#include "support/net.hpp"

namespace {

// Free dofs take 1 to 5 and the held one comes after them: node 2's X is supported, so it gets 6
// while its Y and Z move up to 4 and 5. That way the variables and the gradient need a place for
// the five free dofs only.
TEST(Start, FreeDofsComeFirstInNodeThenDirectionOrder) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
    net.supports = {{2, 1, 0.0}};
    const model::Model model = support::started(net);
    EXPECT_EQ(model.variable_count, 5);
    EXPECT_EQ(model.dof_number(1, 1), 1);
    EXPECT_EQ(model.dof_number(1, 2), 2);
    EXPECT_EQ(model.dof_number(1, 3), 3);
    EXPECT_EQ(model.dof_number(2, 1), 6);
    EXPECT_EQ(model.dof_number(2, 2), 4);
    EXPECT_EQ(model.dof_number(2, 3), 5);
    EXPECT_EQ(model.variables.length(), 5);
    EXPECT_EQ(model.gradient.length(), 5);
    for (int v = 1; v <= 5; ++v) EXPECT_EQ(model.variables(v), 0.0);
}

// A star of three elements at node 1 with lengths 5, 2 and 3; node 2 is fully fixed.
support::Sketch star() {
    support::Sketch net;
    // From node 1 the offsets (3, 4, 0), (0, 0, 2) and (1, 2, 2) have whole lengths, so the tests
    // can compare lengths exactly.
    net.nodes = {{0.0, 0.0, 0.0}, {3.0, 4.0, 0.0}, {0.0, 0.0, 2.0}, {1.0, 2.0, 2.0}};
    net.materials = {{1000.0, 0.01, 0.4, false}, {1000.0, 0.01, 0.1, false}};
    net.cables = {{1, 2, 1}, {3, 1, 2}, {1, 4, 1}};
    support::fix(net, 2);
    net.loads = {{1, 3, 1.5}, {2, 3, -0.25}};
    return net;
}

TEST(Start, ElementsGetTheirLengthAndDirection) {
    const model::Model model = support::started(star());
    const double lengths[] = {5.0, 2.0, 3.0};
    // Unit vectors from an element's first end to its second. Element 2 is drawn from node 3 to
    // node 1, so (0, 0, -2) / 2 points down.
    const double directions[3][3] = {
        {0.6, 0.8, 0.0}, {0.0, 0.0, -1.0}, {1.0 / 3, 2.0 / 3, 2.0 / 3}};
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(model.elements(e).initial_length, lengths[e - 1]);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(model.elements(e).initial_direction(k), directions[e - 1][k - 1]);
    }
}

TEST(Start, EachEndCarriesHalfTheWeightOfItsElements) {
    const model::Model model = support::started(star());
    const double w1 = (5.0 * 0.4) * 0.5;
    const double w2 = (2.0 * 0.1) * 0.5;
    const double w3 = (3.0 * 0.4) * 0.5;
    // Weights come off the given load in element order: 1.5 - 1.0 - 0.1 - 0.6 = -0.2. The
    // comparison is exact and rounding depends on the order, so summing the weights first could
    // fail it.
    EXPECT_EQ(model.load(1, 3), ((1.5 - w1) - w2) - w3);
    // Node 2 is fixed and still carries its share: it goes to the support.
    EXPECT_EQ(model.load(2, 3), -0.25 - w1);
    EXPECT_EQ(model.load(3, 3), -w2);
    EXPECT_EQ(model.load(4, 3), -w3);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(model.load(i, 1), 0.0);
        EXPECT_EQ(model.load(i, 2), 0.0);
    }
    EXPECT_EQ(model.variable_count, 9);
}

TEST(Start, GivenForceScaleSetsAnAbsoluteTolerance) {
    support::Sketch net = star();
    net.force_scale = 10.0;
    net.tolerance_factor = 0.001;
    model::Model model = support::read(net);
    // A marker set before the start: it survives only if the start leaves the energy alone when a
    // force scale is given.
    model.energy = 42.0;
    mechanics::start(model);
    EXPECT_EQ(model.allowable_residue, 0.001 * 10.0);
    EXPECT_DOUBLE_EQ(model.allowable_residue, 0.01);
    EXPECT_EQ(model.energy, 42.0) << "the energy is not evaluated";
}

class NoForceScale : public ::testing::TestWithParam<double> {};

// A free node hanging between two fixed ones under a load and its self-weight: at the start
// the largest out-of-balance force is its vertical load, 3 + 2 * 0.1.
TEST_P(NoForceScale, ToleranceIsRelativeToTheInitialOutOfBalance) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    net.materials = {{1000.0, 0.01, 0.2, false}};
    net.cables = {{1, 2}, {2, 3}};
    support::fix(net, 1);
    support::fix(net, 3);
    net.loads = {{2, 3, -3.0}};
    net.force_scale = GetParam();
    net.tolerance_factor = 0.001;
    const model::Model model = support::started(net);
    ASSERT_EQ(model.variable_count, 3);
    // The gradient is minus the out-of-balance force. The cables are undisplaced and not
    // shortened, so they pull with nothing, and what remains is the load and half of each cable's
    // weight, 1 * 0.2 * 0.5 = 0.1: 3.2 in all.
    EXPECT_EQ(model.gradient(3), -((-3.0 - 0.1) - 0.1));
    EXPECT_EQ(model.allowable_residue, NLP::norm(3, model.gradient) * 0.001);
    EXPECT_NEAR(model.allowable_residue, 0.0032, 1e-15);

    NLP::Vector g(3);
    EXPECT_EQ(model.energy, mechanics::objective(model, 3, model.variables, g));
}

// Zero, negative and NaN all count as no scale given. NaN fails every ordered comparison, so a
// test for scale <= 0 alone would let it through.
INSTANTIATE_TEST_SUITE_P(Start, NoForceScale,
                         ::testing::Values(0.0, -1.0, std::numeric_limits<double>::quiet_NaN()));

TEST(Start, EveryDofFixedLeavesNothingToSolve) {
    support::Sketch net = star();
    support::fix(net, 1);
    support::fix(net, 3);
    support::fix(net, 4);
    // With no scale the tolerance comes from the gradient, which is empty here, so it must come
    // out as 0.
    net.force_scale = 0.0;
    const model::Model model = support::started(net);
    EXPECT_EQ(model.variable_count, 0);
    EXPECT_TRUE(model.variables.created());
    EXPECT_EQ(model.variables.length(), 0);
    EXPECT_TRUE(model.gradient.created());
    EXPECT_EQ(model.gradient.length(), 0);
    EXPECT_EQ(model.allowable_residue, 0.0);
}

TEST(Start, CoincidentEndsGiveZeroLengthAndNoDirection) {
    support::Sketch net;
    net.nodes = {{1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}};
    net.materials = {{1000.0, 0.01, 0.2, false}};
    net.cables = {{1, 2}};
    const model::Model model = support::started(net);
    EXPECT_EQ(model.elements(1).initial_length, 0.0);
    // Dividing the zero offset by the zero length gives NaN, and the start goes on without
    // throwing. NaN is unequal to itself, hence isnan.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(std::isnan(model.elements(1).initial_direction(k)));
}

struct BadElement {
    const char* name;
    support::Cable cable;
};

const BadElement kBadElements[] = {
    {"EndBeyondTheNodes", {1, 99}}, {"EndZero", {0, 2}},         {"EndNegative", {2, -1}},
    {"MaterialBeyond", {1, 2, 2}},  {"MaterialZero", {1, 2, 0}},
};

void PrintTo(const BadElement& bad, std::ostream* os) { *os << bad.name; }

class BadElementTest : public ::testing::TestWithParam<BadElement> {};

TEST_P(BadElementTest, FailsTheIndexCheck) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    net.materials = {{1000.0, 0.01, 0.2, false}};
    // The first cable is valid, so the failure can only come from the second. Reading lies outside
    // the expectation: bad numbers pass there and are caught by the start.
    net.cables = {{1, 2}, GetParam().cable};
    model::Model model = support::read(net);
    EXPECT_THROW(mechanics::start(model), NLP::ConstraintError);
}

INSTANTIATE_TEST_SUITE_P(Start, BadElementTest, ::testing::ValuesIn(kBadElements),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Start, DofCountBeyondThirtyTwoBitsIsAnOverflow) {
    model::Model model;
    // Three dofs a node make 2,400,000,000, above the 2,147,483,647 of a signed 32-bit integer. No
    // node data stands behind the count, so it has to be checked before any node is read.
    model.node_count = 800000000;
    try {
        mechanics::start(model);
        ADD_FAILURE() << "no failure";
    } catch (const NLP::ConstraintError& error) {
        // The index check throws the same type, so the message tells an overflow from it.
        EXPECT_NE(std::string(error.what()).find("overflows"), std::string::npos) << error.what();
    }
}

TEST(Vertex, AddsFreeAndPrescribedDisplacements) {
    support::Sketch net;
    net.nodes = {{1.0, -2.0, 3.0}, {4.0, 5.0, 6.0}};
    net.supports = {{1, 1, 0.5}};
    model::Model model = support::started(net);
    model::Fixed<double, 3> p = model::vertex(model, 1);
    EXPECT_EQ(p(1), 1.0 + 0.5);
    EXPECT_EQ(p(2), -2.0);
    EXPECT_EQ(p(3), 3.0);

    // As after a minimisation: the free dofs move, the prescribed one stays.
    for (int v = 1; v <= model.variable_count; ++v) model.variables(v) = 0.25 * v;
    // Node 1's X is held at 0.5, so its Y and Z are variables 1 and 2, and node 2 has 3 to 5: Z of
    // node 1 moves by 0.25 * 2 = 0.5.
    p = model::vertex(model, 1);
    EXPECT_EQ(p(1), 1.0 + 0.5);
    EXPECT_EQ(p(2), -2.0 + 0.25);
    EXPECT_EQ(p(3), 3.0 + 0.5);
    p = model::vertex(model, 2);
    EXPECT_EQ(p(1), 4.0 + 0.75);
    EXPECT_EQ(p(2), 5.0 + 1.0);
    EXPECT_EQ(p(3), 6.0 + 1.25);
}

TEST(Vertex, NodeOutOfRangeFailsTheIndexCheck) {
    support::Sketch net;
    net.nodes = {{1.0, -2.0, 3.0}};
    const model::Model model = support::started(net);
    // Nodes count from 1, so with one node both 2 and 0 are just outside the range.
    EXPECT_THROW(model::vertex(model, 2), NLP::ConstraintError);
    EXPECT_THROW(model::vertex(model, 0), NLP::ConstraintError);
}

}  // namespace
