// The drawing's own functions: the shade of an axial load, a net too large to draw in detail,
// nets at the edges of what a double holds, and the XML check that the tests of cablenet-svg
// read the drawing with.
#include "drawing/svg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "support/net.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

using support::contents;
using support::number;
using support::part;
using support::ScratchFolder;
using support::words;
using support::XmlElement;

// Beyond the detail limit only the equilibrium geometry is drawn, without tooltips.
TEST(Svg, VeryLargeNetIsDrawnInEquilibriumOnly) {
    ScratchFolder folder;
    const int count = drawing::svg_detail_limit + 1;
    model::Model model;
    model.node_count = 2;
    model.coord_x = NLP::Vector(2);
    model.coord_y = NLP::Vector(2);
    model.coord_z = NLP::Vector(2);
    model.coord_x(2) = 1.0;
    model.dof = model::NodeTable<int>(2);
    model.element_count = count;
    model.elements = NLP::Array<model::Element>(count);
    drawing::Report report;
    report.coord_x = NLP::Vector(2);
    report.coord_y = NLP::Vector(2);
    report.coord_z = NLP::Vector(2);
    report.coord_x(2) = 1.0;
    report.axial_load = NLP::Vector(count);
    for (int e = 1; e <= count; ++e) {
        model.elements(e).end_nodes(1) = 1;
        model.elements(e).end_nodes(2) = 2;
        report.axial_load(e) = e;
    }
    drawing::svg(model, report);
    const std::string text = contents("net.svg");
    EXPECT_EQ(text.find("id=\"input\""), std::string::npos);
    EXPECT_EQ(text.find("<title>element"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = text.find("<line "); at != std::string::npos;
         at = text.find("<line ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u * static_cast<std::size_t>(count));
    EXPECT_NE(text.find("only the net in equilibrium is drawn"), std::string::npos);
}

// Nets at the edges of what a double holds, drawn from the model and the report as read. Each
// is a page that an XML parser takes, with a positive width and height, everything on it; what
// has no finite position is left out and counted in the title block.
struct Extreme {
    const char* name;
    std::vector<support::Node> given;   // input.txt
    std::vector<support::Node> solved;  // the equilibrium of output.txt
    std::vector<double> loads;          // element e joins nodes e and e + 1
    std::size_t lines;                  // drawn in equilibrium, over the three views
    int left_out;                       // elements the title block counts as left out
    double span;                        // the longest line of element 1 in equilibrium, pixels
};

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const Extreme kExtremes[] = {
    // A span of 2E308, beyond the largest double (about 1.8E308): the plan and the elevation X-Z
    // share the width budget of 1300 pixels.
    {"FarApart",
     {{-1e308, 0, 0}, {1e308, 0, 0}},
     {{-1e308, 0, 0}, {1e308, 0, 0}},
     {1.0},
     3,
     0,
     650.0},
    // Every extent is twice the largest double: three equal extents across the page, 1300 / 3
    // pixels each, and the element the diagonal of a square in each view.
    {"AtTheLargestDouble",
     {{-kLargest, -kLargest, -kLargest}, {kLargest, kLargest, kLargest}},
     {{-kLargest, -kLargest, -kLargest}, {kLargest, kLargest, kLargest}},
     {-kLargest},
     3,
     0,
     1300.0 / 3.0 * std::sqrt(2.0)},
    // Only the height is beyond the range of a double: the elevations take the height budget of
    // 620 pixels.
    {"TallBeyondTheRange",
     {{0, 0, -1e308}, {0, 0, 1e308}},
     {{0, 0, -1e308}, {0, 0, 1e308}},
     {0.0},
     3,
     0,
     620.0},
    // The short element shrinks to a point beside the long one.
    {"HugeSpanTinyElement",
     {{0, 0, 0}, {1e-12, 0, 0}, {1e300, 0, 0}},
     {{0, 0, 0}, {1e-12, 0, 0}, {1e300, 0, 0}},
     {1.0, 2.0},
     6,
     0,
     0.0},
    // A span too small for its reciprocal: the net is drawn as a point.
    {"SubnormalSpan", {{0, 0, 0}, {1e-310, 0, 0}}, {{0, 0, 0}, {1e-310, 0, 0}}, {1.0}, 3, 0, 0.0},
    // Node 2 keeps only its elevation Y-Z; nodes 3 and 4 have an infinite Y or Z, which their
    // elements share with no view.
    {"NotANumberAndInfinities",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
     {{0, 0, 0}, {kNaN, 0, 0}, {2, kInfinity, 0}, {3, 0, -kInfinity}},
     {kNaN, kInfinity, -kInfinity},
     1,
     3,
     0.0},
    // Node 3 is far out along X but has no Z: outside the box of the finite points (X 0 to 2, as
    // given), its plan position runs away.
    {"FarOffWithoutZ",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
     {{0, 0, 0}, {1, 0, 0}, {1e308, 0, kNaN}},
     {1.0, 1.0},
     3,
     1,
     325.0},
    {"NoFiniteEquilibrium",
     {{0, 0, 0}, {1, 0, 0}},
     {{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}},
     {kNaN},
     0,
     1,
     0.0},
    {"AllAtOnePoint",
     {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
     {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
     {0.0, 0.0},
     6,
     0,
     0.0},
    {"SingleNode", {{1, 2, 3}}, {{1, 2, 3}}, {}, 0, 0, 0.0},
};

void PrintTo(const Extreme& c, std::ostream* out) { *out << c.name; }

class SvgExtreme : public ::testing::TestWithParam<Extreme> {};

TEST_P(SvgExtreme, IsAWellFormedPageWithEverythingOnIt) {
    const Extreme& c = GetParam();
    support::Net net;
    net.nodes = c.given;
    net.materials = {model::Material{100.0, 1.0, 0.0}};
    for (std::size_t e = 1; e <= c.loads.size(); ++e)
        net.cables.push_back({static_cast<int>(e), static_cast<int>(e) + 1});
    support::fix(net, 1);
    const model::Model model = support::read(net);
    drawing::Report report;
    const int nodes = static_cast<int>(c.solved.size());
    report.coord_x = NLP::Vector(nodes);
    report.coord_y = NLP::Vector(nodes);
    report.coord_z = NLP::Vector(nodes);
    for (int i = 1; i <= nodes; ++i) {
        report.coord_x(i) = c.solved[static_cast<std::size_t>(i - 1)].x;
        report.coord_y(i) = c.solved[static_cast<std::size_t>(i - 1)].y;
        report.coord_z(i) = c.solved[static_cast<std::size_t>(i - 1)].z;
    }
    report.axial_load = NLP::Vector(static_cast<int>(c.loads.size()));
    for (std::size_t e = 0; e < c.loads.size(); ++e)
        report.axial_load(static_cast<int>(e) + 1) = c.loads[e];

    ScratchFolder folder;
    drawing::svg(model, report);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const double width = number(svg, "width");
    const double height = number(svg, "height");
    ASSERT_TRUE(std::isfinite(width) && width > 0.0) << *svg.attribute("width");
    ASSERT_TRUE(std::isfinite(height) && height > 0.0) << *svg.attribute("height");
    EXPECT_EQ(*svg.attribute("viewBox"),
              "0 0 " + *svg.attribute("width") + " " + *svg.attribute("height"));
    const auto on_page = [&](const XmlElement& element, const char* x, const char* y) {
        const double px = number(element, x);
        const double py = number(element, y);
        EXPECT_TRUE(px >= 0.0 && px <= width && py >= 0.0 && py <= height)
            << element.name << " at " << *element.attribute(x) << ", " << *element.attribute(y);
    };
    for (const XmlElement* line : svg.all("line")) {
        on_page(*line, "x1", "y1");
        on_page(*line, "x2", "y2");
    }
    for (const XmlElement* use : part(svg, "supports").all("use")) on_page(*use, "x", "y");

    const XmlElement& solved = part(svg, "equilibrium");
    EXPECT_EQ(solved.all("line").size(), c.lines);
    const std::string title = words(part(svg, "title"));
    if (c.left_out > 0) {
        EXPECT_NE(title.find(std::to_string(c.left_out) + " elements left out of some views"),
                  std::string::npos)
            << title;
    } else {
        EXPECT_EQ(title.find("left out"), std::string::npos) << title;
    }
    if (c.loads.empty()) return;
    double span = 0.0;
    for (const XmlElement* line : solved.children[0].all("line"))
        span = std::max(span, std::hypot(number(*line, "x2") - number(*line, "x1"),
                                         number(*line, "y2") - number(*line, "y1")));
    EXPECT_NEAR(span, c.span, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgExtreme, ::testing::ValuesIn(kExtremes),
                         [](const auto& test) { return std::string(test.param.name); });

struct Shade {
    double load;
    double largest;
    const char* colour;
};

const Shade kShades[] = {
    {1.5, 1.5, drawing::tension_colour},
    {-1.5, 1.5, drawing::compression_colour},
    {0.0, 1.5, drawing::zero_colour},
    {-0.0, 1.5, drawing::zero_colour},
    // Half way from #999999 to #b2182b: 153 + 0.5 * 25 = 165.5, 153 - 0.5 * 129 = 88.5,
    // 153 - 0.5 * 110 = 98, rounded half away from zero.
    {0.75, 1.5, "#a65962"},
    // Half way from #999999 to #2166ac: 93, 128, 162.5.
    {-0.75, 1.5, "#5d80a3"},
    {3.0, 1.5, drawing::tension_colour},
    {-std::numeric_limits<double>::infinity(), 1.5, drawing::compression_colour},
    {2.0, 0.0, drawing::zero_colour},
    {std::numeric_limits<double>::quiet_NaN(), 1.5, drawing::nan_colour},
};

class SvgShade : public ::testing::TestWithParam<Shade> {};

TEST_P(SvgShade, DivergesFromGreyAtZero) {
    const Shade& c = GetParam();
    EXPECT_EQ(drawing::shade(c.load, c.largest), c.colour) << c.load << " of " << c.largest;
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgShade, ::testing::ValuesIn(kShades));

// The well-formedness check itself refuses what a browser would refuse.
class XmlRefusal : public ::testing::TestWithParam<const char*> {};

TEST_P(XmlRefusal, IsAnError) { EXPECT_THROW(support::parse_xml(GetParam()), std::runtime_error); }

INSTANTIATE_TEST_SUITE_P(Svg, XmlRefusal,
                         ::testing::Values("<svg><g></svg>", "<svg x=1/>", "<svg x=\"1\" x=\"2\"/>",
                                           "<svg>a < b</svg>", "<svg>a & b</svg>",
                                           "<svg>&nbsp;</svg>", "<svg/><svg/>",
                                           "<svg x=\"1\"y=\"2\"/>", "<svg>"));

}  // namespace
