// The findings about the panels of a cases file, each at its panel's line: corners that are no
// nodes of the net, panels without area, warped quadrilaterals; and the sound panels that draw
// none.
#include "check/panels.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/check.hpp"
#include "support/net.hpp"

namespace {

// A unit square 1-2-3-4 in the plane z = 0, node 5 on the line of 1 and 2, and node 6 raised
// by 1 so that 2-5-6-3 is warped.
model::Model net() {
    support::Sketch sketch;
    sketch.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    sketch.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 1}};
    return support::read(sketch);
}

struct Case {
    const char* name;
    NLP::Fixed<int, 4> corners;
    const char* finding;  // at the panel's line, whole; empty for none
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Quadrilateral", {{1, 2, 3, 4}}, ""},
    {"Triangle", {{1, 2, 3, 0}}, ""},
    {"TurnedDown", {{1, 4, 3, 2}}, ""},
    {"NodeOutsideTheNet",
     {{1, 2, 9, 0}},
     "cases.txt:7: warning: panel 2: node 9 is no node of the net (1..6)\n"},
    {"NegativeNode",
     {{1, 2, 3, -4}},
     "cases.txt:7: warning: panel 2: node -4 is no node of the net (1..6)\n"},
    {"NodeZeroBeforeTheFourth",
     {{1, 0, 3, 0}},
     "cases.txt:7: warning: panel 2: its corner 2 is node 0: only the fourth may be 0, which "
     "makes a triangle\n"},
    {"NodeTwice",
     {{1, 2, 1, 3}},
     "cases.txt:7: warning: panel 2 names node 1 twice: its corners must be three or four "
     "different nodes\n"},
    {"CornersOnALine",
     {{1, 2, 5, 0}},
     "cases.txt:7: warning: panel 2 has no area: 0 against a longest side of 2 (its corners on "
     "one line, or a quadrilateral's corners in an order across it): a pressure on it loads "
     "nothing and its normal has no direction\n"},
    {"CornersInAnOrderAcrossIt",
     {{1, 3, 2, 4}},
     "cases.txt:7: warning: panel 2 has no area: 0 against a longest side of 1.41421 (its "
     "corners on one line, or a quadrilateral's corners in an order across it): a pressure on it "
     "loads nothing and its normal has no direction\n"},
    // Diagonals (1, 1, 1) from node 2 and (-1, 1, 0) from node 5: n = (-1, -1, 2), and node 5
    // lies (1, 0, 0) . n / |n| = 1 / sqrt(6) from the first's plane.
    {"Warped",
     {{2, 5, 6, 3}},
     "cases.txt:7: warning: panel 2 is warped: its diagonals pass 0.408248 apart, 0.259513 of "
     "their mean length 1.57313 (above 0.1): it is no plane surface and its normal is a "
     "compromise; split it into two triangles along the diagonal the surface follows\n"},
};

class PanelFindings : public ::testing::TestWithParam<Case> {};

// The case is the second panel, on line 7, after a sound one on line 6.
TEST_P(PanelFindings, AtTheLineOfThePanel) {
    const std::vector<model::Panel> panels = {{{{1, 2, 3, 4}}, 6}, {GetParam().corners, 7}};
    const std::vector<check::Finding> findings = check::panels(net(), panels);
    EXPECT_EQ(check::listing(findings, "cases.txt"), GetParam().finding);
}

INSTANTIATE_TEST_SUITE_P(PanelFindings, PanelFindings, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Panels k on line k of a square grid of nine nodes, numbered row by row, in the plane z = 0.
struct Surface {
    const char* name;
    std::vector<NLP::Fixed<int, 4>> panels;
    const char* findings;
};

void PrintTo(const Surface& s, std::ostream* os) { *os << s.name; }

const Surface kSurfaces[] = {
    {"AllUp", {{{1, 2, 5, 4}}, {{2, 3, 6, 5}}, {{4, 5, 8, 7}}, {{5, 6, 9, 8}}}, ""},
    {"AllDown", {{{1, 4, 5, 2}}, {{2, 5, 6, 3}}, {{4, 7, 8, 5}}, {{5, 8, 9, 6}}}, ""},
    {"OneOfFourReversed",
     {{{1, 2, 5, 4}}, {{2, 3, 6, 5}}, {{4, 5, 8, 7}}, {{5, 8, 9, 6}}},
     "cases.txt:4: warning: panel 4 runs against panels 2 and 3 beside it: its corners go round "
     "the other way, so its normal points to the other side of the surface and a pressure normal "
     "to the panels pushes it the other way; give them in the other order (5 6 9 8)\n"},
    // As many each way round: those without the first panel are named.
    {"TwoOfFourReversed",
     {{{1, 2, 5, 4}}, {{2, 5, 6, 3}}, {{4, 5, 8, 7}}, {{5, 8, 9, 6}}},
     "cases.txt:2: warning: panel 2 runs against panel 1 beside it: its corners go round the "
     "other way, so its normal points to the other side of the surface and a pressure normal to "
     "the panels pushes it the other way; give them in the other order (2 3 6 5)\n"
     "cases.txt:4: warning: panel 4 runs against panel 3 beside it: its corners go round the "
     "other way, so its normal points to the other side of the surface and a pressure normal to "
     "the panels pushes it the other way; give them in the other order (5 6 9 8)\n"},
    {"TriangleReversed",
     {{{1, 2, 5, 0}}, {{1, 5, 4, 0}}, {{2, 5, 3, 0}}, {{3, 6, 5, 0}}},
     "cases.txt:3: warning: panel 3 runs against panels 1 and 4 beside it: its corners go round "
     "the other way, so its normal points to the other side of the surface and a pressure "
     "normal to the panels pushes it the other way; give them in the other order (2 3 5 0)\n"},
    // Panels that share no side are no surface to agree with, nor are panels one over the
    // other (the four triangles of an X-braced cell): they are not beside each other.
    {"ApartFromEachOther", {{{1, 2, 5, 4}}, {{5, 8, 9, 6}}}, ""},
    {"OneOverTheOther", {{{1, 2, 4, 0}}, {{1, 2, 5, 0}}, {{1, 5, 4, 0}}, {{2, 5, 4, 0}}}, ""},
};

class PanelsBeside : public ::testing::TestWithParam<Surface> {};

TEST_P(PanelsBeside, RunTheSameWayRound) {
    support::Sketch sketch;
    sketch.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) sketch.nodes.push_back({1.0 * c, 1.0 * r, 0.0});
    std::vector<model::Panel> panels;
    for (const NLP::Fixed<int, 4>& corners : GetParam().panels)
        panels.push_back({corners, static_cast<long long>(panels.size() + 1)});
    const std::vector<check::Finding> findings = check::panels(support::read(sketch), panels);
    EXPECT_EQ(check::listing(findings, "cases.txt"), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(PanelsBeside, PanelsBeside, ::testing::ValuesIn(kSurfaces),
                         [](const auto& test) { return std::string(test.param.name); });

// A block of nine reversed cells in the middle of a grid of 25: each is named, the one in the
// middle of the block with no neighbour that runs the other way.
TEST(PanelsBeside, ABlockOfReversedPanelsIsNamedWhole) {
    support::Sketch sketch;
    sketch.materials = {{1.6e8, 1.0e-4, 0.0, false}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) sketch.nodes.push_back({1.0 * c, 1.0 * r, 0.0});
    std::vector<model::Panel> panels;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const int a = 6 * r + c + 1;
            const bool inside = r >= 1 && r <= 3 && c >= 1 && c <= 3;
            panels.push_back({inside ? NLP::Fixed<int, 4>{{a, a + 6, a + 7, a + 1}}
                                     : NLP::Fixed<int, 4>{{a, a + 1, a + 7, a + 6}},
                              static_cast<long long>(panels.size() + 1)});
        }
    const std::vector<check::Finding> findings = check::panels(support::read(sketch), panels);
    std::vector<long long> lines;
    for (const check::Finding& finding : findings) lines.push_back(finding.line);
    EXPECT_EQ(lines, (std::vector<long long>{7, 8, 9, 12, 13, 14, 17, 18, 19}));
    ASSERT_EQ(findings.size(), 9u);
    EXPECT_EQ(findings[1].text.substr(0, 38), "panel 8 runs against panel 3 beside it");
    EXPECT_EQ(findings[4].text.substr(0, 73),
              "panel 13 runs against the rest of the surface, as the panels beside it do");
}

}  // namespace
