// The panels cablenet-check --panels finds between the elements of a net: quadrilaterals of a
// grid, triangles of a triangulated net, both where a diagonal splits a quadrilateral, the
// triangles and quadrilaterals of a radial net, each with its normal up and in the order of
// its corner numbers; and the :Panels section they are written as.
#include "check/faces.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "check/panels.hpp"
#include "support/model_text.hpp"
#include "support/net.hpp"

namespace {

using Corners = std::array<int, 4>;

// Nodes of a square grid of unit steps in the plane z = 0, numbered row by row from the
// bottom (from the top when downward), joined along the rows and columns.
support::Sketch grid(int columns, int rows, bool downward = false) {
    support::Sketch net;
    net.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            net.nodes.push_back({1.0 * c, downward ? 1.0 * (rows - 1 - r) : 1.0 * r, 0.0});
    const auto node = [columns](int r, int c) { return r * columns + c + 1; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c + 1 < columns) net.cables.push_back({node(r, c), node(r, c + 1)});
            if (r + 1 < rows) net.cables.push_back({node(r, c), node(r + 1, c)});
        }
    }
    return net;
}

support::Sketch sketch(std::vector<support::Node> nodes, std::vector<support::Cable> cables) {
    support::Sketch net;
    net.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    net.nodes = std::move(nodes);
    net.cables = std::move(cables);
    return net;
}

support::Sketch with(support::Sketch net, std::vector<support::Cable> more) {
    net.cables.insert(net.cables.end(), more.begin(), more.end());
    return net;
}

// A hub (node 1) in a ring of four (2 to 5, radius 1) in a ring of four (6 to 9, radius 2),
// joined by spokes along X and Y.
support::Sketch radial() {
    support::Sketch net;
    net.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    net.nodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},  {-1, 0, 0}, {0, -1, 0},
                 {2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    net.cables = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9},
                  {2, 3}, {3, 4}, {4, 5}, {5, 2}, {6, 7}, {7, 8}, {8, 9}, {9, 6}};
    return net;
}

// A square with a node at its centre joined to its four corners.
support::Sketch centred() {
    support::Sketch net;
    net.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    net.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 0.1}};
    net.cables = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
    return net;
}

struct Net {
    const char* name;
    support::Sketch net;
    std::vector<Corners> panels;
};

void PrintTo(const Net& n, std::ostream* os) { *os << n.name; }

const Net kNets[] = {
    {"Grid",
     grid(4, 4),
     {{1, 2, 6, 5},
      {2, 3, 7, 6},
      {3, 4, 8, 7},
      {5, 6, 10, 9},
      {6, 7, 11, 10},
      {7, 8, 12, 11},
      {9, 10, 14, 13},
      {10, 11, 15, 14},
      {11, 12, 16, 15}}},
    // Numbered downward, the order of the numbers turns clockwise seen from above.
    {"GridNumberedDownward",
     grid(3, 3, true),
     {{1, 4, 5, 2}, {2, 5, 6, 3}, {4, 7, 8, 5}, {5, 8, 9, 6}}},
    {"Triangulated",
     with(grid(3, 3), {{1, 5}, {2, 6}, {4, 8}, {5, 9}}),
     {{1, 2, 5, 0},
      {1, 5, 4, 0},
      {2, 3, 6, 0},
      {2, 6, 5, 0},
      {4, 5, 8, 0},
      {4, 8, 7, 0},
      {5, 6, 9, 0},
      {5, 9, 8, 0}}},
    {"DiagonalInAQuadrilateral",
     with(grid(3, 3), {{1, 5}}),
     {{1, 2, 5, 0}, {1, 5, 4, 0}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}}},
    // Neither ring is a panel: each encloses a smaller one.
    {"Radial",
     radial(),
     {{1, 2, 3, 0},
      {1, 5, 2, 0},
      {1, 3, 4, 0},
      {1, 4, 5, 0},
      {2, 6, 7, 3},
      {2, 5, 9, 6},
      {3, 7, 8, 4},
      {4, 8, 9, 5}}},
    // Braces that cross without a node make one quadrilateral of the cell, which its four
    // triangles would cover twice.
    {"XBracedCell",
     with(grid(3, 3), {{1, 5}, {2, 4}}),
     {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}}},
    {"XBracedCellsSideBySide",
     with(grid(3, 2), {{1, 5}, {2, 4}, {2, 6}, {3, 5}}),
     {{1, 2, 5, 4}, {2, 3, 6, 5}}},
    {"NodeAtTheCentreOfASquare",
     centred(),
     {{1, 2, 5, 0}, {1, 5, 4, 0}, {2, 3, 5, 0}, {3, 4, 5, 0}}},
    // A wall in the plane y = 0: from node 1 to the smaller of its neighbours.
    {"Vertical",
     sketch({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{4, 1}, {3, 4}, {2, 3}, {1, 2}}),
     {{1, 2, 3, 4}}},
    // An element twice, one from a node to itself and one to a node the net lacks join nothing
    // more.
    {"ElementsThatJoinNothingMore",
     sketch({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{1, 2}, {2, 3}, {3, 1}, {2, 1}, {3, 3}, {2, 9}}),
     {{1, 3, 2, 0}}},
    {"Cable", sketch({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}}), {}},
};

class Faces : public ::testing::TestWithParam<Net> {};

TEST_P(Faces, AreThePanels) {
    const model::Model model = support::read(GetParam().net);
    std::vector<Corners> found;
    for (const model::Panel& panel : check::faces(model)) {
        found.push_back({panel.nodes(1), panel.nodes(2), panel.nodes(3), panel.nodes(4)});
        EXPECT_EQ(panel.line, 0);
    }
    EXPECT_EQ(found, GetParam().panels);
}

INSTANTIATE_TEST_SUITE_P(Faces, Faces, ::testing::ValuesIn(kNets),
                         [](const auto& test) { return std::string(test.param.name); });

struct Example {
    const char* folder;
    std::size_t panels;
    std::string findings;  // about the panels found, each at line 0
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.folder; }

std::string warped(int panel) {
    return "cases.txt:0: warning: panel " + std::to_string(panel) +
           " is warped: its diagonals pass 1.1547 apart, 0.298858 of their mean length 3.8637 "
           "(above 0.1): it is no plane surface and its normal is a compromise; split it into two "
           "triangles along the diagonal the surface follows\n";
}

// The saddle, 16 x 16 cells of a smooth surface, is sound. The sail is a grid of 6 x 6 cells
// drawn flat but for two corners 4 m up: the cells at those corners (nodes 7 and 43) are warped,
// as the net will not be once its form is found.
const Example kExamples[] = {
    {"saddle", 256, ""},
    {"sail", 36, warped(6) + warped(31)},
};

class ExampleFaces : public ::testing::TestWithParam<Example> {};

// Every panel found has its normal up.
TEST_P(ExampleFaces, FaceUp) {
    std::ifstream file(std::string(CABLENET_SOURCE_DIR) + "/examples/" + GetParam().folder +
                       "/input.txt");
    std::stringstream text;
    text << file.rdbuf();
    model::Model model;
    support::read_model(model, text.str());
    const std::vector<model::Panel> panels = check::faces(model);
    EXPECT_EQ(panels.size(), GetParam().panels);
    for (const model::Panel& panel : panels) EXPECT_GT(check::normal(model, panel.nodes).z, 0.0);
    EXPECT_EQ(check::listing(check::panels(model, panels), "cases.txt"), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Faces, ExampleFaces, ::testing::ValuesIn(kExamples),
                         [](const auto& test) { return std::string(test.param.folder); });

TEST(Faces, AreWrittenAsAPanelsSection) {
    EXPECT_EQ(check::section({{{{1, 2, 5, 4}}, 0}, {{{2, 3, 5, 0}}, 0}}),
              ":Panels\n2\nNo.  Node1  Node2  Node3  Node4\n1  1  2  5  4\n2  2  3  5  0\n");
    EXPECT_EQ(check::section({}), ":Panels\n0\n");
}

}  // namespace
