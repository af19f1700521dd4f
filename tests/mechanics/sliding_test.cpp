// Sliding cables: the chains a sliding material makes, and the one law of each cable, whose
// gradient is the derivative of its energy and whose matrix is the derivative of its gradient,
// checked against central differences over a small net with a sliding edge cable.
#include "mechanics/sliding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "mechanics/start.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "nlp/index.hpp"
#include "nlp/nlp.hpp"
#include "support/net.hpp"
#include "support/sparse.hpp"

namespace {

using NLP::to_size;

// Elements of material 2 slide; material 1 is an ordinary cable.
model::Model with_sliding(const support::Sketch& net) {
    model::Model model = support::read(net);
    model.sliding_materials.assign(to_size(model.materials.length()), 0);
    model.sliding_materials[1] = 1;
    mechanics::start(model);
    return model;
}

struct ChainCase {
    const char* name;
    int nodes;
    std::vector<support::Cable> elements;
    // Per cable found: its elements in order, its nodes in order, closed.
    std::vector<std::vector<int>> cable_elements;
    std::vector<std::vector<int>> cable_nodes;
    std::vector<bool> closed;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

const ChainCase kChains[] = {
    // Element 1 drawn backwards: the chain runs from the end behind its end 1.
    {"ThroughTwoNodes", 4, {{2, 1, 2}, {2, 3, 2}, {3, 4, 2}}, {{3, 2, 1}}, {{4, 3, 2, 1}}, {false}},
    // An ordinary cable at node 2 does not hold the sliding one there.
    {"PastAnotherMaterial", 4, {{1, 2, 2}, {2, 4, 1}, {2, 3, 2}}, {{1, 3}}, {{1, 2, 3}}, {false}},
    // Three sliding elements at node 2 hold each of them: three cables.
    {"HeldWhereThreeMeet",
     4,
     {{1, 2, 2}, {2, 3, 2}, {2, 4, 2}},
     {{1}, {2}, {3}},
     {{1, 2}, {2, 3}, {2, 4}},
     {false, false, false}},
    {"ClosedOnItself", 3, {{1, 2, 2}, {2, 3, 2}, {3, 1, 2}}, {{1, 2, 3}}, {{1, 2, 3, 1}}, {true}},
    // The chain begun at its lowest element runs back to its end first.
    {"FoundFromItsEnd", 4, {{2, 3, 2}, {1, 2, 2}, {3, 4, 2}}, {{2, 1, 3}}, {{1, 2, 3, 4}}, {false}},
};

class SlidingChains : public testing::TestWithParam<ChainCase> {};

TEST_P(SlidingChains, RunThroughNodesWhereTwoMeet) {
    const ChainCase& c = GetParam();
    support::Sketch net;
    for (int i = 0; i < c.nodes; ++i) net.nodes.push_back({1.0 * i, 0.5 * i * i, 0.0});
    net.materials = {{1.0e5, 1.0e-3, 0.0, false}, {1.0e5, 1.0e-3, 0.0, false}};
    net.cables = c.elements;
    const model::Model model = with_sliding(net);
    ASSERT_EQ(model.sliding.size(), c.cable_elements.size());
    for (std::size_t k = 0; k < model.sliding.size(); ++k) {
        EXPECT_EQ(model.sliding[k].elements, c.cable_elements[k]) << k;
        EXPECT_EQ(model.sliding[k].nodes, c.cable_nodes[k]) << k;
        EXPECT_EQ(model.sliding[k].closed, c.closed[k]) << k;
        double length = 0.0;
        for (const int e : c.cable_elements[k]) {
            length = length + model.elements(e).initial_length;
            EXPECT_EQ(model.sliding_of[to_size(e - 1)], static_cast<int>(k) + 1);
        }
        EXPECT_EQ(model.sliding[k].length, length);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, SlidingChains, testing::ValuesIn(kChains),
                         [](const auto& test) { return std::string(test.param.name); });

// Without a sliding material nothing is found and nothing is kept.
TEST(SlidingChains, NoneWithoutASlidingMaterial) {
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    net.materials = {{1.0e5, 1.0e-3, 0.0, false}};
    net.cables = {{1, 2}, {2, 3}};
    const model::Model model = support::started(net);
    EXPECT_TRUE(model.sliding.empty());
    EXPECT_TRUE(model.sliding_of.empty());
}

// The states of a cable: the sum of the cuts where some are shortened, the first prescribed
// stress where one is prescribed.
TEST(SlidingChains, TakeTheirStateFromTheirElements) {
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    net.materials = {{1.0e5, 1.0e-3, 0.0, false}, {1.0e5, 1.0e-3, 0.0, false}};
    net.cables = {{1, 2, 2, 1, 0.01}, {2, 3, 2, 0, 0.0}, {3, 4, 2, 1, 0.02}};
    model::Model model = with_sliding(net);
    ASSERT_EQ(model.sliding.size(), 1u);
    EXPECT_EQ(model.sliding[0].state, 1);
    EXPECT_EQ(model.sliding[0].cut, 0.01 + 0.02);
    net.cables[1] = {2, 3, 2, 2, 150.0};
    model = with_sliding(net);
    EXPECT_EQ(model.sliding[0].state, 2);
    EXPECT_EQ(model.sliding[0].cut, 150.0);
}

// A square of 4 x 4 nodes whose outer ring of nodes is an edge cable sliding through the
// corners, held at two of them and in Z at the others; the inner net ordinary cables
// shortened into tension. Corner 1 is fixed, the far corner held in Z; the edge cable passes
// nodes free in X and Y.
model::Model edged(int edge_state, bool tension_only) {
    support::Sketch net;
    const int side = 4;
    auto node = [](int r, int c) { return r * side + c + 1; };
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            net.nodes.push_back({1.0 * c + 0.02 * r, 1.0 * r, 0.15 * (c * c - r * r)});
    net.materials = {{1.6e5, 1.5e-2, 0.0, false}, {2.0e5, 3.0e-2, 0.0, false}};
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            for (int across = 0; across < 2; ++across) {
                if (across == 0 ? c + 1 == side : r + 1 == side) continue;
                const int a = node(r, c);
                const int b = across == 0 ? node(r, c + 1) : node(r + 1, c);
                const bool edge =
                    across == 0 ? (r == 0 || r == side - 1) : (c == 0 || c == side - 1);
                support::Cable cable{a, b, edge ? 2 : 1, 1, edge ? 0.0 : 0.003};
                if (edge) {
                    cable.state = edge_state;
                    cable.cut = edge_state == 1 ? 0.004 : edge_state == 2 ? 120.0 : 0.0;
                }
                net.cables.push_back(cable);
            }
    support::fix(net, node(0, 0));
    support::fix(net, node(side - 1, side - 1));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if ((r == 0 || r == side - 1 || c == 0 || c == side - 1) && node(r, c) != 1 &&
                node(r, c) != side * side)
                net.supports.push_back({node(r, c), 3});
    model::Model model = support::read(net);
    model.sliding_materials = {0, 1};
    model.tension_only = tension_only;
    mechanics::start(model);
    return model;
}

struct EdgeCase {
    const char* name;
    int state;
    bool tension_only;
    double shift;  // of every free displacement, to take the cable slack or not
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

const EdgeCase kEdges[] = {
    {"AsDrawn", 0, false, 0.01},          {"Shortened", 1, false, 0.0},
    {"Prescribed", 2, false, 0.0},        {"ShortenedTensionOnly", 1, true, 0.0},
    {"SlackTensionOnly", 0, true, -0.02},
};

class SlidingEdge : public testing::TestWithParam<EdgeCase> {};

NLP::Vector displaced(int n, double shift) {
    NLP::Vector x(n);
    for (int j = 1; j <= n; ++j) x(j) = shift * std::sin(1.0 * j);
    return x;
}

TEST_P(SlidingEdge, GradientIsTheDerivativeOfTheEnergy) {
    const EdgeCase& c = GetParam();
    const model::Model model = edged(c.state, c.tension_only);
    ASSERT_EQ(model.sliding.size(), 1u);
    EXPECT_TRUE(model.sliding[0].closed);
    const int n = model.variable_count;
    mechanics::Energy energy(model, 1);
    NLP::Vector x = displaced(n, c.shift);
    NLP::Vector g(n), scratch(n);
    energy(n, x, g);
    const double step = 1.0e-6;
    for (int j = 1; j <= n; ++j) {
        const double at = x(j);
        x(j) = at + step;
        const double plus = energy(n, x, scratch);
        x(j) = at - step;
        const double minus = energy(n, x, scratch);
        x(j) = at;
        const double difference = (plus - minus) / (2.0 * step);
        EXPECT_NEAR(g(j), difference, 1.0e-5 + 1.0e-6 * std::fabs(difference)) << j;
    }
}

// The exact matrix at x against central differences of the gradient, entry by entry; a slack
// cable's token of stiffness allowed for.
void expect_derivative_of_gradient(const model::Model& model, NLP::Vector& x, double token) {
    const int n = model.variable_count;
    mechanics::Energy energy(model, 1);
    mechanics::StiffnessMatrix stiffness(model);
    NLP::Sparse h = stiffness.pattern();
    stiffness.hessian(n, x, h, NLP::Curvature::exact);
    const auto a = support::dense(h);
    const double step = 1.0e-7;
    NLP::Vector plus(n), minus(n);
    for (int j = 1; j <= n; ++j) {
        const double at = x(j);
        x(j) = at + step;
        energy(n, x, plus);
        x(j) = at - step;
        energy(n, x, minus);
        x(j) = at;
        for (int i = 1; i <= n; ++i) {
            const double difference = (plus(i) - minus(i)) / (2.0 * step);
            EXPECT_NEAR(a[to_size(i - 1)][to_size(j - 1)], difference,
                        1.0e-3 + token + 1.0e-6 * std::fabs(difference))
                << "H(" << i << ", " << j << ")";
        }
    }
}

TEST_P(SlidingEdge, MatrixIsTheDerivativeOfTheGradient) {
    const EdgeCase& c = GetParam();
    const model::Model model = edged(c.state, c.tension_only);
    NLP::Vector x = displaced(model.variable_count, c.shift);
    // A slack cable keeps a token of its axial part in the matrix alone.
    const bool slack = mechanics::slack_count(model, x) > 0;
    EXPECT_EQ(slack, c.shift < 0.0);
    expect_derivative_of_gradient(model, x, slack ? 1.0e-6 * 2.0e5 * 3.0e-2 * 4.0 : 0.0);
}

// A cable whose two ends are one node (1, where a third element of its material ends it),
// round 1-2-3-1, shortened, with node 4 held off by the third element: its two ends' terms
// add up at node 1.
TEST(SlidingEdge, MatrixOfACableWhoseEndsMeet) {
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {4, 0, 0.5}, {2, 3, -0.3}, {-3, -1, 0.2}};
    net.materials = {{1.0e5, 1.0e-2, 0.0, false}, {1.0e5, 1.0e-2, 0.0, false}};
    net.cables = {{1, 2, 2, 1, 0.01}, {2, 3, 2, 1, 0.01}, {3, 1, 2, 1, 0.01}, {1, 4, 2, 1, 0.01}};
    support::fix(net, 4);
    support::fix(net, 2);
    net.supports.push_back({3, 3});
    const model::Model model = with_sliding(net);
    ASSERT_EQ(model.sliding.size(), 2u);
    EXPECT_EQ(model.sliding[0].nodes, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_FALSE(model.sliding[0].closed);
    NLP::Vector x = displaced(model.variable_count, 0.01);
    expect_derivative_of_gradient(model, x, 0.0);
}

INSTANTIATE_TEST_SUITE_P(States, SlidingEdge, testing::ValuesIn(kEdges),
                         [](const auto& test) { return std::string(test.param.name); });

// The report's view of a cable's element: the cable's load, and end forces along its own chord
// that add up at a pulley to the gradient's share of the cable.
TEST(SlidingEdge, EveryElementCarriesTheCablesLoad) {
    const model::Model model = edged(1, false);
    const NLP::Vector x = displaced(model.variable_count, 0.01);
    mechanics::EndForces ends;
    const model::SlidingCable& cable = model.sliding[0];
    const double load =
        mechanics::cableobj(model, model.elements(cable.elements[0]), x, ends).axial_load;
    EXPECT_GT(load, 0.0);
    double energy = 0.0;
    for (const int e : cable.elements) {
        const mechanics::ElementResponse r = mechanics::cableobj(model, model.elements(e), x, ends);
        EXPECT_EQ(r.axial_load, load) << e;
        double force = 0.0;
        for (int k = 1; k <= 3; ++k) force = force + ends(2, k) * ends(2, k);
        EXPECT_NEAR(std::sqrt(force), load, 1e-12 * load) << e;
        energy = energy + r.element_energy;
        // A copy of the element is known as the element.
        const model::Element copy = model.elements(e);
        EXPECT_EQ(mechanics::cableobj(model, copy, x, ends).axial_load, load) << e;
    }
    // The shares of the energy add up to the cable's: the energy of the net less its other
    // elements'.
    double others = 0.0;
    for (int e = 1; e <= model.element_count; ++e)
        if (model.sliding_of[to_size(e - 1)] == 0)
            others = others + mechanics::cableobj(model, model.elements(e), x, ends).element_energy;
    mechanics::Energy whole(model, 1);
    NLP::Vector g(model.variable_count);
    double loads = 0.0;  // none: the net is unloaded
    EXPECT_NEAR(energy + others - loads, whole(model.variable_count, x, g), 1e-9 * energy);
}

}  // namespace

namespace {

// With a helper thread for the other elements the cables come after both shares: the energy and
// the gradient of two threads are those of one, to the bit.
TEST(SlidingEdge, TwoThreadsGiveOnesBits) {
    // The net of every state, its material 2 sliding: its chains run where two of its elements
    // meet.
    model::Model model = support::mixed_net(40);
    model.sliding_materials = {0, 1};
    mechanics::find_sliding_cables(model);
    ASSERT_FALSE(model.sliding.empty());
    const int n = model.variable_count;
    mechanics::Energy one(model, 1);
    mechanics::Energy two(model, 2);
    ASSERT_EQ(two.threads(), 2);
    const NLP::Vector x = displaced(n, 0.01);
    NLP::Vector g1(n), g2(n);
    const double f1 = one(n, x, g1);
    const double f2 = two(n, x, g2);
    EXPECT_EQ(f1, f2);
    for (int j = 1; j <= n; ++j) EXPECT_EQ(g1(j), g2(j)) << j;
}

}  // namespace
