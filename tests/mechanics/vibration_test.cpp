// The natural frequencies against closed forms: a taut chain held across (the string's and the
// bar's discrete modes), a node that nothing stiffens along its cables (a rigid mode), a node
// with neither mass nor stiffness, and a slack cable of a tension-only run, which adds nothing.
#include "mechanics/vibration.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "support/net.hpp"

namespace {

using mechanics::ModeKind;

constexpr double kModulus = 1.0e5;
constexpr double kArea = 0.01;
constexpr double kWeight = 0.5;
constexpr double kGravity = 9.81;

// A straight chain of n elements of length a along X, both ends held, every element shortened
// by cut (tension T = EA cut / (a - cut)), every inner node held in Z: its weight goes to the
// supports and it does not sag.
support::Sketch chain(int n, double a, double cut) {
    support::Sketch net;
    for (int i = 0; i <= n; ++i) net.nodes.push_back({i * a, 0.0, 0.0});
    net.materials.push_back({kModulus, kArea, kWeight, false});
    for (int e = 1; e <= n; ++e) net.cables.push_back({e, e + 1, 1, 1, cut});
    support::fix(net, 1);
    support::fix(net, n + 1);
    for (int i = 2; i <= n; ++i) net.supports.push_back({i, 3});
    return net;
}

struct ChainCase {
    const char* name;
    int n;
    int modes;  // asked for
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// 40 and 400 elements: solved densely, and by the Lanczos iteration (798 unknowns).
const ChainCase kChains[] = {{"Dense", 40, 78}, {"Lanczos", 400, 12}};

class Chain : public testing::TestWithParam<ChainCase> {};

// omega_k = 2 sqrt(k / m) sin(k pi / (2 N)) of a chain of springs k between masses m, across
// (k = T / a) and along (k = EA over the rest length).
TEST_P(Chain, FrequenciesAreTheDiscreteStringsAndBars) {
    const ChainCase& c = GetParam();
    const double a = 0.5;
    const double cut = 0.001;
    const model::Model model = support::started(chain(c.n, a, cut));
    const mechanics::Modes modes = mechanics::vibration(model, c.modes, {kGravity, false, {}});
    ASSERT_TRUE(modes.found);
    ASSERT_EQ(static_cast<int>(modes.modes.size()), c.modes);
    const double m = kWeight * a / kGravity;
    const double tension = kModulus * kArea * (cut / (a - cut));
    const double across = tension / a;
    const double along = kModulus * kArea / (a - cut);
    std::vector<double> expected;
    for (const double k : {across, along})
        for (int mode = 1; mode < c.n; ++mode)
            expected.push_back(2.0 * std::sqrt(k / m) *
                               std::sin(mode * std::numbers::pi / (2.0 * c.n)));
    std::sort(expected.begin(), expected.end());
    for (int i = 0; i < c.modes; ++i) {
        const mechanics::Mode& mode = modes.modes[static_cast<std::size_t>(i)];
        const double omega = 2.0 * std::numbers::pi * mode.frequency;
        EXPECT_NEAR(omega / expected[static_cast<std::size_t>(i)], 1.0, 1e-8) << "mode " << i + 1;
        EXPECT_EQ(mode.kind, ModeKind::vibration);
        EXPECT_DOUBLE_EQ(mode.period, 1.0 / mode.frequency);
    }
    // The first mode across is a half sine, its crest 1 (n even).
    const std::vector<double>& shape = modes.modes[0].shape;
    for (int i = 0; i <= c.n; ++i) {
        EXPECT_NEAR(shape[3 * static_cast<std::size_t>(i) + 1],
                    std::sin(i * std::numbers::pi / c.n), 1e-8)
            << "node " << i + 1;
        EXPECT_NEAR(shape[3 * static_cast<std::size_t>(i)], 0.0, 1e-12);
    }
    // Every mode asked for: the shares of each direction's moving mass add up to 1.
    if (c.modes == 2 * (c.n - 1)) {
        double x = 0.0, y = 0.0;
        for (const mechanics::Mode& mode : modes.modes) {
            x += mode.mass[0];
            y += mode.mass[1];
            EXPECT_EQ(mode.mass[2], 0.0);
        }
        EXPECT_NEAR(x, 1.0, 1e-10);
        EXPECT_NEAR(y, 1.0, 1e-10);
    }
    EXPECT_NEAR(modes.total_mass[0] / ((c.n - 1) * m), 1.0, 1e-14);
    EXPECT_EQ(modes.total_mass[2], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Vibration, Chain, testing::ValuesIn(kChains),
                         [](const auto& each) { return std::string(each.param.name); });

// One node between two held ones on elements of a prescribed force T: nothing stiffens it along
// them (a prescribed force keeps its size whatever the chord), so it moves freely along X, a
// rigid mode; across, omega^2 = 2 T / (a m). Node 4 is on no element: it has neither mass nor
// stiffness, and is held and told.
TEST(Vibration, RigidModeAlongPrescribedForcesAndMasslessNode) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {5.0, 5.0, 5.0}};
    net.materials.push_back({kModulus, kArea, kWeight, false});
    const double stress = 300.0;
    net.cables = {{1, 2, 1, 2, stress}, {2, 3, 1, 2, stress}};
    support::fix(net, 1);
    support::fix(net, 3);
    const model::Model model = support::started(net);
    const mechanics::Modes modes = mechanics::vibration(model, 10, {kGravity, false, {}});
    ASSERT_TRUE(modes.found);
    ASSERT_EQ(modes.modes.size(), 3u);
    EXPECT_EQ(modes.rigid, 1);
    EXPECT_EQ(modes.modes[0].kind, ModeKind::rigid);
    EXPECT_EQ(modes.modes[0].frequency, 0.0);
    EXPECT_TRUE(std::isinf(modes.modes[0].period));
    EXPECT_NEAR(modes.modes[0].shape[3], 1.0, 1e-12);  // node 2 along X
    EXPECT_NEAR(modes.modes[0].mass[0], 1.0, 1e-12);
    const double m = kWeight / kGravity;
    const double omega = std::sqrt(2.0 * stress * kArea / m);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(modes.modes[static_cast<std::size_t>(i)].kind, ModeKind::vibration);
        EXPECT_NEAR(
            2.0 * std::numbers::pi * modes.modes[static_cast<std::size_t>(i)].frequency / omega,
            1.0, 1e-10);
    }
    ASSERT_EQ(modes.massless_nodes.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(modes.massless_nodes[static_cast<std::size_t>(k)], 4);
        EXPECT_EQ(modes.massless_directions[static_cast<std::size_t>(k)], k + 1);
    }
}

// The same node between two bars pushing with a prescribed force: across, their geometric
// stiffness is -2 T / a, and the node's two modes across are unstable, growing at
// sqrt(2 T / (a m)), told as a negative frequency; along the bars it is rigid.
TEST(Vibration, PushingBarsMakeUnstableModes) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    net.materials.push_back({kModulus, kArea, kWeight, true});
    const double stress = -300.0;
    net.cables = {{1, 2, 1, 2, stress}, {2, 3, 1, 2, stress}};
    support::fix(net, 1);
    support::fix(net, 3);
    const model::Model model = support::started(net);
    const mechanics::Modes modes = mechanics::vibration(model, 3, {kGravity, false, {}});
    ASSERT_TRUE(modes.found);
    ASSERT_EQ(modes.modes.size(), 3u);
    EXPECT_TRUE(modes.indefinite);
    EXPECT_EQ(modes.unstable, 2);
    EXPECT_EQ(modes.rigid, 1);
    const double rate = std::sqrt(2.0 * -stress * kArea / (kWeight / kGravity));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(modes.modes[i].kind, ModeKind::unstable);
        EXPECT_NEAR(-2.0 * std::numbers::pi * modes.modes[i].frequency / rate, 1.0, 1e-10);
        EXPECT_TRUE(std::isinf(modes.modes[i].period));
    }
    EXPECT_EQ(modes.modes[2].kind, ModeKind::rigid);
}

// Node 2 between two held ones on taut cables along X, and on a third along Y shortened by a
// negative cut, so that it would push: under the tension-only law it is slack and adds no
// stiffness, so the node's frequencies across the taut cables are equal, 2 T / a over its
// mass; pushing, as a bar, it lowers the one along Y.
TEST(Vibration, SlackCableAddsNoStiffness) {
    support::Sketch net;
    net.nodes = {{-1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
    net.materials.push_back({kModulus, kArea, kWeight, false});
    const double cut = 0.001;
    net.cables = {{1, 2, 1, 1, cut}, {2, 3, 1, 1, cut}, {2, 4, 1, 1, -0.01}};
    support::fix(net, 1);
    support::fix(net, 3);
    support::fix(net, 4);
    model::Model model = support::started(net);
    const double m = 1.5 * kWeight / kGravity;  // half of each of its three elements
    const double tension = kModulus * kArea * (cut / (1.0 - cut));
    const double across = std::sqrt(2.0 * tension / m) / (2.0 * std::numbers::pi);

    model.tension_only = true;
    const mechanics::Modes slack = mechanics::vibration(model, 3, {kGravity, false, {}});
    ASSERT_TRUE(slack.found);
    ASSERT_EQ(slack.modes.size(), 3u);
    EXPECT_NEAR(slack.modes[0].frequency / across, 1.0, 1e-10);
    EXPECT_NEAR(slack.modes[1].frequency / across, 1.0, 1e-10);

    model.tension_only = false;
    const mechanics::Modes pushing = mechanics::vibration(model, 3, {kGravity, false, {}});
    ASSERT_TRUE(pushing.found);
    EXPECT_LT(pushing.modes[0].frequency, 0.99 * across);
}

// The permanent loads along -Z hang on as mass with from_loads: a load of 2 on node 2 of the
// chain adds 2 / g to its mass; an upward load adds none.
TEST(Vibration, MassFromLoads) {
    support::Sketch net = chain(3, 1.0, 0.001);
    net.loads = {{2, 3, -2.0}, {3, 3, 1.0}};
    const std::vector<double> hanging = mechanics::hanging_loads(support::read(net));
    const model::Model model = support::started(net);
    const std::vector<double> plain = mechanics::lumped_masses(model, {kGravity, false, hanging});
    const std::vector<double> loaded = mechanics::lumped_masses(model, {kGravity, true, hanging});
    EXPECT_DOUBLE_EQ(plain[2], kWeight / kGravity);
    EXPECT_DOUBLE_EQ(loaded[2], (kWeight + 2.0) / kGravity);
    EXPECT_DOUBLE_EQ(loaded[3], kWeight / kGravity);
    EXPECT_DOUBLE_EQ(plain[1], 0.5 * kWeight / kGravity);
}

}  // namespace
