// The panels of net.svg: a small net with a quadrilateral and a triangle under pressure, shaded
// under the net and each with its arrow at its centre; the arrows in plan only over the limit,
// without hover texts in a grouped net; and without pressures.txt the drawing of before.
#include "drawing/svg_panels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/svg.hpp"
#include "drawing/svg_layout.hpp"
#include "results/pressures_reader.hpp"
#include "support/net.hpp"
#include "support/report.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

using support::contents;
using support::part;
using support::ScratchFolder;
using support::words;
using support::XmlElement;

// Two rows of three nodes 2 apart, the second row a unit higher: a quadrilateral 1 2 5 4 and a
// triangle 2 3 6, each edge on in the elevation Y-Z. `copies` repeats the first cable, to make a
// net of many elements.
model::Model slope(int copies = 1) {
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    net.nodes = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {0, 2, 1}, {2, 2, 1}, {4, 2, 1}};
    net.cables.assign(static_cast<std::size_t>(copies), support::Cable{1, 2});
    net.cables.insert(net.cables.end(), {{2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}});
    support::fix(net, 1);
    support::fix(net, 3);
    return support::read(net);
}

// The net in equilibrium where it was drawn, every element carrying 1.
results::Report unmoved(const model::Model& model) {
    results::Report report = support::unmoved_report(
        model, std::vector<double>(static_cast<std::size_t>(model.element_count), 1.0));
    report.run.known = true;
    report.run.optimal = true;
    return report;
}

mechanics::PanelPressure pressed(int panel, model::PressureKind kind,
                                 const model::Fixed<int, 4>& nodes, double pressure,
                                 const model::Fixed<double, 3>& force) {
    mechanics::PanelPressure p;
    p.panel = panel;
    p.kind = kind;
    p.nodes = nodes;
    p.pressure = pressure;
    p.force = force;
    return p;
}

// Wind sucking on the quadrilateral, its force out along X and down; snow on the triangle, its
// force (oddly) up, which the arrow follows.
results::PressuresRead two_panels() {
    results::PressuresRead p;
    p.panels = {pressed(1, model::PressureKind::follower, {{1, 2, 5, 4}}, -0.5, {{3, 0, -4}}),
                pressed(2, model::PressureKind::plan, {{2, 3, 6, 0}}, 1.0, {{0, 0, 2}})};
    return p;
}

// A stroke of a path: its start and its step.
struct Stroke {
    double x, y, dx, dy;
};

// The strokes "Mx y l dx dy" of a path of arrows, in order.
std::vector<Stroke> strokes(const XmlElement& path) {
    const std::string& d = *path.attribute("d");
    std::vector<Stroke> found;
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
        char* end = nullptr;
        Stroke s{};
        s.x = std::strtod(d.c_str() + at + 1, &end);
        s.y = std::strtod(end, &end);
        s.dx = std::strtod(end + 1, &end);  // after the 'l'
        s.dy = std::strtod(end, nullptr);
        found.push_back(s);
    }
    return found;
}

std::size_t moves(const XmlElement& path) {
    const std::string& d = *path.attribute("d");
    return static_cast<std::size_t>(std::count(d.begin(), d.end(), 'M'));
}

TEST(SvgPanels, ShadedUnderTheNetWithTheirPressuresAtTheirCentres) {
    ScratchFolder folder;
    const model::Model model = slope();
    const results::Report report = unmoved(model);
    drawing::svg(model, report, 1.0, two_panels());
    const XmlElement svg = support::parse_xml(contents("net.svg"));

    // Under every element: before the net as given.
    const auto order = [&svg](const char* id) {
        const auto at =
            std::find_if(svg.children.begin(), svg.children.end(), [id](const XmlElement& e) {
                const std::string* own = e.attribute("id");
                return own != nullptr && *own == id;
            });
        return at - svg.children.begin();
    };
    EXPECT_LT(order("panels"), order("input"));
    const std::vector<const XmlElement*> shade = part(svg, "panels").all("path");
    ASSERT_EQ(shade.size(), 1u);
    EXPECT_EQ(*shade[0]->attribute("fill"), drawing::marks::panel_colour);
    // Both panels in plan and in the elevation X-Z; edge on in Y-Z, none.
    EXPECT_EQ(moves(*shade[0]), 4u);

    const std::vector<const XmlElement*> arrows = part(svg, "pressures").all("path");
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0]->all("title")[0]->text, "panel 1, kind 1: pressure -5.00000000E-01");
    EXPECT_EQ(arrows[1]->all("title")[0]->text, "panel 2, kind 2: pressure 1.00000000E+00");

    // Each shaft ends at its panel's centre, half the largest arrow long for the half pressure,
    // along the force as the view sees it (Y and Z up the page): the quadrilateral's in every
    // view, the triangle's vertical one in the elevations only.
    const drawing::page::Layout layout = drawing::page::layout(model, report, true);
    struct Shaft {
        std::size_t arrow, stroke;
        int view;
        double centre[3];
        double dx, dy;
    };
    const double third = 1.0 / 3.0;
    const Shaft shafts[] = {{0, 0, 0, {1, 1, 0.5}, 9, 0},
                            {0, 3, 1, {1, 1, 0.5}, 9, 12},
                            {0, 6, 2, {1, 1, 0.5}, 0, 12},
                            {1, 0, 1, {10 * third, 2 * third, third}, 0, -30},
                            {1, 3, 2, {10 * third, 2 * third, third}, 0, -30}};
    EXPECT_EQ(strokes(*arrows[0]).size(), 9u);
    EXPECT_EQ(strokes(*arrows[1]).size(), 6u);
    for (const Shaft& s : shafts) {
        const Stroke drawn = strokes(*arrows[s.arrow])[s.stroke];
        const drawing::page::Point centre =
            drawing::page::place(layout, s.view, s.centre[0], s.centre[1], s.centre[2]);
        EXPECT_NEAR(drawn.x + drawn.dx, centre.x, 0.051) << s.arrow << " " << s.view;
        EXPECT_NEAR(drawn.y + drawn.dy, centre.y, 0.051) << s.arrow << " " << s.view;
        EXPECT_NEAR(drawn.dx, s.dx, 0.11) << s.arrow << " " << s.view;
        EXPECT_NEAR(drawn.dy, s.dy, 0.11) << s.arrow << " " << s.view;
    }
    const std::string legend = words(part(svg, "legend"));
    EXPECT_NE(legend.find("panel with a pressure (shaded)\n"), std::string::npos) << legend;
    EXPECT_NE(legend.find("panel pressure 1 (the largest)\n"), std::string::npos) << legend;
}

// Over the group limit of elements the drawing keeps no hover texts: the arrows are one path.
TEST(SvgPanels, GroupedWithoutHoverTexts) {
    ScratchFolder folder;
    const model::Model model = slope(drawing::svg_group_limit);
    drawing::svg(model, unmoved(model), 1.0, two_panels());
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const std::vector<const XmlElement*> arrows = part(svg, "pressures").all("path");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(arrows[0]->all("title").empty());
    EXPECT_EQ(moves(*arrows[0]), 15u);
}

// Up to the limit of loads drawn in the elevations the pressures are drawn there too; above it
// in plan only. Every record on the quadrilateral, its force in all three views.
class SvgPanelViews : public ::testing::TestWithParam<int> {};

TEST_P(SvgPanelViews, LeaveTheElevationsAboveTheLimit) {
    const int count = GetParam();
    results::PressuresRead p;
    for (int r = 1; r <= count; ++r)
        p.panels.push_back(
            pressed(r, model::PressureKind::normal_as_drawn, {{1, 2, 5, 4}}, 1.0, {{1, 1, 1}}));
    ScratchFolder folder;
    const model::Model model = slope();
    drawing::svg(model, unmoved(model), 1.0, p);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const bool elevations = count <= drawing::svg_elevation_load_limit;
    std::size_t drawn = 0;
    for (const XmlElement* path : part(svg, "pressures").all("path")) drawn += moves(*path);
    EXPECT_EQ(drawn, static_cast<std::size_t>(count) * 3 * (elevations ? 3 : 1));
    EXPECT_EQ(words(part(svg, "legend")).find("; in plan only") != std::string::npos, !elevations);
}

INSTANTIATE_TEST_SUITE_P(SvgPanels, SvgPanelViews,
                         ::testing::Values(drawing::svg_elevation_load_limit,
                                           drawing::svg_elevation_load_limit + 1));

// Without pressures.txt, or with one that lists no pressure, the drawing is the one of a run
// without panels, to the byte.
TEST(SvgPanels, NoPressuresDrawAsBefore) {
    ScratchFolder folder;
    const model::Model model = slope();
    const results::Report report = unmoved(model);
    drawing::svg(model, report);
    const std::string before = contents("net.svg");
    EXPECT_EQ(before.find("panel"), std::string::npos);
    drawing::svg(model, report, 0.0, results::read_pressures(model.node_count));
    EXPECT_EQ(contents("net.svg"), before);
    support::write_file("pressures.txt",
                        "Title\r\nExplanation\r\n\r\nPanel pressures\r\n     0\r\nheader\r\n\r\n"
                        "Nodal loads of the pressures\r\n     0\r\nheader\r\n");
    drawing::svg(model, report, 0.0, results::read_pressures(model.node_count));
    EXPECT_EQ(contents("net.svg"), before);
}

}  // namespace
