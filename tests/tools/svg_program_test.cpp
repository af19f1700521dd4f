// The drawing net.svg as the engineer makes it: cablenet, then cablenet-svg in the same folder.
// The drawing is read back as XML and checked line by line against the net and its loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/svg.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::number;
using support::part;
using support::ScratchFolder;
using support::words;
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

TEST(SvgProgram, EveryElementIsOneLinePerViewInEachGeometryColouredByItsLoad) {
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

INSTANTIATE_TEST_SUITE_P(SvgProgram, SvgFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

// A point that is not a number cannot be drawn: here node 3 has no Z, so its elements keep their
// group, tooltip and plan line and lose their elevation lines, and the title block counts them.
TEST(SvgProgram, ElementsWithoutAFinitePositionAreCountedNotDrawn) {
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
TEST(SvgProgram, SaddleStaysLight) {
    ScratchFolder folder;
    solve(folder, source("examples/saddle/input.txt"));
    const XmlElement svg = draw(folder);
    EXPECT_EQ(part(svg, "input").all("line").size(), 3u * 544u);
    EXPECT_EQ(part(svg, "equilibrium").children.size(), 544u);
    EXPECT_EQ(part(svg, "equilibrium").all("line").size(), 3u * 544u);
    EXPECT_LT(fs::file_size("net.svg"), 500u * 544u);
}

}  // namespace
