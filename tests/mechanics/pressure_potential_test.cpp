// Pressures that turn with their panels as a potential: on a warped patch whose rim is held, its
// derivatives are the pressures' consistent loads and its second derivatives those of the loads,
// for quadrilaterals and triangles; where the rim is not held, or two pressures meet along a
// free edge, it is not exact.
#include "mechanics/pressure_potential.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mechanics/energy.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/cases.hpp"
#include "support/net.hpp"
#include "support/sparse.hpp"

namespace {

using model::Panel;

// A 4 x 4 grid of nodes 1..16 (row by row, one apart), warped, its rim held: nodes 6, 7, 10 and
// 11 are free.
constexpr int kSide = 4;

int node(int i, int j) { return (j - 1) * kSide + i; }

support::Sketch warped_patch(bool rim_held = true) {
    support::Sketch net;
    net.materials = {model::Material{1.0e6, 1.0e-3, 0.0, false}};
    for (int j = 1; j <= kSide; ++j)
        for (int i = 1; i <= kSide; ++i)
            net.nodes.push_back({double(i), double(j) + 0.1 * i, 0.2 * i * j - 0.05 * i * i});
    for (int j = 1; j <= kSide; ++j)
        for (int i = 1; i <= kSide; ++i) {
            const bool rim = i == 1 || j == 1 || i == kSide || j == kSide;
            if (rim && (rim_held || node(i, j) != 2)) support::fix(net, node(i, j));
        }
    return net;
}

// Every square of the grid as a quadrilateral, or as two triangles, running counter-clockwise.
std::vector<Panel> panels(bool triangles) {
    std::vector<Panel> found;
    for (int j = 1; j < kSide; ++j)
        for (int i = 1; i < kSide; ++i) {
            const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1),
                      d = node(i, j + 1);
            if (triangles) {
                found.push_back(Panel{{a, b, c, 0}, 1});
                found.push_back(Panel{{a, c, d, 0}, 1});
            } else {
                found.push_back(Panel{{a, b, c, d}, 1});
            }
        }
    return found;
}

// The combined pressures of count panels, each under pressure turning with its panel.
mechanics::CombinedPressures everywhere(int count, double pressure) {
    mechanics::CombinedPressures pressures(count);
    for (int p = 1; p <= count; ++p)
        pressures(p)(static_cast<int>(model::PressureKind::follower)) = pressure;
    return pressures;
}

struct Shape {
    const char* name;
    bool triangles;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class Potential : public testing::TestWithParam<Shape> {};

// The value against central differences of itself (the gradient) and the gradient against
// central differences of itself (the second derivatives), at a displaced point.
TEST_P(Potential, DerivativesAreThePressuresLoadsAndTheirStiffness) {
    const model::Model model = support::started(warped_patch());
    const std::vector<Panel> covering = panels(GetParam().triangles);
    const mechanics::CombinedPressures pressures =
        everywhere(static_cast<int>(covering.size()), 0.7);
    ASSERT_TRUE(mechanics::PressurePotential::exact(model, covering, pressures));
    const mechanics::PressurePotential potential(model, covering, pressures);
    const int n = model.variable_count;
    ASSERT_EQ(n, 12);
    NLP::Vector x(n);
    for (int i = 1; i <= n; ++i) x(i) = 0.03 * i - 0.1 * (i % 3);
    auto at = [&](const NLP::Vector& point, NLP::Vector& g) {
        for (int i = 1; i <= n; ++i) g(i) = 0.0;
        return potential.add(0.0, n, point, g);
    };
    NLP::Vector g(n);
    at(x, g);
    // The hessian's entries, gathered into a dense matrix.
    std::vector<double> h(static_cast<std::size_t>(n * n), 0.0);
    potential.add_hessian(x, [&](int row, int column) -> double& {
        return h[static_cast<std::size_t>(row * n + column)];
    });
    const double step = 1e-5;
    for (int i = 1; i <= n; ++i) {
        NLP::Vector up(n), down(n), g_up(n), g_down(n);
        for (int k = 1; k <= n; ++k) up(k) = down(k) = x(k);
        up(i) = up(i) + step;
        down(i) = down(i) - step;
        const double slope = (at(up, g_up) - at(down, g_down)) / (2.0 * step);
        EXPECT_NEAR(slope, g(i), 1e-8) << "direction " << i;
        for (int j = 1; j <= i; ++j) {
            const double curvature = (g_up(j) - g_down(j)) / (2.0 * step);
            const double entry = h[static_cast<std::size_t>((i - 1) * n + (j - 1))];
            EXPECT_NEAR(entry, curvature, 1e-7) << i << ", " << j;
        }
    }
    // At the start the potential is 0, whatever the point its volumes are measured from.
    NLP::Vector zero(n), g0(n);
    EXPECT_EQ(at(zero, g0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Panels, Potential,
                         testing::Values(Shape{"Quadrilaterals", false}, Shape{"Triangles", true}));

// The potential is minus the pressure times the volume the panels sweep: a flat patch, its rim
// held, its free nodes lifted.
TEST(PotentialValue, IsMinusThePressureTimesTheSweptVolume) {
    support::Sketch net;
    net.materials = {model::Material{1.0e6, 1.0e-3, 0.0, false}};
    for (int j = 1; j <= kSide; ++j)
        for (int i = 1; i <= kSide; ++i) net.nodes.push_back({double(i), double(j), 0.0});
    for (int j = 1; j <= kSide; ++j)
        for (int i = 1; i <= kSide; ++i)
            if (i == 1 || j == 1 || i == kSide || j == kSide) support::fix(net, node(i, j));
    const model::Model model = support::started(net);
    for (const bool triangles : {false, true}) {
        const std::vector<Panel> covering = panels(triangles);
        const mechanics::PressurePotential potential(
            model, covering, everywhere(static_cast<int>(covering.size()), 2.0));
        NLP::Vector x(model.variable_count), g(model.variable_count);
        // Each free node's Z (its third dof) up by h = 0.5: the middle square rises whole (h),
        // the four beside it by half (h / 2 each), the four at the corners by a quarter: 4 h in
        // all, as a linear triangle's volume is its area times the mean of its corners' rises.
        for (int v = 3; v <= model.variable_count; v += 3) x(v) = 0.5;
        EXPECT_NEAR(potential.add(0.0, model.variable_count, x, g), -2.0 * 4.0 * 0.5, 1e-12)
            << (triangles ? "triangles" : "quadrilaterals");
    }
}

// Newton's matrix with the pressures: the net's stiffness and the potential's second derivatives
// in one pattern, against central differences of the gradient of both; the convex matrix is the
// net's alone.
TEST(PressureStiffness, IsTheSecondDerivativeOfTheEnergyWithThePotential) {
    support::Sketch net = warped_patch();
    for (int j = 1; j <= kSide; ++j)
        for (int i = 1; i <= kSide; ++i) {
            if (i < kSide) net.cables.push_back({node(i, j), node(i + 1, j), 1, 1, 0.01});
            if (j < kSide) net.cables.push_back({node(i, j), node(i, j + 1), 1, 1, 0.01});
        }
    const model::Model model = support::started(net);
    const std::vector<Panel> covering = panels(false);
    const mechanics::PressurePotential potential(
        model, covering, everywhere(static_cast<int>(covering.size()), 30.0));
    mechanics::Energy energy(model, 1);
    mechanics::StiffnessMatrix stiffness(model);
    mechanics::PressureStiffness joined(stiffness, potential);
    const int n = model.variable_count;
    NLP::Vector x(n);
    for (int i = 1; i <= n; ++i) x(i) = 0.02 * (i % 4) - 0.01 * (i % 3);
    auto gradient = [&](const NLP::Vector& point, NLP::Vector& g) {
        potential.add(energy(n, point, g), n, point, g);
    };
    NLP::Sparse h = joined.pattern();
    EXPECT_GE(joined.hessian(n, x, h, NLP::Curvature::exact), potential.panel_count());
    const auto a = support::dense(h);
    const double step = 1e-6;
    for (int i = 1; i <= n; ++i) {
        NLP::Vector up(n), down(n), g_up(n), g_down(n);
        for (int k = 1; k <= n; ++k) up(k) = down(k) = x(k);
        up(i) = up(i) + step;
        down(i) = down(i) - step;
        gradient(up, g_up);
        gradient(down, g_down);
        for (int j = 1; j <= n; ++j)
            EXPECT_NEAR(a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)],
                        (g_up(j) - g_down(j)) / (2.0 * step), 1e-4)
                << i << ", " << j;
    }
    NLP::Sparse convex = joined.pattern();
    joined.hessian(n, x, convex, NLP::Curvature::convex);
    NLP::Sparse alone_net = stiffness.pattern();
    stiffness.hessian(n, x, alone_net, NLP::Curvature::convex);
    EXPECT_EQ(support::dense(convex), support::dense(alone_net));
}

struct Exactness {
    const char* name;
    bool rim_held;
    bool two_pressures;  // a second pressure on the panels of the first row
    bool exact;
};

void PrintTo(const Exactness& exactness, std::ostream* out) { *out << exactness.name; }

class PotentialExact : public testing::TestWithParam<Exactness> {};

TEST_P(PotentialExact, OnlyWhereTheEdgeOfEveryPressureIsHeld) {
    const Exactness& c = GetParam();
    const model::Model model = support::started(warped_patch(c.rim_held));
    const std::vector<Panel> covering = panels(false);
    mechanics::CombinedPressures pressures = everywhere(static_cast<int>(covering.size()), 0.7);
    if (c.two_pressures)
        for (int panel = 1; panel <= kSide - 1; ++panel)
            pressures(panel)(static_cast<int>(model::PressureKind::follower)) = 0.9;
    EXPECT_EQ(mechanics::PressurePotential::exact(model, covering, pressures), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PotentialExact,
    testing::Values(Exactness{"RimHeld", true, false, true},
                    Exactness{"ARimNodeFree", false, false, false},
                    // The first row's panels meet the second's along an edge of free nodes.
                    Exactness{"TwoPressuresMeetingAtFreeNodes", true, true, false}));

}  // namespace
