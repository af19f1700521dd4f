// cablenet-svg on nets at the edges of what a double holds and on files that are no report:
// a drawing that an XML parser takes, or the one form of failure and no net.svg.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "support/net.hpp"
#include "support/program.hpp"
#include "support/record.hpp"
#include "support/report.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

namespace fs = std::filesystem;

using support::contents;
using support::Node;
using support::ScratchFolder;

const std::string kTool = (fs::path(CABLENET_EXE).parent_path() / "cablenet-svg").string();

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A real as the shortest text that reads back to it.
std::string word(double x) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

// input.txt of a chain of elements through the nodes, node 1 fixed.
std::string chain(const std::vector<Node>& nodes) {
    std::string text = "Chain\n:Run parameters\n0.9 20 1.0E-6 1 500 5\n:Nodes\n" +
                       std::to_string(nodes.size()) + "\nNo. X Y Z\n";
    for (std::size_t i = 0; i < nodes.size(); ++i)
        text += std::to_string(i + 1) + " " + word(nodes[i].x) + " " + word(nodes[i].y) + " " +
                word(nodes[i].z) + "\n";
    text += ":Materials\n1\nNo. E A W\n1 100 1 0\n:Elements\n" + std::to_string(nodes.size() - 1) +
            "\nNo. End1 End2 Material\n";
    for (std::size_t e = 1; e < nodes.size(); ++e)
        text += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1\n";
    return text + ":States\n0\n:Supports\n3\nNode Direction Displacement\n1 1 0\n1 2 0\n1 3 0\n" +
           ":Loads\n0\n";
}

struct Extreme {
    const char* name;
    std::vector<Node> given;   // input.txt
    std::vector<Node> solved;  // output.txt
    std::vector<double> loads;
    std::size_t lines;   // drawn in equilibrium
    const char* status;  // as the console prints it
};

void PrintTo(const Extreme& c, std::ostream* out) { *out << c.name; }

const Extreme kExtremes[] = {
    {"FarApart",
     {{-1e308, 0, 0}, {1e308, 0, 0}},
     {{-1e308, 0, 0}, {1e308, 0, 0}},
     {1.0},
     3,
     "The net in equilibrium."},
    // Node 2 has a plan position only, node 3 none: no equilibrium, the net drawn as given.
    {"NotANumberAndInfinitiesInTheReport",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
     {{0, 0, 0}, {1, 0, kNaN}, {kInfinity, -kInfinity, kNaN}},
     {kNaN, -kInfinity},
     0,
     "No equilibrium"},
};

class SvgProgramExtreme : public ::testing::TestWithParam<Extreme> {};

TEST_P(SvgProgramExtreme, DrawsAWellFormedPage) {
    const Extreme& c = GetParam();
    ScratchFolder folder;
    support::write_file("input.txt", chain(c.given));
    support::write_file("output.txt", support::report_text(c.solved, c.loads));
    // The status of the run that wrote such a report, had one reached it.
    support::write_file("status.txt",
                        "Optimal\r\nMinor =     0\r\nTotal Potential Energy =  0.00000000E+00\r\n" +
                            support::record_lines());
    const support::Run run = support::run_in(folder.path(), kTool);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("\n") + c.status), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    const support::XmlElement svg = support::parse_xml(contents("net.svg"));
    const std::vector<double> box = support::view_box(svg);
    ASSERT_EQ(box.size(), 4u);
    for (std::size_t k = 2; k < 4; ++k)
        EXPECT_TRUE(std::isfinite(box[k]) && box[k] > 0.0) << *svg.attribute("viewBox");
    EXPECT_EQ(svg.by_id("equilibrium")->all("line").size(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(SvgProgram, SvgProgramExtreme, ::testing::ValuesIn(kExtremes),
                         [](const auto& test) { return std::string(test.param.name); });

// output.txt of 8 MiB that are no report of the net of input.txt: the error names the first
// line that no such report has, and an earlier net.svg stays as it was.
struct Junk {
    const char* name;
    std::string head;
    std::string pattern;
    const char* expected;
};

void PrintTo(const Junk& c, std::ostream* out) { *out << c.name; }

const std::vector<Node> kTwoNodes = {{0, 0, 0}, {1, 0, 0}};

std::string summary() {
    const std::string report = support::report_text(kTwoNodes, {1.0});
    return report.substr(0, report.find(" Node             Displ X"));
}

const Junk kJunk[] = {
    {"Zeros", "", std::string(1, '\0'),
     "\nraised DATA_ERROR : output.txt:1: the line is longer than any line of a cablenet report "
     "(73 characters), found \"????????????????????????????????????????...\"\n"},
    {"LinesAfterTheSummary", summary(), "no report here\r\n",
     "\nraised DATA_ERROR : output.txt:42: beyond the 41 lines a report of the 2 nodes and 1 "
     "elements of input.txt has, its supports and controlled elements counted (was output.txt "
     "written from another input.txt?)\n"},
};

class SvgProgramJunk : public ::testing::TestWithParam<Junk> {};

TEST_P(SvgProgramJunk, IsADataErrorAtTheFirstLineNoReportHas) {
    const Junk& c = GetParam();
    ScratchFolder folder;
    support::write_file("input.txt", chain(kTwoNodes));
    std::string junk = c.head;
    while (junk.size() < (std::size_t{8} << 20)) junk += c.pattern;
    support::write_file("output.txt", junk);
    support::write_file("net.svg", "earlier");
    const support::Run run = support::run_in(folder.path(), kTool);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.expected);
    EXPECT_EQ(contents("net.svg"), "earlier");
    EXPECT_EQ(folder.listing(), "input.txt net.svg output.txt");
}

INSTANTIATE_TEST_SUITE_P(SvgProgram, SvgProgramJunk, ::testing::ValuesIn(kJunk),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
