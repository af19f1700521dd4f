// The drawing's own functions: the shade of an axial load, a net too large to draw in detail,
// nets at the edges of what a double holds, and the XML check that the tests of cablenet-svg
// read the drawing with.
#include "drawing/svg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "drawing/svg_blocks.hpp"
#include "post/summary.hpp"
#include "support/net.hpp"
#include "support/report.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

using support::contents;
using support::number;
using support::part;
using support::ScratchFolder;
using support::words;
using support::XmlElement;

// Beyond the detail limit only the equilibrium geometry is drawn, as paths without tooltips.
TEST(Svg, VeryLargeNetIsDrawnInEquilibriumOnly) {
    ScratchFolder folder;
    const int count = drawing::svg_detail_limit + 1;
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 0, 0}};
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    net.cables.assign(static_cast<std::size_t>(count), support::Cable{1, 2});
    model::Model model = support::read(net);
    results::Report report;
    report.coord_x = NLP::Vector(2);
    report.coord_y = NLP::Vector(2);
    report.coord_z = NLP::Vector(2);
    report.coord_x(2) = 1.0;
    report.axial_load = NLP::Vector(count);
    for (int e = 1; e <= count; ++e) report.axial_load(e) = e;
    drawing::svg(model, report);
    const std::string text = contents("net.svg");
    EXPECT_EQ(text.find("id=\"input\""), std::string::npos);
    EXPECT_EQ(text.find("<title>element"), std::string::npos);
    EXPECT_EQ(text.find("<line "), std::string::npos);
    EXPECT_NE(text.find("only the net in equilibrium is drawn"), std::string::npos);
}

// A grid of 225 by 225 nodes and 100 800 elements, sagging under a load at every node and held
// at its edges, in tension throughout: grouped into a path per colour band, its drawing stays
// within 10 MB.
TEST(Svg, LargeNetIsDrawnInBandsWithinTenMegabytes) {
    ScratchFolder folder;
    constexpr int side = 225;
    support::Sketch net;
    net.materials = {model::Material{1e5, 1.0, 0.01, false}};
    const auto node = [](int i, int j) { return i * side + j + 1; };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            net.nodes.push_back({0.1 * i, 0.1 * j, 0.0});
            if (i + 1 < side) net.cables.push_back({node(i, j), node(i + 1, j)});
            if (j + 1 < side) net.cables.push_back({node(i, j), node(i, j + 1)});
            if (i == 0 || j == 0 || i + 1 == side || j + 1 == side) {
                support::fix(net, node(i, j));
            } else {
                net.loads.push_back({node(i, j), 3, -0.01});
            }
        }
    const model::Model model = support::read(net);
    ASSERT_EQ(model.element_count, 100800);
    results::Report report;
    const int nodes = model.node_count;
    report.displ_x = NLP::Vector(nodes);
    report.displ_y = NLP::Vector(nodes);
    report.displ_z = NLP::Vector(nodes);
    report.coord_x = NLP::Vector(nodes);
    report.coord_y = NLP::Vector(nodes);
    report.coord_z = NLP::Vector(nodes);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const int k = node(i, j);
            const double sag = -0.001 * i * (side - 1 - i) * j * (side - 1 - j) / 1e6;
            report.displ_z(k) = sag;
            report.coord_x(k) = model.coord_x(k);
            report.coord_y(k) = model.coord_y(k);
            report.coord_z(k) = sag;
        }
    report.axial_load = NLP::Vector(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) report.axial_load(e) = 10.0 + (e % 997) * 0.01;
    report.reaction = model::NodeTable<double>(nodes);
    for (int k = 1; k <= nodes; ++k)
        if (model.supported(k, 3)) report.reaction(k, 3) = 0.5;

    drawing::svg(model, report);
    EXPECT_LE(std::filesystem::file_size("net.svg"), 10u << 20);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const XmlElement& solved = part(svg, "equilibrium");
    EXPECT_TRUE(solved.all("line").empty());
    EXPECT_TRUE(solved.all("title").empty());
    EXPECT_LE(solved.all("path").size(), static_cast<std::size_t>(drawing::svg_bands));
    EXPECT_EQ(part(svg, "input").all("path").size(), 1u);
    // Over the limit of loaded nodes the loads are drawn in plan only, where a vertical load is a
    // point: the summary keeps their sums. The 896 reactions are all drawn.
    const std::string legend = words(part(svg, "legend"));
    EXPECT_NE(legend.find(" of 49729 drawn, spread over the net; in plan only"), std::string::npos)
        << legend;
    EXPECT_EQ(part(svg, "loads").all("path").size(), 0u);
    EXPECT_NE(legend.find("reaction 0.5 (the largest)\n"), std::string::npos) << legend;
}

// A cable of state 0 or 1 that carries exactly nothing with its ends closer than its rest length
// hangs slack: dotted grey, said so on hover, and counted. Element 1 (state 0, drawn 1 long)
// ends 0.5 long; element 2 (state 1, drawn 1 long, cut 0.25, so 0.75 at rest) ends 0.5 long;
// element 3 carries nothing at its rest length and element 4 carries a load though short: these
// two are not slack.
TEST(Svg, SlackElementsAreDottedGreyAndCounted) {
    ScratchFolder folder;
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    net.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    net.cables = {{1, 2}, {2, 3, 1, 1, 0.25}, {3, 4}, {4, 5}};
    support::fix(net, 1);
    const model::Model model = support::read(net);
    results::Report report;
    report.coord_x = NLP::Vector(5);
    report.coord_y = NLP::Vector(5);
    report.coord_z = NLP::Vector(5);
    const double x[5] = {0.0, 0.5, 1.0, 2.0, 2.5};
    for (int i = 1; i <= 5; ++i) report.coord_x(i) = x[i - 1];
    report.axial_load = NLP::Vector(4);
    report.axial_load(4) = 2.0;
    EXPECT_TRUE(post::is_slack(model, report, 1));
    EXPECT_TRUE(post::is_slack(model, report, 2));
    EXPECT_FALSE(post::is_slack(model, report, 3));
    EXPECT_FALSE(post::is_slack(model, report, 4));

    drawing::svg(model, report, 1.0);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 4u);
    for (std::size_t e = 0; e < 4; ++e) {
        const XmlElement& group = solved.children[e];
        const bool is_slack = e < 2;
        EXPECT_EQ(*group.attribute("stroke") == drawing::slack_colour, is_slack) << e + 1;
        EXPECT_EQ(group.attribute("stroke-dasharray") != nullptr, is_slack) << e + 1;
        EXPECT_EQ(group.all("title")[0]->text.ends_with("(slack)"), is_slack) << e + 1;
    }
    EXPECT_NE(words(part(svg, "title")).find("1 in tension, 0 in compression (dashed), 2 slack"),
              std::string::npos)
        << words(part(svg, "title"));
    const post::Summary summary = post::summarise(model, report);
    EXPECT_EQ(summary.slack_count, 2);
    EXPECT_EQ(summary.tension_count, 1);
}

// A bar never goes slack: one of exactly no load, its ends closer than its rest length, is a
// bar without load. A cable so is slack.
struct SlackCase {
    const char* name;
    bool bar;
    int state;
    double cut;
    double end;  // the X of node 2 in equilibrium; drawn at 1
    double load;
    bool slack;
};

void PrintTo(const SlackCase& c, std::ostream* os) { *os << c.name; }

const SlackCase kSlackCases[] = {
    {"ShortCable", false, 0, 0.0, 0.5, 0.0, true},
    {"ShortCutCable", false, 1, 0.25, 0.5, 0.0, true},
    {"CableAtItsRestLength", false, 1, 0.25, 0.75, 0.0, false},
    {"ShortCableWithALoad", false, 0, 0.0, 0.5, -1.0, false},
    {"ShortBar", true, 0, 0.0, 0.5, 0.0, false},
    {"ShortCutBar", true, 1, 0.25, 0.5, 0.0, false},
};

class SvgSlack : public ::testing::TestWithParam<SlackCase> {};

TEST_P(SvgSlack, OnlyACableGoesSlack) {
    const SlackCase& c = GetParam();
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, c.bar}};
    net.nodes = {{0, 0, 0}, {1, 0, 0}};
    net.cables = {{1, 2, 1, c.state, c.cut}};
    support::fix(net, 1);
    const model::Model model = support::read(net);
    results::Report report;
    report.coord_x = NLP::Vector(2);
    report.coord_y = NLP::Vector(2);
    report.coord_z = NLP::Vector(2);
    report.coord_x(2) = c.end;
    report.axial_load = NLP::Vector(1);
    report.axial_load(1) = c.load;
    EXPECT_EQ(post::is_slack(model, report, 1), c.slack);
    EXPECT_EQ(post::summarise(model, report).slack_count, c.slack ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgSlack, ::testing::ValuesIn(kSlackCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Bars (material 2) are drawn thick, and over the cables (material 1); in each, compression
// over the rest: five elements along X, by their material and load, drawn in the order given.
// Grouped or not, the same order of layers.
struct Layers {
    const char* name;
    std::vector<int> materials;  // by element
    std::vector<double> loads;
    std::vector<int> order;  // the elements as drawn
};

void PrintTo(const Layers& c, std::ostream* os) { *os << c.name; }

const Layers kLayers[] = {
    {"CablesOnly", {1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
    {"CompressedCablesOnTop", {1, 1, 1, 1, 1}, {1, -2, 3, -4, 5}, {1, 3, 5, 2, 4}},
    {"BarsOnTop", {2, 1, 2, 1, 1}, {1, 2, 3, 4, 5}, {2, 4, 5, 1, 3}},
    {"MastOverItsGuys", {1, 2, 1, 1, 1}, {1, -2, 3, -4, 5}, {1, 3, 5, 4, 2}},
    {"CompressedBarsOnTopOfAll", {2, 2, 1, 1, 2}, {-1, 2, -3, 4, 5}, {4, 3, 2, 5, 1}},
};

class SvgLayers : public ::testing::TestWithParam<Layers> {};

model::Model layered(const Layers& c) {
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}, model::Material{1e4, 1.0, 0.0, true}};
    for (int i = 0; i <= 5; ++i) net.nodes.push_back({static_cast<double>(i), 0, 0});
    for (int e = 1; e <= 5; ++e)
        net.cables.push_back({e, e + 1, c.materials[static_cast<std::size_t>(e - 1)]});
    support::fix(net, 1);
    return support::read(net);
}

results::Report loaded(const model::Model& model, const std::vector<double>& loads) {
    return support::unmoved_report(model, loads);
}

TEST_P(SvgLayers, BarsThickAndOnTop) {
    ScratchFolder folder;
    const Layers& c = GetParam();
    const model::Model model = layered(c);
    drawing::svg(model, loaded(model, c.loads), 1.0);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), c.order.size());
    bool bars = false;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        const int e = c.order[i];
        const XmlElement& group = solved.children[i];
        const std::string& title = group.all("title")[0]->text;
        EXPECT_EQ(title.substr(0, title.find(',')), "element " + std::to_string(e));
        const bool bar = c.materials[static_cast<std::size_t>(e - 1)] == 2;
        const bool pushed = c.loads[static_cast<std::size_t>(e - 1)] < 0.0;
        bars = bars || bar;
        EXPECT_EQ(title.ends_with(" (bar)"), bar) << title;
        EXPECT_EQ(group.attribute("stroke-width") != nullptr, bar) << title;
        if (bar) {
            EXPECT_EQ(*group.attribute("stroke-width"), "3.6") << title;
        }
        ASSERT_EQ(group.attribute("stroke-dasharray") != nullptr, pushed) << title;
        if (pushed) {
            EXPECT_EQ(*group.attribute("stroke-dasharray"), bar ? "8 8" : "5 3") << title;
        }
    }
    EXPECT_EQ(words(part(svg, "legend")).find("bar: pushes") != std::string::npos, bars);
    EXPECT_EQ(words(part(svg, "title")).find("(thick)") != std::string::npos, bars);
}

// Grouped, a path per layer and band: the bars' paths thick and after every cable's, the
// compressed cables' after the others.
TEST_P(SvgLayers, GroupedInTheSameLayers) {
    ScratchFolder folder;
    const Layers& c = GetParam();
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}, model::Material{1e4, 1.0, 0.0, true}};
    // Each element of the five repeated over the group limit, between the same two nodes.
    const int copies = drawing::svg_group_limit / 5 + 1;
    for (int i = 0; i <= 5; ++i) net.nodes.push_back({static_cast<double>(i), 0, 0});
    std::vector<double> loads;
    for (int k = 0; k < copies; ++k)
        for (int e = 1; e <= 5; ++e) {
            net.cables.push_back({e, e + 1, c.materials[static_cast<std::size_t>(e - 1)]});
            loads.push_back(c.loads[static_cast<std::size_t>(e - 1)]);
        }
    support::fix(net, 1);
    const model::Model model = support::read(net);
    drawing::svg(model, loaded(model, loads), 1.0);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const XmlElement& solved = part(svg, "equilibrium");
    // The layer of each path, in the order drawn: 2 for a bar, plus 1 for compression.
    int last = 0;
    for (const XmlElement& path : solved.children) {
        const bool bar = path.attribute("stroke-width") != nullptr;
        const bool pushed = path.attribute("stroke-dasharray") != nullptr;
        const int layer = 2 * (bar ? 1 : 0) + (pushed ? 1 : 0);
        EXPECT_GE(layer, last) << *path.attribute("stroke");
        last = layer;
    }
    int expected = 0;
    for (std::size_t e = 0; e < 5; ++e)
        expected = std::max(expected, 2 * (c.materials[e] == 2 ? 1 : 0) + (c.loads[e] < 0.0));
    EXPECT_EQ(last, expected);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgLayers, ::testing::ValuesIn(kLayers),
                         [](const auto& test) { return std::string(test.param.name); });

// The model's title heads the title block as text XML takes: markup escaped, a control character
// and a byte that is no UTF-8 shown as '?', UTF-8 kept, and a long word cut at the end of a line.
struct TitleText {
    const char* name;
    std::string title;
    std::string shown;  // as the XML reader gives it, entities as written
};

void PrintTo(const TitleText& c, std::ostream* os) { *os << c.name; }

const TitleText kTitleTexts[] = {
    {"Plain", "Saddle roof, 20 m", "Saddle roof, 20 m"},
    {"Markup", "Bars & ties <3>", "Bars &amp; ties &lt;3&gt;"},
    {"ControlAndLatin1", "Caf\xe9\tnet", "Caf??net"},
    {"Utf8", "Caf\xc3\xa9 net", "Caf\xc3\xa9 net"},
    {"CutUtf8", "Caf\xc3", "Caf?"},
    {"Surrogate",
     "a\xed\xa0\x80"
     "b",
     "a???b"},
    {"Overlong",
     "a\xc0\xaf"
     "b",
     "a??b"},
    {"LongWord", std::string(100, 'x'), std::string(56, 'x')},
    {"Untitled", "", "cablenet"},
};

// net.svg of one cable titled title, in the working folder, as read back.
XmlElement titled_drawing(const std::string& title) {
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 0, 0}};
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    net.cables = {{1, 2}};
    model::Model model = support::read(net);
    model.title = title;
    results::Report report;
    report.coord_x = NLP::Vector(2);
    report.coord_y = NLP::Vector(2);
    report.coord_z = NLP::Vector(2);
    report.coord_x(2) = 1.0;
    report.axial_load = NLP::Vector(1);
    drawing::svg(model, report);
    return support::parse_xml(contents("net.svg"));
}

class SvgTitle : public ::testing::TestWithParam<TitleText> {};

TEST_P(SvgTitle, HeadsTheTitleBlock) {
    ScratchFolder folder;
    const XmlElement svg = titled_drawing(GetParam().title);
    EXPECT_EQ(part(svg, "title").all("text")[0]->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgTitle, ::testing::ValuesIn(kTitleTexts),
                         [](const auto& test) { return std::string(test.param.name); });

// A title heads the drawing whole, cut into lines at blanks beside the summary: one or two
// lines in the heading's size, a longer title in smaller lines, and only beyond five of them
// cut. A combination's folder is titled by its job with its number and title after the job's.
struct Headed {
    const char* name;
    std::string title;
    std::vector<std::string> lines;
    const char* look;
};

void PrintTo(const Headed& c, std::ostream* os) { *os << c.name; }

const char* const kLarge = "font-weight=\"bold\" font-size=\"15\"";
const char* const kSmaller = "font-weight=\"bold\"";
const std::string kTwenty = "abcdefghijklmnopqrs ";  // 20 characters

const Headed kHeaded[] = {
    {"Short", "Saddle roof, 20 m", {"Saddle roof, 20 m"}, kLarge},
    {"ACombination",
     "Sports hall roof, a hypar of 20 m on two guyed masts: combination 11, snow on plan "
     "with wind from the north",
     {"Sports hall roof, a hypar of 20 m on two guyed masts:",
      "combination 11, snow on plan with wind from the north"},
     kLarge},
    // The combination's number begins a line of its own, after the job's title in two: three
    // lines, in the smaller size.
    {"ACombinationOfALongTitle",
     "Saddle roof cable net, 20 m x 20 m plan, 17 x 17 nodes, units kN and m: combination 1, "
     "Snow",
     {"Saddle roof cable net, 20 m x 20 m plan, 17 x 17 nodes, units kN",
      "and m:", "combination 1, Snow"},
     kSmaller},
    {"ALoadCaseInOneLine", "Mast: load case 2, Wind", {"Mast: load case 2, Wind"}, kLarge},
    // Eight words of 19 characters: four lines of 56 in the heading's size, three of 64 in the
    // smaller one.
    {"FourLinesLong",
     kTwenty + kTwenty + kTwenty + kTwenty + kTwenty + kTwenty + kTwenty + kTwenty.substr(0, 19),
     {kTwenty + kTwenty + kTwenty.substr(0, 19), kTwenty + kTwenty + kTwenty.substr(0, 19),
      kTwenty + kTwenty.substr(0, 19)},
     kSmaller},
    {"BeyondFiveLines",
     std::string(400, 'y'),
     {std::string(64, 'y'), std::string(64, 'y'), std::string(64, 'y'), std::string(64, 'y'),
      std::string(64, 'y') + " ..."},
     kSmaller},
};

class SvgHeading : public ::testing::TestWithParam<Headed> {};

TEST_P(SvgHeading, KeepsTheWholeTitle) {
    model::Model model;
    model.title = GetParam().title;
    const drawing::marks::Heading heading = drawing::marks::heading(model);
    EXPECT_EQ(heading.lines, GetParam().lines);
    EXPECT_STREQ(heading.look, GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgHeading, ::testing::ValuesIn(kHeaded),
                         [](const auto& test) { return std::string(test.param.name); });

// In the drawing, a combination's title in two lines, the title block's lines below them and the
// page a line taller than for a title of one line.
TEST(Svg, ACombinationsTitleIsDrawnWholeAboveTheTitleBlock) {
    ScratchFolder folder;
    const XmlElement one = titled_drawing("Sports hall roof");
    const std::string title = kHeaded[1].title;
    const XmlElement two = titled_drawing(title);
    const std::vector<const XmlElement*> texts = part(two, "title").all("text");
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text + " " + texts[1]->text, title);
    EXPECT_EQ(support::number(*texts[1], "y") - support::number(*texts[0], "y"), 19.0);
    EXPECT_EQ(support::number(*texts[2], "y") - support::number(*texts[1], "y"), 19.0);
    EXPECT_EQ(support::view_box(two)[3] - support::view_box(one)[3], 19.0);
}

// Nets at the edges of what a double holds, drawn from the model and the report as read. Each
// is a page that an XML parser takes, with a positive viewBox, everything on it; a report with
// a coordinate that is not a finite number has no equilibrium, and only the net as given is
// drawn.
struct Extreme {
    const char* name;
    std::vector<support::Node> given;   // input.txt
    std::vector<support::Node> solved;  // the equilibrium of output.txt
    std::vector<double> loads;          // element e joins nodes e and e + 1
    std::size_t lines;                  // drawn in equilibrium, over the three views
    bool equilibrium;                   // whether the title block tells of one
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
     true,
     650.0},
    // Every extent is twice the largest double: three equal extents across the page, 1300 / 3
    // pixels each, and the element the diagonal of a square in each view.
    {"AtTheLargestDouble",
     {{-kLargest, -kLargest, -kLargest}, {kLargest, kLargest, kLargest}},
     {{-kLargest, -kLargest, -kLargest}, {kLargest, kLargest, kLargest}},
     {-kLargest},
     3,
     true,
     1300.0 / 3.0 * std::sqrt(2.0)},
    // Only the height is beyond the range of a double: the elevations take the height budget of
    // 620 pixels.
    {"TallBeyondTheRange",
     {{0, 0, -1e308}, {0, 0, 1e308}},
     {{0, 0, -1e308}, {0, 0, 1e308}},
     {0.0},
     3,
     true,
     620.0},
    // The short element shrinks to a point beside the long one.
    {"HugeSpanTinyElement",
     {{0, 0, 0}, {1e-12, 0, 0}, {1e300, 0, 0}},
     {{0, 0, 0}, {1e-12, 0, 0}, {1e300, 0, 0}},
     {1.0, 2.0},
     6,
     true,
     0.0},
    // A span too small for its reciprocal: the net is drawn as a point.
    {"SubnormalSpan",
     {{0, 0, 0}, {1e-310, 0, 0}},
     {{0, 0, 0}, {1e-310, 0, 0}},
     {1.0},
     3,
     true,
     0.0},
    // Node 2 has no X; nodes 3 and 4 have an infinite Y or Z.
    {"NotANumberAndInfinities",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
     {{0, 0, 0}, {kNaN, 0, 0}, {2, kInfinity, 0}, {3, 0, -kInfinity}},
     {kNaN, kInfinity, -kInfinity},
     0,
     false,
     0.0},
    // Node 3 is far out along X but has no Z: the page is laid out for the net as given.
    {"FarOffWithoutZ",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
     {{0, 0, 0}, {1, 0, 0}, {1e308, 0, kNaN}},
     {1.0, 1.0},
     0,
     false,
     0.0},
    {"NoFiniteEquilibrium",
     {{0, 0, 0}, {1, 0, 0}},
     {{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}},
     {kNaN},
     0,
     false,
     0.0},
    {"AllAtOnePoint",
     {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
     {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
     {0.0, 0.0},
     6,
     true,
     0.0},
    {"SingleNode", {{1, 2, 3}}, {{1, 2, 3}}, {}, 0, true, 0.0},
};

void PrintTo(const Extreme& c, std::ostream* out) { *out << c.name; }

class SvgExtreme : public ::testing::TestWithParam<Extreme> {};

TEST_P(SvgExtreme, IsAWellFormedPageWithEverythingOnIt) {
    const Extreme& c = GetParam();
    support::Sketch net;
    net.nodes = c.given;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    for (std::size_t e = 1; e <= c.loads.size(); ++e)
        net.cables.push_back({static_cast<int>(e), static_cast<int>(e) + 1});
    support::fix(net, 1);
    const model::Model model = support::read(net);
    results::Report report;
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
    // The page fills the window; its own size is the viewBox.
    EXPECT_EQ(*svg.attribute("width"), "100%");
    EXPECT_EQ(*svg.attribute("height"), "100%");
    const std::vector<double> box = support::view_box(svg);
    ASSERT_EQ(box.size(), 4u) << *svg.attribute("viewBox");
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[1], 0.0);
    const double width = box[2];
    const double height = box[3];
    ASSERT_TRUE(std::isfinite(width) && width > 0.0) << *svg.attribute("viewBox");
    ASSERT_TRUE(std::isfinite(height) && height > 0.0) << *svg.attribute("viewBox");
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
    EXPECT_EQ(title.find("left out"), std::string::npos) << title;
    EXPECT_EQ(title.find("No equilibrium") == std::string::npos, c.equilibrium) << title;
    // With no equilibrium the net as given is drawn in its place, a line per view.
    if (!c.equilibrium) {
        EXPECT_EQ(part(svg, "input").all("line").size(), 3u * c.loads.size());
    }
    if (c.lines == 0) return;
    double span = 0.0;
    for (const XmlElement* line : solved.children[0].all("line"))
        span = std::max(span, std::hypot(number(*line, "x2") - number(*line, "x1"),
                                         number(*line, "y2") - number(*line, "y1")));
    EXPECT_NEAR(span, c.span, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgExtreme, ::testing::ValuesIn(kExtremes),
                         [](const auto& test) { return std::string(test.param.name); });

// The colours of the two scales, tension and compression, each from its least load to its
// largest.
struct Shade {
    const char* name;
    double load;
    drawing::Scale scale;
    const char* colour;
};

void PrintTo(const Shade& c, std::ostream* os) { *os << c.name; }

// Tension from 20 to 30, compression from -2 to -6.
constexpr drawing::Scale kBoth{true, 20.0, 30.0, true, -2.0, -6.0};
// A mast pushed by 123 between guys pulled by 27 and 44.
constexpr drawing::Scale kMast{true, 27.0, 44.0, true, -123.0, -123.0};

const Shade kShades[] = {
    {"TensionLeast", 20.0, kBoth, drawing::tension_low_colour},
    {"TensionLargest", 30.0, kBoth, drawing::tension_high_colour},
    // Half way from #fdae61 to #67001f: 178, 87, 64.
    {"TensionMiddle", 25.0, kBoth, "#b25740"},
    {"TensionBeyondTheEnd", 300.0, kBoth, drawing::tension_high_colour},
    {"CompressionLeast", -2.0, kBoth, drawing::compression_low_colour},
    {"CompressionMost", -6.0, kBoth, drawing::compression_high_colour},
    // Half way from #92c5de to #053061: 76, 123, 160.
    {"CompressionMiddle", -4.0, kBoth, "#4c7ba0"},
    {"Zero", 0.0, kBoth, drawing::zero_colour},
    {"NegativeZero", -0.0, kBoth, drawing::zero_colour},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), kBoth, drawing::nan_colour},
    // The guys read apart whatever the mast carries.
    {"LighterGuy", 27.0, kMast, drawing::tension_low_colour},
    {"HeavierGuy", 44.0, kMast, drawing::tension_high_colour},
    {"Mast", -123.0, kMast, drawing::compression_high_colour},
    {"TensionOnlyOneLoad", 7.0, {true, 7.0, 7.0, false, 0.0, 0.0}, drawing::tension_high_colour},
    {"NoLoads", 0.0, {}, drawing::zero_colour},
};

class SvgShade : public ::testing::TestWithParam<Shade> {};

TEST_P(SvgShade, FollowsItsScale) {
    const Shade& c = GetParam();
    EXPECT_EQ(drawing::shade(c.load, c.scale), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgShade, ::testing::ValuesIn(kShades),
                         [](const auto& test) { return std::string(test.param.name); });

// Each material on scales of its own: net cables of 20, 40 and 60 (material 1) beside guys of
// 600 and 640 (material 2) and a mast of -900 (material 3, a bar) take every shade of tension
// each, and the legend gives each material's range.
TEST(Svg, EachMaterialHasScalesOfItsOwn) {
    ScratchFolder folder;
    support::Sketch net;
    net.materials = {model::Material{1e5, 1.0, 0.0, false}, model::Material{1e6, 1.0, 0.0, false},
                     model::Material{1e7, 1.0, 0.0, true}};
    for (int i = 0; i <= 6; ++i) net.nodes.push_back({static_cast<double>(i), 0, 0});
    const int materials[6] = {1, 1, 1, 2, 2, 3};
    for (int e = 1; e <= 6; ++e) net.cables.push_back({e, e + 1, materials[e - 1]});
    support::fix(net, 1);
    const model::Model model = support::read(net);
    drawing::svg(model, support::unmoved_report(model, {20, 40, 60, 600, 640, -900}), 1.0);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 6u);
    // Half way from #fdae61 to #67001f: 178, 87, 64.
    const char* const colours[6] = {drawing::tension_low_colour,  "#b25740",
                                    drawing::tension_high_colour, drawing::tension_low_colour,
                                    drawing::tension_high_colour, drawing::compression_high_colour};
    for (std::size_t e = 0; e < 6; ++e)
        EXPECT_EQ(*solved.children[e].attribute("stroke"), colours[e]) << e + 1;
    const std::string legend = words(part(svg, "legend"));
    EXPECT_NE(legend.find("each material from its least load to its largest:\nmaterial 1: 20 to "
                          "60; material 2: 600 to 640\n"),
              std::string::npos)
        << legend;
    // One material has compression: its bar's ends say its range.
    EXPECT_NE(legend.find("Compression (dashed), in the force units of the model\n-900\n"),
              std::string::npos)
        << legend;
}

// Grouped, the bands are of each material's scale: two materials of loads 1 to 2500 and 10001
// to 12500 fill the 21 bands each, where on one scale they would share a handful.
TEST(Svg, GroupedBandsAreOfEachMaterialsScale) {
    ScratchFolder folder;
    constexpr int count = 5000;
    support::Sketch net;
    net.materials = {model::Material{1e5, 1.0, 0.0, false}, model::Material{1e6, 1.0, 0.0, false}};
    for (int i = 0; i <= count; ++i) net.nodes.push_back({static_cast<double>(i), 0, 0});
    std::vector<double> loads;
    for (int e = 1; e <= count; ++e) {
        const bool guy = e > count / 2;
        net.cables.push_back({e, e + 1, guy ? 2 : 1});
        loads.push_back(guy ? 10000.0 + (e - count / 2) : e);
    }
    net.nodes.push_back({0, 1, 0});
    net.cables.push_back({1, count + 2, 1});
    loads.push_back(1.0);
    support::fix(net, 1);
    const model::Model model = support::read(net);
    ASSERT_GT(model.element_count, drawing::svg_group_limit);
    drawing::svg(model, support::unmoved_report(model, loads), 1.0);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    std::vector<std::string> colours;
    for (const XmlElement* path : part(svg, "equilibrium").all("path"))
        colours.push_back(*path->attribute("stroke"));
    ASSERT_EQ(colours.size(), 2u * drawing::svg_bands);
    for (int b = 0; b < drawing::svg_bands; ++b)
        EXPECT_EQ(colours[static_cast<std::size_t>(b)],
                  colours[static_cast<std::size_t>(b + drawing::svg_bands)])
            << b;
}

// The scales' ends are the least and largest loads of each sign of the elements that are neither
// slack nor without a number.
struct Range {
    const char* name;
    std::vector<double> loads;  // element e joins nodes e and e + 1, as given
    drawing::Scale scale;
};

void PrintTo(const Range& c, std::ostream* os) { *os << c.name; }

const Range kRanges[] = {
    {"AllTension", {12.0, 15.5, 13.0}, {true, 12.0, 15.5, false, 0.0, 0.0}},
    {"Mixed", {12.0, -3.0, 4.0, -1.0}, {true, 4.0, 12.0, true, -1.0, -3.0}},
    {"AllCompression", {-1.0, -4.0}, {false, 0.0, 0.0, true, -1.0, -4.0}},
    {"ZeroOnNeither", {0.0, 5.0}, {true, 5.0, 5.0, false, 0.0, 0.0}},
    // Element 2 is slack (its chord shorter than drawn) and left out of the range.
    {"TensionAndSlack", {5.0, 0.0, 7.0}, {true, 5.0, 7.0, false, 0.0, 0.0}},
    {"NotANumberLeftOut",
     {5.0, std::numeric_limits<double>::quiet_NaN(), 7.0},
     {true, 5.0, 7.0, false, 0.0, 0.0}},
};

class SvgRange : public ::testing::TestWithParam<Range> {};

TEST_P(SvgRange, RunsFromTheSmallestToTheLargestLoadPresent) {
    const Range& c = GetParam();
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    for (std::size_t i = 0; i <= c.loads.size(); ++i)
        net.nodes.push_back({static_cast<double>(i), 0.0, 0.0});
    for (std::size_t e = 1; e <= c.loads.size(); ++e)
        net.cables.push_back({static_cast<int>(e), static_cast<int>(e) + 1});
    const model::Model model = support::read(net);
    results::Report report;
    const int nodes = model.node_count;
    report.coord_x = NLP::Vector(nodes);
    report.coord_y = NLP::Vector(nodes);
    report.coord_z = NLP::Vector(nodes);
    // Node 3 moves back towards node 2: element 2 is 0.5 long against its 1 as drawn.
    for (int i = 1; i <= nodes; ++i) report.coord_x(i) = model.coord_x(i) - (i >= 3 ? 0.5 : 0.0);
    report.axial_load = NLP::Vector(static_cast<int>(c.loads.size()));
    for (std::size_t e = 0; e < c.loads.size(); ++e)
        report.axial_load(static_cast<int>(e) + 1) = c.loads[e];
    const drawing::Scale scale = drawing::colour_scale(model, report);
    EXPECT_EQ(scale.tension, c.scale.tension);
    EXPECT_EQ(scale.tension_least, c.scale.tension_least);
    EXPECT_EQ(scale.tension_most, c.scale.tension_most);
    EXPECT_EQ(scale.compression, c.scale.compression);
    EXPECT_EQ(scale.compression_least, c.scale.compression_least);
    EXPECT_EQ(scale.compression_most, c.scale.compression_most);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgRange, ::testing::ValuesIn(kRanges),
                         [](const auto& test) { return std::string(test.param.name); });

// The factor of the displacements: a cable 10 long whose middle node moves by d along Z. Rounding
// (below 1E-9 of the extent) is drawn at true size and said to be no visible displacement; a
// movement of a hundredth of the extent or more is visible at true size; between the two the
// largest is drawn about a tenth of the extent. The title block always says the factor.
struct Factor {
    const char* name;
    double displacement;
    double magnify;
    bool noise;
    const char* said;
};

void PrintTo(const Factor& c, std::ostream* os) { *os << c.name; }

const Factor kFactors[] = {
    {"RoundingOfAFoundForm", 1e-13, 1.0, true,
     "No visible displacement (the largest is rounding against the net's extent). Displacements "
     "drawn at true size (factor 1)."},
    {"JustAboveRounding", 1.5e-8, 5e7, false, "Displacements drawn 5E+07 times magnified."},
    {"Small", 0.05, 20.0, false, "Displacements drawn 20 times magnified."},
    {"JustBelowVisible", 0.0999, 10.0, false, "Displacements drawn 10 times magnified."},
    {"Visible", 0.2, 1.0, false, "Displacements drawn at true size (factor 1)."},
    // A hanging cable that moves metres.
    {"Metres", 3.0, 1.0, false, "Displacements drawn at true size (factor 1)."},
    {"None", 0.0, 1.0, false, "Displacements drawn at true size (factor 1)."},
};

class SvgFactor : public ::testing::TestWithParam<Factor> {};

TEST_P(SvgFactor, MagnifiesOnlyWhatIsSmallYetNoRounding) {
    const Factor& c = GetParam();
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    net.cables = {{1, 2}, {2, 3}};
    support::fix(net, 1);
    support::fix(net, 3);
    const model::Model model = support::read(net);
    results::Report report = loaded(model, {1.0, 1.0});
    report.displ_x = NLP::Vector(3);
    report.displ_y = NLP::Vector(3);
    report.displ_z = NLP::Vector(3);
    report.displ_z(2) = -c.displacement;
    report.coord_z(2) = -c.displacement;
    report.run.known = true;
    report.run.optimal = true;
    EXPECT_EQ(drawing::magnification(model, report), c.magnify);
    EXPECT_EQ(drawing::no_visible_displacement(model, report), c.noise);
    ScratchFolder folder;
    const drawing::Drawn drawn = drawing::svg(model, report);
    EXPECT_EQ(drawn.magnify, c.magnify);
    EXPECT_EQ(drawn.no_visible_displacement, c.noise);
    const std::string title = words(part(support::parse_xml(contents("net.svg")), "title"));
    EXPECT_NE(title.find(std::string("\n") + c.said + "\n"), std::string::npos) << title;
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgFactor, ::testing::ValuesIn(kFactors),
                         [](const auto& test) { return std::string(test.param.name); });

// The starts of the arrows in plan, from the path of a group: each arrow is three strokes per
// view drawn, each stroke a move to its start; per node the plan comes first.
std::vector<std::pair<double, double>> arrow_tails(const XmlElement& group, int views) {
    std::vector<std::pair<double, double>> tails;
    const std::vector<const XmlElement*> paths = group.all("path");
    if (paths.empty()) return tails;
    const std::string& d = *paths[0]->attribute("d");
    int moves = 0;
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
        if (moves++ % (3 * views) != 0) continue;
        char* end = nullptr;
        const double x = std::strtod(d.c_str() + at + 1, &end);
        const double y = std::strtod(end, nullptr);
        tails.emplace_back(x, y);
    }
    return tails;
}

// A grid of 260 by 260 nodes held at its 1036 edge nodes, each with a reaction outward and up:
// over the limit, the arrows drawn are spread evenly along all four edges, not every so many in
// the numbering.
TEST(Svg, ThinnedArrowsAreSpreadOverTheWholeNet) {
    constexpr int side = 260;
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) net.nodes.push_back({1.0 * j, 1.0 * i, 0.0});
    const model::Model model = support::read(net);
    results::Report report = loaded(model, {});
    report.reaction = model::NodeTable<double>(model.node_count);
    int edge = 0;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            if (i != 0 && j != 0 && i != side - 1 && j != side - 1) continue;
            ++edge;
            const int node = i * side + j + 1;
            report.reaction(node, 1) = j == 0 ? -1.0 : j == side - 1 ? 1.0 : 0.0;
            report.reaction(node, 2) = i == 0 ? -1.0 : i == side - 1 ? 1.0 : 0.0;
            report.reaction(node, 3) = 1.0;  // an arrow in every view
        }
    ASSERT_EQ(edge, 1036);
    report.run.known = true;
    report.run.optimal = true;
    ScratchFolder folder;
    drawing::svg(model, report);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const std::vector<std::pair<double, double>> tails = arrow_tails(part(svg, "reactions"), 3);
    ASSERT_LE(tails.size(), static_cast<std::size_t>(drawing::svg_arrow_limit));
    ASSERT_GE(tails.size(), 400u);
    const std::string legend = words(part(svg, "legend"));
    EXPECT_NE(legend.find(std::to_string(tails.size()) + " of 1036 drawn, spread over the net"),
              std::string::npos)
        << legend;
    // Each edge holds about a quarter of the arrows, its ends counted to both.
    double low_x = tails[0].first, high_x = low_x, low_y = tails[0].second, high_y = low_y;
    for (const auto& [x, y] : tails) {
        low_x = std::min(low_x, x);
        high_x = std::max(high_x, x);
        low_y = std::min(low_y, y);
        high_y = std::max(high_y, y);
    }
    int sides[4] = {0, 0, 0, 0};
    for (const auto& [x, y] : tails) {
        sides[0] += x < low_x + 1.0;
        sides[1] += x > high_x - 1.0;
        sides[2] += y < low_y + 1.0;
        sides[3] += y > high_y - 1.0;
    }
    for (const int count : sides) {
        EXPECT_GE(count, static_cast<int>(tails.size()) / 5) << count << " of " << tails.size();
        EXPECT_LE(count, static_cast<int>(tails.size()) * 3 / 10)
            << count << " of " << tails.size();
    }
}

// Up to the limit of loaded nodes the loads are drawn in the plan and both elevations; above it
// in plan only.
class SvgLoadViews : public ::testing::TestWithParam<int> {};

TEST_P(SvgLoadViews, LeaveTheElevationsAboveTheLimit) {
    const int loaded_nodes = GetParam();
    support::Sketch net;
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    for (int i = 0; i < loaded_nodes; ++i) {
        net.nodes.push_back({1.0 * (i % 20), 1.0 * (i / 20), 0.0});
        net.loads.push_back({i + 1, 1, 1.0});
        net.loads.push_back({i + 1, 3, 1.0});
    }
    const model::Model model = support::read(net);
    results::Report report = loaded(model, {});
    ScratchFolder folder;
    drawing::svg(model, report);
    const XmlElement svg = support::parse_xml(contents("net.svg"));
    const bool elevations = loaded_nodes <= drawing::svg_elevation_load_limit;
    const XmlElement& loads = part(svg, "loads");
    const std::string d = *loads.all("path")[0]->attribute("d");
    EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), loaded_nodes * 3 * (elevations ? 3 : 1));
    EXPECT_EQ(words(part(svg, "legend")).find("; in plan only") != std::string::npos, !elevations);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgLoadViews,
                         ::testing::Values(drawing::svg_elevation_load_limit,
                                           drawing::svg_elevation_load_limit + 1));

// The well-formedness check itself refuses what a browser would refuse.
class XmlRefusal : public ::testing::TestWithParam<const char*> {};

TEST_P(XmlRefusal, IsAnError) { EXPECT_THROW(support::parse_xml(GetParam()), std::runtime_error); }

INSTANTIATE_TEST_SUITE_P(Svg, XmlRefusal,
                         ::testing::Values("<svg><g></svg>", "<svg x=1/>", "<svg x=\"1\" x=\"2\"/>",
                                           "<svg>a < b</svg>", "<svg>a & b</svg>",
                                           "<svg>&nbsp;</svg>", "<svg/><svg/>",
                                           "<svg x=\"1\"y=\"2\"/>", "<svg>"));

}  // namespace

namespace {

// A sliding cable 1-2-3-4 with an ordinary cable to node 5 from node 2: a ring at the two inner
// nodes in each of the three views, none at its ends nor anywhere in the same net unmarked.
TEST(Svg, MarksTheNodesASlidingCableRunsThrough) {
    for (const bool sliding : {true, false}) {
        ScratchFolder folder;
        support::Sketch net;
        net.nodes = {{0, 0, 0}, {1, 0, -0.5}, {2, 0, -0.5}, {3, 0, 0}, {1, 1, 0}};
        net.materials = {model::Material{100.0, 1.0, 0.0, false},
                         model::Material{100.0, 1.0, 0.0, false}};
        net.cables = {{1, 2, 2}, {2, 3, 2}, {3, 4, 2}, {2, 5, 1}};
        model::Model model = support::read(net);
        if (sliding) model.sliding_materials = {0, 1};
        results::Report report;
        report.coord_x = NLP::Vector(5);
        report.coord_y = NLP::Vector(5);
        report.coord_z = NLP::Vector(5);
        for (int i = 1; i <= 5; ++i) {
            report.coord_x(i) = model.coord_x(i);
            report.coord_y(i) = model.coord_y(i);
            report.coord_z(i) = model.coord_z(i);
        }
        report.axial_load = NLP::Vector(4);
        drawing::svg(model, report);
        const std::string text = contents("net.svg");
        std::size_t rings = 0;
        for (std::size_t at = text.find("<circle r=\"4\""); at != std::string::npos;
             at = text.find("<circle r=\"4\"", at + 1))
            ++rings;
        EXPECT_EQ(rings, sliding ? 6u : 0u);
        EXPECT_EQ(text.find("id=\"sliding\"") != std::string::npos, sliding);
        if (sliding) {
            EXPECT_NE(text.find("<title>node 2: sliding cable 1 slides through</title>"),
                      std::string::npos);
            EXPECT_NE(text.find("<title>node 3: sliding cable 1 slides through</title>"),
                      std::string::npos);
        }
    }
}

}  // namespace
