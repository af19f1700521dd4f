// The drawing's own functions: the shade of an axial load, a net too large to draw in detail,
// and the XML check that the tests of cablenet-svg read the drawing with.
#include "drawing/svg.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

using support::contents;
using support::ScratchFolder;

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
