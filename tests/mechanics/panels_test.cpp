// The nodal loads of pressures on panels: a flat square net under a load per plan area, pitched
// panels under a plan and a normal pressure, and a follower pressure at a moved geometry, each
// against the loads worked by hand.
#include "mechanics/panels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cases.hpp"

namespace {

using model::NodeTable;
using model::Panel;
using model::PressureKind;

NodeTable<double> positions_of(const std::vector<std::vector<double>>& nodes) {
    NodeTable<double> positions(static_cast<int>(nodes.size()));
    int node = 0;
    for (const std::vector<double>& xyz : nodes) {
        ++node;
        for (int k = 1; k <= 3; ++k) positions(node, k) = xyz[static_cast<std::size_t>(k - 1)];
    }
    return positions;
}

Panel panel(int n1, int n2, int n3, int n4) { return Panel{{n1, n2, n3, n4}, 1}; }

// The combined pressures of count panels, each under pressure of the kind.
mechanics::CombinedPressures everywhere(int count, PressureKind kind, double pressure) {
    mechanics::CombinedPressures pressures(count);
    for (int p = 1; p <= count; ++p) pressures(p)(static_cast<int>(kind)) = pressure;
    return pressures;
}

// A flat square net of 3 x 3 nodes 2 apart, numbered row by row, its four square panels under
// -0.5 per plan area: a panel of 4 puts a quarter of -2 on each corner, so a corner node of the
// net takes -0.5, a node on an edge -1 and the centre -2; nothing across. The panels run either
// way around: the plan area counts positive whatever the order. The permanent loads stay.
TEST(PanelLoads, AFlatSquareNetUnderAPlanLoad) {
    const NodeTable<double> positions = positions_of({{0, 0, 0},
                                                      {2, 0, 0},
                                                      {4, 0, 0},
                                                      {0, 2, 0},
                                                      {2, 2, 0},
                                                      {4, 2, 0},
                                                      {0, 4, 0},
                                                      {2, 4, 0},
                                                      {4, 4, 0}});
    const std::vector<Panel> squares = {panel(1, 2, 5, 4), panel(2, 3, 6, 5), panel(4, 7, 8, 5),
                                        panel(5, 8, 9, 6)};
    NodeTable<double> load(9);
    load(5, 3) = -0.25;
    mechanics::add_panel_loads(load, squares, everywhere(4, PressureKind::plan, -0.5),
                               PressureKind::plan, positions);
    const double by_hand[9] = {-0.5, -1.0, -0.5, -1.0, -2.25, -1.0, -0.5, -1.0, -0.5};
    for (int node = 1; node <= 9; ++node) {
        EXPECT_EQ(load(node, 1), 0.0) << node;
        EXPECT_EQ(load(node, 2), 0.0) << node;
        EXPECT_EQ(load(node, 3), by_hand[node - 1]) << node;
    }

    // The same net in triangles, two to a square: the same total on the net, a third of a
    // triangle's -1 on each of its corners.
    const std::vector<Panel> triangles = {panel(1, 2, 5, 0), panel(1, 5, 4, 0), panel(2, 3, 6, 0),
                                          panel(2, 6, 5, 0), panel(4, 5, 8, 0), panel(4, 8, 7, 0),
                                          panel(5, 6, 9, 0), panel(5, 9, 8, 0)};
    NodeTable<double> split(9);
    mechanics::add_panel_loads(split, triangles, everywhere(8, PressureKind::plan, -0.5),
                               PressureKind::plan, positions);
    const double thirds[9] = {-2, -3, -1, -3, -6, -3, -1, -3, -2};  // triangles at each node
    for (int node = 1; node <= 9; ++node)
        EXPECT_DOUBLE_EQ(split(node, 3), thirds[node - 1] / 3.0) << node;
}

// A trapezoid, 4 wide at its foot and 2 at its head, 2 deep in plan, pitched at 45 degrees
// (z = y). Its plan area 6 shares out, by the bilinear law integrated by hand (the width at
// depth y is 4 - y), 5/3 to each foot corner and 4/3 to each head corner. A plan load goes along
// Z; a normal pressure p acts on the true area 6 sqrt 2 along the unit normal (0, -1, 1) / sqrt 2,
// that is p times the plan share along (0, -1, 1).
const std::vector<std::vector<double>> kTrapezoid = {{0, 0, 0}, {4, 0, 0}, {3, 2, 2}, {1, 2, 2}};
const double kTrapezoidShares[4] = {5.0 / 3.0, 5.0 / 3.0, 4.0 / 3.0, 4.0 / 3.0};

// A right triangle of legs 4 along X and 3 up the same slope: plan area 6, a third each.
const std::vector<std::vector<double>> kTriangle = {{0, 0, 0}, {4, 0, 0}, {0, 3, 3}};

struct Pitched {
    const char* name;
    std::vector<std::vector<double>> nodes;
    Panel panel;
    PressureKind kind;
    double pressure;
    std::vector<std::vector<double>> loads;  // by hand, corner by corner
};

void PrintTo(const Pitched& pitched, std::ostream* os) { *os << pitched.name; }

std::vector<std::vector<double>> trapezoid(double x, double y, double z) {
    std::vector<std::vector<double>> loads;
    for (const double share : kTrapezoidShares) loads.push_back({x * share, y * share, z * share});
    return loads;
}

const Pitched kPitched[] = {
    {"QuadrilateralPlan", kTrapezoid, panel(1, 2, 3, 4), PressureKind::plan, -0.6,
     trapezoid(0, 0, -0.6)},
    {"QuadrilateralPlanClockwise",
     kTrapezoid,
     panel(4, 3, 2, 1),
     PressureKind::plan,
     -0.6,
     {{0, 0, -0.6 * 4 / 3}, {0, 0, -0.6 * 4 / 3}, {0, 0, -0.6 * 5 / 3}, {0, 0, -0.6 * 5 / 3}}},
    {"QuadrilateralNormal", kTrapezoid, panel(1, 2, 3, 4), PressureKind::normal_as_drawn, 0.6,
     trapezoid(0, -0.6, 0.6)},
    // The other order turns the normal over.
    {"QuadrilateralNormalClockwise",
     kTrapezoid,
     panel(2, 1, 4, 3),
     PressureKind::normal_as_drawn,
     0.6,
     {{0, 0.6 * 5 / 3, -0.6 * 5 / 3},
      {0, 0.6 * 5 / 3, -0.6 * 5 / 3},
      {0, 0.6 * 4 / 3, -0.6 * 4 / 3},
      {0, 0.6 * 4 / 3, -0.6 * 4 / 3}}},
    {"TrianglePlan",
     kTriangle,
     panel(1, 2, 3, 0),
     PressureKind::plan,
     -0.6,
     {{0, 0, -1.2}, {0, 0, -1.2}, {0, 0, -1.2}}},
    {"TrianglePlanClockwise",
     kTriangle,
     panel(3, 2, 1, 0),
     PressureKind::plan,
     -0.6,
     {{0, 0, -1.2}, {0, 0, -1.2}, {0, 0, -1.2}}},
    {"TriangleNormal",
     kTriangle,
     panel(1, 2, 3, 0),
     PressureKind::normal_as_drawn,
     0.6,
     {{0, -1.2, 1.2}, {0, -1.2, 1.2}, {0, -1.2, 1.2}}},
};

class PanelLoadsPitched : public testing::TestWithParam<Pitched> {};

TEST_P(PanelLoadsPitched, AreTheHandLoads) {
    const Pitched& pitched = GetParam();
    const std::vector<Panel> covering = {pitched.panel};
    const mechanics::CombinedPressures pressures = everywhere(1, pitched.kind, pitched.pressure);
    const NodeTable<double> positions = positions_of(pitched.nodes);
    NodeTable<double> load(static_cast<int>(pitched.nodes.size()));
    mechanics::add_panel_loads(load, covering, pressures, pitched.kind, positions);
    for (int corner = 1; corner <= static_cast<int>(pitched.loads.size()); ++corner) {
        const int node = pitched.panel.nodes(corner);
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(load(node, k),
                        pitched.loads[static_cast<std::size_t>(corner - 1)]
                                     [static_cast<std::size_t>(k - 1)],
                        1e-14)
                << "corner " << corner << " direction " << k;
    }
    // Each kind adds its own loads only.
    NodeTable<double> other(static_cast<int>(pitched.nodes.size()));
    const PressureKind not_this =
        pitched.kind == PressureKind::plan ? PressureKind::normal_as_drawn : PressureKind::plan;
    mechanics::add_panel_loads(other, covering, pressures, not_this, positions);
    for (int node = 1; node <= other.rows(); ++node)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(other(node, k), 0.0);
}

INSTANTIATE_TEST_SUITE_P(PanelLoads, PanelLoadsPitched, testing::ValuesIn(kPitched),
                         [](const auto& test) { return std::string(test.param.name); });

// A follower pressure acts at the geometry it is given: the net as it stands, a free node moved
// by its displacement and a supported one by its prescribed value. The flat triangle
// (0,0,0), (1,0,0), (0,1,0) stands up as (0,0,0), (2,0,0), (0,0,1): its area vector
// (2,0,0) x (0,0,1) / 2 = (0,-1,0), a third of it on each corner.
TEST(PanelLoads, AFollowerPressureAtTheCurrentGeometry) {
    model::Model net;
    net.node_count = 3;
    net.coord_x = NLP::Vector(3);
    net.coord_y = NLP::Vector(3);
    net.coord_z = NLP::Vector(3);
    net.coord_x(2) = 1.0;
    net.coord_y(3) = 1.0;
    // Nodes 1 and 2 free (dofs 1..6), node 3 supported (7..9), as start numbers them.
    net.variable_count = 6;
    net.supported = NodeTable<bool>(3);
    for (int k = 1; k <= 3; ++k) net.supported(3, k) = true;
    net.dof_number = NodeTable<int>(3);
    for (int node = 1; node <= 3; ++node)
        for (int k = 1; k <= 3; ++k) net.dof_number(node, k) = 3 * (node - 1) + k;
    net.variables = NLP::Vector(6);
    net.variables(4) = 1.0;
    net.prescribed = NodeTable<double>(3);
    net.prescribed(3, 2) = -1.0;
    net.prescribed(3, 3) = 1.0;

    const std::vector<Panel> covering = {panel(1, 2, 3, 0)};
    mechanics::CombinedPressures pressures = everywhere(1, PressureKind::follower, 0.3);
    pressures(1)(static_cast<int>(PressureKind::normal_as_drawn)) = 0.3;
    NodeTable<double> follower(3);
    mechanics::add_panel_loads(follower, covering, pressures, PressureKind::follower,
                               mechanics::current_positions(net));
    NodeTable<double> fixed(3);
    mechanics::add_panel_loads(fixed, covering, pressures, PressureKind::normal_as_drawn,
                               mechanics::drawn_positions(net));
    for (int node = 1; node <= 3; ++node) {
        EXPECT_EQ(follower(node, 1), 0.0);
        EXPECT_DOUBLE_EQ(follower(node, 2), -0.1);
        EXPECT_EQ(follower(node, 3), 0.0);
        // The normal-as-drawn kind at the drawn geometry: (1,0,0) x (0,1,0) / 2 = (0,0,1/2).
        EXPECT_EQ(fixed(node, 1), 0.0);
        EXPECT_EQ(fixed(node, 2), 0.0);
        EXPECT_DOUBLE_EQ(fixed(node, 3), 0.05);
    }
}

// A panel no line of the panels section names carries nothing, even under panel 0.
TEST(PanelLoads, APanelNoLineNamesCarriesNothing) {
    const std::vector<Panel> covering = {Panel{{0, 0, 0, 0}, 0}, panel(1, 2, 3, 0)};
    NodeTable<double> load(3);
    mechanics::add_panel_loads(load, covering, everywhere(2, PressureKind::plan, -3.0),
                               PressureKind::plan, positions_of({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}));
    for (int node = 1; node <= 3; ++node) EXPECT_DOUBLE_EQ(load(node, 3), -1.0);
}

}  // namespace
