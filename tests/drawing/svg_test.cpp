// The drawing net.svg as the engineer makes it: cablenet, then cablenet-svg in the same folder.
// The drawing is read back as XML and checked line by line against the net and its loads.
#include "drawing/svg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::ScratchFolder;
using support::XmlElement;

const std::string kTool = (fs::path(CABLENET_EXE).parent_path() / "cablenet-svg").string();

// Four nodes; node 2 slides along X under a force of 3 between two bars of stiffness 100, so
// element 1 is stretched (+1.5), element 2 pushed (-1.5), and element 3 joins two fixed nodes
// (0).
const std::string kThreeBars =
    "Three bars: one stretched, one pushed, one idle\n"
    ":Run parameters\n0.9 20 1.0E-6 1 500 5\n"
    ":Nodes\n4\nNo. X Y Z\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 2 1 0\n"
    ":Materials\n1\nNo. E A W\n1 100 1 0\n"
    ":Elements\n3\nNo. End1 End2 Material\n1 1 2 1\n2 2 3 1\n3 3 4 1\n"
    ":States\n0\n"
    ":Supports\n11\nNode Direction Displacement\n"
    "1 1 0\n1 2 0\n1 3 0\n2 2 0\n2 3 0\n3 1 0\n3 2 0\n3 3 0\n4 1 0\n4 2 0\n4 3 0\n"
    ":Loads\n1\nNode Direction Force\n2 1 3\n";

std::string source(const std::string& path) {
    return contents(std::string(CABLENET_SOURCE_DIR) + "/" + path);
}

// Runs cablenet on the model in the working directory; the run must succeed.
void solve(const ScratchFolder& folder, const std::string& model) {
    support::write_file("input.txt", model);
    const auto run = support::run_in(folder.path(), CABLENET_EXE);
    ASSERT_EQ(run.status, 0) << run.err;
}

XmlElement draw(const ScratchFolder& folder) {
    const auto run = support::run_in(folder.path(), kTool);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    return support::parse_xml(contents("net.svg"));
}

const XmlElement& part(const XmlElement& svg, const char* id) {
    const XmlElement* found = svg.by_id(id);
    if (found == nullptr) throw std::runtime_error(std::string("no element with id ") + id);
    return *found;
}

double number(const XmlElement& element, const char* key) {
    const std::string* value = element.attribute(key);
    if (value == nullptr) throw std::runtime_error(std::string("no attribute ") + key);
    return std::stod(*value);
}

// The joined text of every <text> of a part.
std::string words(const XmlElement& part) {
    std::string all;
    for (const XmlElement* text : part.all("text")) all += text->text + "\n";
    return all;
}

TEST(Svg, EveryElementIsOneLinePerViewInEachGeometryColouredByItsLoad) {
    ScratchFolder folder;
    solve(folder, kThreeBars);
    const XmlElement svg = draw(folder);
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt net.svg output.txt");
    EXPECT_EQ(svg.name, "svg");
    ASSERT_NE(svg.attribute("xmlns"), nullptr);
    EXPECT_EQ(*svg.attribute("xmlns"), "http://www.w3.org/2000/svg");

    EXPECT_EQ(part(svg, "input").all("line").size(), 3u * 3u);
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 3u);
    const char* colours[3] = {drawing::tension_colour, drawing::compression_colour,
                              drawing::zero_colour};
    const char* titles[3] = {"element 1: 1.50000000E+00", "element 2: -1.50000000E+00",
                             "element 3: 0.00000000E+00"};
    for (int e = 0; e < 3; ++e) {
        const XmlElement& group = solved.children[e];
        ASSERT_NE(group.attribute("stroke"), nullptr);
        EXPECT_EQ(*group.attribute("stroke"), colours[e]) << "element " << e + 1;
        // Only compression is dashed.
        EXPECT_EQ(group.attribute("stroke-dasharray") != nullptr, e == 1) << "element " << e + 1;
        EXPECT_EQ(group.all("line").size(), 3u);
        ASSERT_EQ(group.all("title").size(), 1u);
        EXPECT_EQ(group.all("title")[0]->text, titles[e]);
    }

    // Node 2 moves by 3 / 200 = 0.015 along X: element 1 is drawn 1.015 times as long in the plan
    // as given, at one scale with the elevation X-Z.
    const XmlElement& given = *part(svg, "input").all("line")[0];
    const XmlElement& stretched = *solved.children[0].all("line")[0];
    const double given_length = number(given, "x2") - number(given, "x1");
    EXPECT_NEAR((number(stretched, "x2") - number(stretched, "x1")) / given_length, 1.015, 1e-3);
    const XmlElement& elevation = *solved.children[0].all("line")[1];
    EXPECT_NEAR(number(elevation, "x2") - number(elevation, "x1"),
                number(stretched, "x2") - number(stretched, "x1"), 0.11);

    // Nodes 1, 3 and 4 are fixed in all three directions, node 2 in two: a mark per view.
    int fixed = 0;
    int partly = 0;
    for (const XmlElement* use : part(svg, "supports").all("use")) {
        const std::string& target = *use->attribute("href");
        fixed += target == "#fixed";
        partly += target == "#partly";
    }
    EXPECT_EQ(fixed, 9);
    EXPECT_EQ(partly, 3);

    const std::string title = words(part(svg, "title"));
    EXPECT_NE(title.find("4 nodes, 3 elements, 11 fixed directions"), std::string::npos) << title;
    EXPECT_NE(title.find("Minor iterations 1, total potential energy -2.25000000E-02"),
              std::string::npos)
        << title;
    EXPECT_NE(title.find("Allowable maximum residue 1.00000000E-06"), std::string::npos) << title;
    EXPECT_NE(title.find("1 in tension (largest 1.50000000E+00, element 1), 1 in compression "
                         "(largest -1.50000000E+00, element 2)"),
              std::string::npos)
        << title;
    // The scale's ends are the largest axial load either way.
    const std::string legend = words(part(svg, "legend"));
    EXPECT_NE(legend.find("\n-1.5\n1.5\n0\n"), std::string::npos) << legend;
}

// A failed drawing names the file and the line, leaves no net.svg of its own and keeps an
// earlier one as it was.
struct Failure {
    const char* name;
    const char* solved;    // the model cablenet runs on first, or nullptr for no run
    std::string drawn;     // input.txt when cablenet-svg runs, "" for none
    const char* listing;   // the folder afterwards
    const char* expected;  // standard error
};

std::string three_bars_with(const std::string& from, const std::string& to) {
    std::string text = kThreeBars;
    return text.replace(text.find(from), from.size(), to);
}

const Failure kFailures[] = {
    {"NoReport", nullptr, kThreeBars, "input.txt net.svg",
     "\nraised NAME_ERROR : output.txt: cannot be opened (No such file or directory)\n"},
    {"NoModel", nullptr, "", "net.svg",
     "\nraised NAME_ERROR : input.txt: cannot be opened (No such file or directory)\n"},
    {"MalformedModel", kThreeBars.c_str(), three_bars_with("3 2 0 0\n", "3 2 O 0\n"),
     "autocad.scr input.txt net.svg output.txt",
     "\nraised DATA_ERROR : input.txt:9:5: expected a real (the Y coordinate of node 3), found "
     "\"O\"\n"},
    {"ReportOfAnotherModel", kThreeBars.c_str(),
     three_bars_with(":Nodes\n4\nNo. X Y Z\n", ":Nodes\n5\nNo. X Y Z\n5 3 0 0\n"),
     "autocad.scr input.txt net.svg output.txt",
     "\nraised DATA_ERROR : output.txt:26: expected node 5 with its equilibrium coordinates, "
     "found \"\" (the report has fewer nodes than the 5 of input.txt)\n"},
    {"EndNodeOutsideTheNet", kThreeBars.c_str(), three_bars_with("3 3 4 1\n", "3 3 9 1\n"),
     "autocad.scr input.txt net.svg output.txt",
     "\nraised CONSTRAINT_ERROR : input.txt:20: element 3: end node 2 is node 9 outside 1..4\n"},
};

class SvgFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(SvgFailure, NamesFileAndLineAndWritesNothing) {
    const Failure& c = GetParam();
    ScratchFolder folder;
    if (c.solved != nullptr) solve(folder, c.solved);
    if (c.drawn.empty()) {
        fs::remove("input.txt");
    } else {
        support::write_file("input.txt", c.drawn);
    }
    support::write_file("net.svg", "earlier");
    const auto run = support::run_in(folder.path(), kTool);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.expected);
    EXPECT_EQ(contents("net.svg"), "earlier");
    EXPECT_EQ(folder.listing(), c.listing);
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Svg, HelpIsTheOnlyArgument) {
    ScratchFolder folder;
    const auto help = support::run_in(folder.path(), kTool, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: cablenet-svg\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    const auto other = support::run_in(folder.path(), kTool, {"build/run"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err,
              "\nraised USE_ERROR : cablenet-svg takes no arguments but --help; run it in the "
              "folder of the run, found \"build/run\"\n");
    EXPECT_EQ(folder.listing(), "");
}

// A point that is not a number cannot be drawn: here node 3 has no Z, so its elements keep their
// group, tooltip and plan line and lose their elevation lines, and the title block counts them.
TEST(Svg, ElementsWithoutAFinitePositionAreCountedNotDrawn) {
    ScratchFolder folder;
    support::write_file("input.txt", source("tests/cases/nan-is-not-optimal/input.txt"));
    support::write_file("output.txt", source("tests/cases/nan-is-not-optimal/output.txt"));
    const XmlElement svg = draw(folder);
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 2u);
    for (const XmlElement& group : solved.children) EXPECT_EQ(group.all("line").size(), 1u);
    EXPECT_EQ(part(svg, "input").all("line").size(), 6u);
    EXPECT_NE(words(part(svg, "title")).find("total potential energy NaN"), std::string::npos);
    EXPECT_NE(words(part(svg, "title")).find("2 elements left out of some views"),
              std::string::npos);
}

// The example net: a few hundred bytes per element at most.
TEST(Svg, SaddleStaysLight) {
    ScratchFolder folder;
    solve(folder, source("examples/saddle/input.txt"));
    const XmlElement svg = draw(folder);
    EXPECT_EQ(part(svg, "input").all("line").size(), 3u * 544u);
    EXPECT_EQ(part(svg, "equilibrium").children.size(), 544u);
    EXPECT_EQ(part(svg, "equilibrium").all("line").size(), 3u * 544u);
    EXPECT_LT(fs::file_size("net.svg"), 500u * 544u);
}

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
