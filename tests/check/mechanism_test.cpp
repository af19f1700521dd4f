// The starting stiffness of a node: along an element by its elasticity, across it by its
// tension, in the starting geometry; and the eigen-directions of its free block.
#include "check/mechanism.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "nlp/index.hpp"
#include "support/net.hpp"

namespace {

using check::Matrix;

// Node 1 fixed at the origin, moved by (u1x, u1y, 0); node 2 free at (2, 0, 0); one element of
// modulus 1000 and area 0.01 (stiffness 10 / length).
model::Model pair(int state, double cut, double u1x = 0.0, double u1y = 0.0) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{1, 2, 1, state, cut}};
    support::fix(net, 1, u1x, u1y, 0.0);
    return support::started(net);
}

void expect_matrix(const Matrix& k, const double (&want)[3][3]) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(k(i)(j), want[i - 1][j - 1], 1e-14) << "entry " << i << ", " << j;
}

TEST(Tangent, UnstressedElementIsStiffAlongItselfOnly) {
    const model::Model model = pair(0, 0.0);
    expect_matrix(check::tangent(model, 2, {1}),
                  {{5.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}});
}

// State 1 shortened by 0.4: rest length 1.6, stiffness 10 / 1.6 along; tension
// 10 * (0.4 / 1.6) = 2.5 over the length 2 across.
TEST(Tangent, ShortenedElementIsStiffAcrossByItsTension) {
    const model::Model model = pair(1, 0.4);
    expect_matrix(check::tangent(model, 2, {1}),
                  {{6.25, 0.0, 0.0}, {0.0, 1.25, 0.0}, {0.0, 0.0, 1.25}});
}

// A prescribed stress has no stiffness along the element. Node 1 prescribed to (2, -2, 0)
// turns the starting chord along Y, whatever the coordinates as read.
TEST(Tangent, TakesTheStartingGeometry) {
    const model::Model model = pair(2, 100.0, 2.0, -2.0);  // tension 1, length 2
    expect_matrix(check::tangent(model, 2, {1}),
                  {{0.5, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.5}});
}

TEST(Tangent, NoElementNoStiffness) {
    const model::Model model = pair(1, 0.4);
    expect_matrix(check::tangent(model, 2, {}),
                  {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}});
}

Matrix matrix(const double (&entries)[3][3]) {
    Matrix k{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) k(i)(j) = entries[i - 1][j - 1];
    return k;
}

// K v = lambda v and the vectors orthonormal, for a full symmetric matrix.
TEST(Spectrum, DecomposesAFullSymmetricMatrix) {
    const Matrix k = matrix({{4.0, -1.5, 0.3}, {-1.5, 2.0, 0.7}, {0.3, 0.7, 1e-3}});
    const check::Spectrum s = check::spectrum(k, {true, true, true});
    ASSERT_EQ(s.size, 3);
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) {
            double kv = 0.0;
            for (int m = 1; m <= 3; ++m) kv = kv + k(i)(m) * s.vectors(j)(m);
            EXPECT_NEAR(kv, s.values(j) * s.vectors(j)(i), 1e-14);
        }
        for (int l = 1; l <= 3; ++l) {
            double dot = 0.0;
            for (int m = 1; m <= 3; ++m) dot = dot + s.vectors(j)(m) * s.vectors(l)(m);
            EXPECT_NEAR(dot, j == l ? 1.0 : 0.0, 1e-14);
        }
    }
}

TEST(Spectrum, FindsTheNullDirectionOfASingularMatrix) {
    const check::Spectrum s = check::spectrum(
        matrix({{2.0, 2.0, 0.0}, {2.0, 2.0, 0.0}, {0.0, 0.0, 3.0}}), {true, true, true});
    int null = 0;
    for (int j = 1; j <= 3; ++j)
        if (std::fabs(s.values(j)) < 1e-15) null = j;
    ASSERT_NE(null, 0);
    EXPECT_NEAR(std::fabs(s.vectors(null)(1)), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(s.vectors(null)(1), -s.vectors(null)(2), 1e-15);
    EXPECT_EQ(s.vectors(null)(3), 0.0);
}

// The fixed direction is left out: its row and column do not count, its component is zero.
TEST(Spectrum, KeepsToTheFreeDirections) {
    const check::Spectrum s = check::spectrum(
        matrix({{2.0, 5.0, 0.0}, {5.0, 7.0, 0.0}, {0.0, 0.0, 3.0}}), {true, false, true});
    ASSERT_EQ(s.size, 2);
    EXPECT_EQ(std::min(s.values(1), s.values(2)), 2.0);
    EXPECT_EQ(std::max(s.values(1), s.values(2)), 3.0);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(s.vectors(j)(2), 0.0);
}

// The cable of the examples, node 3 hanging between nodes 1 and 2, both elements of state 1
// cut by 0.05 (material: modulus 1000, area 0.01), with the given supports.
support::Sketch cable(const std::vector<support::Support>& supports) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {5.0, 0.0, -1.0}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{1, 3, 1, 1, 0.05}, {3, 2, 1, 1, 0.05}};
    net.supports = supports;
    return net;
}

std::vector<check::Chord> chords(const model::Model& model) {
    std::vector<check::Chord> result;
    for (int e = 1; e <= model.element_count; ++e)
        result.push_back(check::starting_chord(model, e));
    return result;
}

TEST(Parts, AreTheNodesJoinedThroughTheChords) {
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{5, 2}, {6, 4}, {2, 1}};
    const model::Model model = support::started(net);
    const std::vector<std::vector<int>> parts = check::parts(model.node_count, chords(model));
    EXPECT_EQ(parts, (std::vector<std::vector<int>>{{1, 2, 5}, {4, 6}}));  // node 3 in none
}

struct Held {
    const char* name;
    std::vector<support::Support> supports;
    std::size_t motions, along, about;
    std::vector<int> still;
};

void PrintTo(const Held& held, std::ostream* os) { *os << held.name; }

const Held kHeld[] = {
    {"NoSupport", {}, 6, 3, 3, {}},
    {"PinnedAtOneEnd", {{1, 1}, {1, 2}, {1, 3}}, 3, 0, 3, {1}},
    // The line through nodes 1 and 2, the hinge of a pendulum.
    {"PinnedAtBothEnds", {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}, 1, 0, 1, {1, 2}},
    {"PinnedAtBothEndsAndHeldAcross",
     {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 2}},
     0,
     0,
     0,
     {}},
    {"HeldAlongYAndZ", {{1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}}, 1, 1, 0, {}},
    {"HeldAlongZ", {{1, 3}, {2, 3}, {3, 3}}, 4, 2, 2, {}},
};

class Rigid : public ::testing::TestWithParam<Held> {};

TEST_P(Rigid, CountsTheMotionsTheSupportsLeave) {
    const model::Model model = support::started(cable(GetParam().supports));
    const check::Rigid rigid = check::rigid(model, {1, 2, 3});
    EXPECT_EQ(rigid.motions.size(), GetParam().motions);
    EXPECT_EQ(rigid.along.size(), GetParam().along);
    EXPECT_EQ(rigid.about.size(), GetParam().about);
    EXPECT_EQ(rigid.still, GetParam().still);
    // Each motion moves no fixed direction and stretches no element (nodes 1, 2, 3 in order).
    for (const check::Motion& motion : rigid.motions) {
        ASSERT_EQ(motion.size(), 3u);
        for (const check::Shift& shift : motion) {
            for (int k = 1; k <= 3; ++k) {
                if (model.supported(shift.node, k)) {
                    EXPECT_NEAR(shift.by(k), 0.0, 1e-12);
                }
            }
        }
        for (const check::Chord& c : chords(model)) {
            const check::Shift& a = motion[NLP::to_size(c.a - 1)];
            const check::Shift& b = motion[NLP::to_size(c.b - 1)];
            double stretch = 0.0;
            for (int k = 1; k <= 3; ++k) stretch = stretch + c.n(k) * (b.by(k) - a.by(k));
            EXPECT_NEAR(stretch, 0.0, 1e-12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Check, Rigid, ::testing::ValuesIn(kHeld),
                         [](const auto& test) { return std::string(test.param.name); });

// Nodes on a straight line have no turn about that line: five motions, not six.
TEST(Rigid, AStraightLineHasFiveMotions) {
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{1, 2}, {2, 3}};
    const model::Model model = support::started(net);
    EXPECT_EQ(check::rigid(model, {1, 2, 3}).motions.size(), 5u);
}

// The frame 1-3-4-2 hangs from nodes 1 and 2 by unstressed legs: nodes 3 and 4 sway along X
// together, which no single node shows, and each moves out of the frame's plane on its own.
support::Sketch frame() {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {0.0, 0.0, -5.0}, {10.0, 0.0, -5.0}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{1, 3}, {3, 4}, {4, 2}};
    support::fix(net, 1);
    support::fix(net, 2);
    return net;
}

TEST(Modes, FindTheSwayOfAFrame) {
    const model::Model model = support::started(frame());
    const check::Modes found = check::modes(model, {1, 2, 3, 4}, chords(model), {});
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.size, 6);
    // The sway, and each of nodes 3 and 4 along Y (out of the frame's plane): three.
    ASSERT_EQ(found.motions.size(), 3u);
    // The sway: nodes 3 and 4 along X alike, within the motions found.
    double sway = 0.0;
    for (const check::Motion& motion : found.motions) {
        const double along = (motion[2].by(1) + motion[3].by(1)) / std::sqrt(2.0);
        sway = sway + along * along;
    }
    EXPECT_NEAR(sway, 1.0, 1e-12);
}

TEST(Modes, LeaveOutTheKnownMotions) {
    const model::Model model = support::started(frame());
    const check::Motion sway = {{3, {std::sqrt(0.5), 0.0, 0.0}}, {4, {std::sqrt(0.5), 0.0, 0.0}}};
    const check::Motion across = {{3, {0.0, 1.0, 0.0}}};
    const check::Modes found = check::modes(model, {1, 2, 3, 4}, chords(model), {sway, across});
    ASSERT_EQ(found.motions.size(), 1u);
    EXPECT_NEAR(std::fabs(found.motions[0][3].by(2)), 1.0, 1e-12);  // node 4 along Y
}

// A straight line of three elements cut by 0.1 in the first: once the nodes have moved along
// it, all three carry the one tension cut / sum of rest length / (E A) = 0.1 / 2.9 * 10.
TEST(Settled, SpreadsThePretensionAlongAStraightCable) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {3.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{1, 3, 1, 1, 0.1}, {3, 4}, {4, 2}};
    support::fix(net, 1);
    support::fix(net, 2);
    const model::Model model = support::started(net);
    const std::vector<check::Chord> all = chords(model);
    EXPECT_NEAR(all[0].load, 0.1 / 0.9 * 10.0, 1e-12);
    EXPECT_EQ(all[1].load, 0.0);
    const std::vector<double> loads = check::settled(model, all, 100);
    ASSERT_EQ(loads.size(), 3u);
    for (const double load : loads) EXPECT_NEAR(load, 1.0 / 2.9, 1e-12);
}

// A prescribed stress has no stiffness along the element: its load stays.
TEST(Settled, KeepsAPrescribedStress) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
    net.materials = {{1000.0, 0.01, 0.0, false}};
    net.cables = {{1, 3, 1, 2, 100.0}, {3, 2, 1, 2, 300.0}};
    support::fix(net, 1);
    support::fix(net, 2);
    const model::Model model = support::started(net);
    EXPECT_EQ(check::settled(model, chords(model), 100), (std::vector<double>{1.0, 3.0}));
}

// Across an element of tension T and length l the stiffness is T / l; along it, k.
TEST(Between, IsTheStiffnessBetweenMotions) {
    const model::Model model = pair(1, 0.4);  // k 6.25, T 2.5, l 2
    const std::vector<check::Chord> all = chords(model);
    const check::Motion along = {{2, {1.0, 0.0, 0.0}}};
    const check::Motion across = {{2, {0.0, 1.0, 0.0}}};
    const std::vector<std::vector<double>> k =
        check::between(model, all, {all[0].load}, {along, across});
    EXPECT_NEAR(k[0][0], 6.25, 1e-12);
    EXPECT_NEAR(k[1][1], 1.25, 1e-12);
    EXPECT_NEAR(k[0][1], 0.0, 1e-12);
    EXPECT_NEAR(check::between(model, all, {5.0}, {across})[0][0], 2.5, 1e-12);
}

}  // namespace
