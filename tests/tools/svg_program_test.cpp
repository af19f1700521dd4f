// The drawing net.svg as the engineer makes it: cablenet, then cablenet-svg in the same folder.
// The drawing is read back as XML and checked line by line against the net and its loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/svg.hpp"
#include "support/program.hpp"
#include "support/record.hpp"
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

std::string three_bars_with(const std::string& from, const std::string& to) {
    std::string text = kThreeBars;
    return text.replace(text.find(from), from.size(), to);
}

// pressures.txt of a run with a pressure on the triangle of nodes 2, 3 and 4, node 3 of the
// panel as given.
std::string pressures_on(const char* node3) {
    return std::string("Pressures\r\nexplanation\r\n\r\nPanel pressures\r\n     1\r\nheader\r\n") +
           "     1     3        2        3 " + node3 +
           "        0 -1.00000000E+00  1.66666667E+00  3.33333333E-01  0.00000000E+00  "
           "0.00000000E+00  0.00000000E+00 -5.00000000E-01\r\n\r\nNodal loads of the "
           "pressures\r\n     0\r\nheader\r\n";
}

std::string source(const std::string& path) {
    return contents(std::string(CABLENET_SOURCE_DIR) + "/" + path);
}

// Runs cablenet on the model in the working directory; the run must succeed.
void solve(const ScratchFolder& folder, const std::string& model) {
    support::write_file("input.txt", model);
    const auto run = support::run_in(folder.path(), CABLENET_EXE);
    ASSERT_EQ(run.status, 0) << run.err;
}

// Runs cablenet-svg, which must succeed; returns the drawing, and the console in out.
XmlElement draw(const ScratchFolder& folder, std::string* out = nullptr,
                const std::vector<std::string>& arguments = {}) {
    const auto run = support::run_in(folder.path(), kTool, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    if (out != nullptr) *out = run.out;
    return support::parse_xml(contents("net.svg"));
}

// The numbers of the console's line that starts with label.
std::vector<double> console_row(const std::string& out, const std::string& label) {
    const std::size_t at = out.find("\n" + label + " ");
    if (at == std::string::npos) return {};
    std::istringstream line(
        out.substr(at + 1 + label.size(), out.find('\n', at + 1) - at - 1 - label.size()));
    std::vector<double> numbers;
    for (std::string word; line >> word;) numbers.push_back(std::stod(word));
    return numbers;
}

TEST(SvgProgram, EveryElementIsOneLinePerViewInEachGeometryColouredByItsLoad) {
    ScratchFolder folder;
    solve(folder, kThreeBars);
    std::string out;
    const XmlElement svg = draw(folder, &out);
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt net.svg output.txt status.txt");
    EXPECT_EQ(svg.name, "svg");
    ASSERT_NE(svg.attribute("xmlns"), nullptr);
    EXPECT_EQ(*svg.attribute("xmlns"), "http://www.w3.org/2000/svg");

    EXPECT_EQ(part(svg, "input").all("line").size(), 3u * 3u);
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 3u);
    // One load of each sign: each the largest of its own scale.
    const char* colours[3] = {drawing::tension_high_colour, drawing::compression_high_colour,
                              drawing::zero_colour};
    const char* titles[3] = {"element 1, nodes 1 to 2: 1.50000000E+00",
                             "element 2, nodes 2 to 3: -1.50000000E+00",
                             "element 3, nodes 3 to 4: 0.00000000E+00"};
    // The element in compression is drawn last, over the others.
    const std::size_t drawn_as[3] = {0, 2, 1};
    for (int e = 0; e < 3; ++e) {
        const XmlElement& group = solved.children[drawn_as[e]];
        ASSERT_NE(group.attribute("stroke"), nullptr);
        EXPECT_EQ(*group.attribute("stroke"), colours[e]) << "element " << e + 1;
        // Only compression is dashed.
        EXPECT_EQ(group.attribute("stroke-dasharray") != nullptr, e == 1) << "element " << e + 1;
        EXPECT_EQ(group.all("line").size(), 3u);
        ASSERT_EQ(group.all("title").size(), 1u);
        EXPECT_EQ(group.all("title")[0]->text, titles[e]);
    }

    // Node 2 moves by 3 / 200 = 0.015 along X, too little to see on a net 2 long: drawn 10 times
    // magnified, element 1 is 1.15 times as long in the plan as given, at one scale with the
    // elevation X-Z.
    const XmlElement& given = *part(svg, "input").all("line")[0];
    const XmlElement& stretched = *solved.children[0].all("line")[0];
    const double given_length = number(given, "x2") - number(given, "x1");
    EXPECT_NEAR((number(stretched, "x2") - number(stretched, "x1")) / given_length, 1.15, 1e-3);
    EXPECT_NE(words(part(svg, "title")).find("Displacements drawn 10 times magnified."),
              std::string::npos);
    EXPECT_NE(out.find("net.svg: displacements drawn 10 times magnified\n"), std::string::npos)
        << out;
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
    EXPECT_EQ(title.substr(0, title.find('\n')), "Three bars: one stretched, one pushed, one idle");
    EXPECT_NE(title.find("4 nodes, 3 elements, 11 fixed directions"), std::string::npos) << title;
    EXPECT_NE(title.find("Minor iterations 1, total potential energy -2.25000000E-02"),
              std::string::npos)
        << title;
    EXPECT_NE(title.find("Allowable maximum residue 1.00000000E-06"), std::string::npos) << title;
    EXPECT_NE(title.find("Elements: 1 in tension, 1 in compression (dashed), 0 slack"),
              std::string::npos)
        << title;
    const std::string summary = words(part(svg, "summary"));
    EXPECT_NE(summary.find("Largest axial load 1.5 (element 1)\nSmallest axial load -1.5 "
                           "(element 2)\nLargest displacement 0.015 (node 2)\n"),
              std::string::npos)
        << summary;
    // A scale for each sign, each from its least load to its largest: here one load each.
    const std::string legend = words(part(svg, "legend"));
    EXPECT_NE(legend.find("Tension, in the force units of the model\n1.5\n"
                          "Compression (dashed), in the force units of the model\n-1.5\n"),
              std::string::npos)
        << legend;
    // The load of 3 at node 2 is the largest: a green arrow of 30 pixels along X, ending at the
    // node, in the plan and in the elevation X-Z.
    EXPECT_NE(legend.find("load 3 (the largest)"), std::string::npos) << legend;
    const std::string d = *part(svg, "loads").all("path")[0]->attribute("d");
    EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 2 * 3) << d;
    EXPECT_NE(d.find("l30 0"), std::string::npos) << d;
}

// --magnify sets the factor: at 1 the net is drawn where the report puts it.
TEST(SvgProgram, MagnifyOneDrawsTheDisplacementsAsTheyAre) {
    ScratchFolder folder;
    solve(folder, kThreeBars);
    std::string out;
    const XmlElement svg = draw(folder, &out, {"--magnify", "1"});
    const XmlElement& given = *part(svg, "input").all("line")[0];
    const XmlElement& stretched = *part(svg, "equilibrium").children[0].all("line")[0];
    EXPECT_NEAR((number(stretched, "x2") - number(stretched, "x1")) /
                    (number(given, "x2") - number(given, "x1")),
                1.015, 1e-3);
    EXPECT_EQ(words(part(svg, "title")).find("magnified"), std::string::npos);
    EXPECT_EQ(out.find("magnified"), std::string::npos) << out;
    // The title block and the console say the factor all the same.
    EXPECT_NE(words(part(svg, "title")).find("Displacements drawn at true size (factor 1)."),
              std::string::npos);
    EXPECT_NE(out.find("net.svg: displacements drawn at true size (factor 1)\n"), std::string::npos)
        << out;
}

// --mode K: the net in equilibrium in grey, and moved by the mode's shape. The bars weigh, so
// node 2 has a mass and one mode, along X (its only free direction), of shape 1 there: at
// --magnify 0.1 element 1 is drawn 0.1 longer than in equilibrium (1.015).
TEST(SvgProgram, ModeKDrawsTheShapeOverTheEquilibrium) {
    ScratchFolder folder;
    support::write_file("input.txt", three_bars_with("1 100 1 0\n", "1 100 1 1\n"));
    const auto run = support::run_in(folder.path(), CABLENET_EXE, {"--modes", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string out;
    const XmlElement svg = draw(folder, &out, {"--mode", "1", "--magnify", "0.1"});
    const XmlElement& given = *part(svg, "input").all("line")[0];
    const XmlElement& moved = *part(svg, "equilibrium").children[0].all("line")[0];
    EXPECT_NEAR(
        (number(moved, "x2") - number(moved, "x1")) / (number(given, "x2") - number(given, "x1")),
        1.115 / 1.015, 1e-3);
    EXPECT_NE(out.find("net.svg: mode 1 ("), std::string::npos) << out;
    EXPECT_NE(out.find("net.svg: the shape drawn 0.1 times magnified\n"), std::string::npos) << out;

    const auto beyond = support::run_in(folder.path(), kTool, {"--mode", "2"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.err.find("--mode 2, and modes.txt holds 1 modes"), std::string::npos)
        << beyond.err;
    // A run without modes has none to draw.
    solve(folder, kThreeBars);
    const auto none = support::run_in(folder.path(), kTool, {"--mode", "1"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("wrote no modes.txt: run cablenet --modes N"), std::string::npos)
        << none.err;
}

// pressures.txt beside the report: its panel shaded, its pressure an arrow with its hover text.
TEST(SvgProgram, DrawsThePanelsOfPressuresTxt) {
    ScratchFolder folder;
    solve(folder, kThreeBars);
    // As a job writes it beside the input.txt it is of.
    support::write_file("pressures.txt", pressures_on("       4") + "\r\ninput.txt = " +
                                             support::fingerprint_text("input.txt") + "\r\n");
    const XmlElement svg = draw(folder);
    EXPECT_EQ(part(svg, "panels").all("path").size(), 1u);
    const std::vector<const XmlElement*> arrows = part(svg, "pressures").all("path");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->all("title")[0]->text, "panel 1, kind 3: pressure -1.00000000E+00");
}

// The first check: the loads and the self-weight against the reactions, per direction. The three
// bars weigh 2 per length: half of each bar's 2 hangs on each of its ends, all held along Z, so
// the reactions carry the 6 upward; along X the supports at nodes 1 and 3 hold the load of 3
// with 1.5 each.
TEST(SvgProgram, SummaryBalancesLoadsAndSelfWeightAgainstReactions) {
    ScratchFolder folder;
    solve(folder, three_bars_with("1 100 1 0\n", "1 100 1 2\n"));
    std::string out;
    const XmlElement svg = draw(folder, &out);
    const std::vector<std::vector<double>> expected = {
        {3, 0, 0}, {0, 0, -6}, {-3, 0, 6}, {0, 0, 0}};
    const char* labels[4] = {"loads", "self-weight", "reactions", "out of balance"};
    for (int r = 0; r < 4; ++r) {
        const std::vector<double> row = console_row(out, labels[r]);
        ASSERT_EQ(row.size(), 3u) << labels[r] << "\n" << out;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(row[k], expected[static_cast<std::size_t>(r)][k], 1e-9)
                << labels[r] << " " << k;
    }
    EXPECT_NE(out.find("\nelements: 1 in tension, 1 in compression, 0 slack\n"), std::string::npos)
        << out;
    // The drawing holds the same rows.
    const std::string summary = words(part(svg, "summary"));
    EXPECT_NE(summary.find("reactions\n-3\n0\n6\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("self-weight\n0\n0\n-6\n"), std::string::npos) << summary;
}

// A tension-only run lets the pushed bar go slack: it carries exactly 0 with its chord shorter
// than drawn, and the drawing shows it dotted grey and counts it; the idle bar, at its rest
// length, is not slack.
TEST(SvgProgram, SlackElementsOfATensionOnlyRunAreDottedAndCounted) {
    ScratchFolder folder;
    support::write_file("input.txt", kThreeBars);
    const auto run = support::run_in(folder.path(), CABLENET_EXE, {"--tension-only"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string out;
    const XmlElement svg = draw(folder, &out);
    EXPECT_NE(out.find("\nelements: 1 in tension, 0 in compression, 1 slack\n"), std::string::npos)
        << out;
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 3u);
    EXPECT_EQ(*solved.children[1].attribute("stroke"), drawing::slack_colour);
    EXPECT_NE(*solved.children[2].attribute("stroke"), drawing::slack_colour);
    EXPECT_NE(words(part(svg, "title")).find("0 in compression (dashed), 1 slack (dotted grey)"),
              std::string::npos);
}

// The same run with the pushed element of a material marked bar: it pushes, thick, and is drawn
// over the others; never slack.
TEST(SvgProgram, APushedBarOfATensionOnlyRunIsThickAndOnTop) {
    ScratchFolder folder;
    std::string model = three_bars_with(":Materials\n1\nNo. E A W\n1 100 1 0\n",
                                        ":Materials\n2\nNo. E A W\n1 100 1 0\n2 100 1 0 bar\n");
    model.replace(model.find("2 2 3 1\n"), 8, "2 2 3 2\n");
    support::write_file("input.txt", model);
    const auto run = support::run_in(folder.path(), CABLENET_EXE, {"--tension-only"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string out;
    const XmlElement svg = draw(folder, &out);
    EXPECT_NE(out.find("\nelements: 1 in tension, 1 in compression, 0 slack\n"), std::string::npos)
        << out;
    const XmlElement& solved = part(svg, "equilibrium");
    ASSERT_EQ(solved.children.size(), 3u);
    const XmlElement& bar = solved.children[2];
    EXPECT_EQ(bar.all("title")[0]->text, "element 2, nodes 2 to 3: -1.50000000E+00 (bar)");
    ASSERT_NE(bar.attribute("stroke-width"), nullptr);
    EXPECT_EQ(*bar.attribute("stroke-width"), "3.6");
    EXPECT_EQ(*bar.attribute("stroke"), drawing::compression_high_colour);
    EXPECT_NE(words(part(svg, "title"))
                  .find("1 in compression (dashed), 0 slack (dotted grey); "
                        "1 bar (thick)"),
              std::string::npos)
        << words(part(svg, "title"));
    EXPECT_NE(words(part(svg, "legend")).find("bar: pushes as well as pulls, never slack"),
              std::string::npos);
}

// The status heads the title block and the console, as the run itself told it in status.txt:
// only a run that met its stopping test with finite results is called an equilibrium. A report
// without status.txt beside it (of an older cablenet) has a status unknown.
struct StatusCase {
    const char* name;
    const char* case_folder;  // tests/cases/...
    std::string model;        // input.txt: "" for that of the case folder
    bool run;                 // run cablenet first; otherwise the case's output.txt alone
    std::vector<std::string> arguments;
    const char* status;
    const char* note;  // the first line after the status on the console, "" for none
    bool equilibrium_drawn;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

std::string case_with(const char* folder, const std::string& from, const std::string& to) {
    std::string text = source(std::string("tests/cases/") + folder + "/input.txt");
    return text.replace(text.find(from), from.size(), to);
}

const StatusCase kStatuses[] = {
    {"Optimal", "two-cables-by-hand", "", true, {}, "The net in equilibrium.", "", true},
    {"OptimalByNewton",
     "two-cables-by-hand",
     "",
     true,
     {"--newton"},
     "The net in equilibrium.",
     "",
     true},
    {"NotOptimalAtTheIterationLimit",
     "not-optimal",
     "",
     true,
     {},
     "NOT Optimal: the run stopped at its iteration limit, short of equilibrium.",
     "  Minor = 2 with an iteration limit of 2; L-BFGS, options: none",
     true},
    // An iteration limit of 0: no step at all by Newton's method, one by L-BFGS.
    {"IterationLimitZero",
     "two-cables-by-hand",
     case_with("two-cables-by-hand", "0.9 20 1.0E-9 1 500 5", "0.9 20 1.0E-9 1 0 5"),
     true,
     {"--newton", "--tension-only"},
     "NOT Optimal: the run stopped at its iteration limit, short of equilibrium.",
     "  Minor = 0 with an iteration limit of 0; Newton, options: --newton --tension-only",
     true},
    {"IterationLimitZeroLbfgs",
     "two-cables-by-hand",
     case_with("two-cables-by-hand", "0.9 20 1.0E-9 1 500 5", "0.9 20 1.0E-9 1 0 5"),
     true,
     {},
     "NOT Optimal: the run stopped at its iteration limit, short of equilibrium.",
     "  Minor = 1 with an iteration limit of 0; L-BFGS, options: none",
     true},
    {"NotANumber",
     "nan-is-not-optimal",
     "",
     true,
     {},
     "No equilibrium: the energy or a coordinate is not a number.",
     "",
     false},
};

class SvgStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(SvgStatus, HeadsTitleAndConsole) {
    const StatusCase& c = GetParam();
    ScratchFolder folder;
    const std::string from = std::string("tests/cases/") + c.case_folder + "/";
    const std::string model = c.model.empty() ? source(from + "input.txt") : c.model;
    support::write_file("input.txt", model);
    if (c.run) {
        const auto run = support::run_in(folder.path(), CABLENET_EXE, c.arguments);
        ASSERT_EQ(run.status, support::finished_status(run.out)) << run.err;
    } else {
        support::write_file("output.txt", source(from + "output.txt"));
    }
    std::string out;
    const XmlElement svg = draw(folder, &out);
    const std::string title = words(part(svg, "title"));
    const std::string first = model.substr(0, model.find('\n'));
    const std::string head = first + "\n" + c.status + "\n" + c.note + (*c.note ? "\n" : "");
    EXPECT_EQ(out.substr(0, head.size()), head) << out;
    EXPECT_NE(title.find(std::string("\n") + c.status + "\n"), std::string::npos) << title;
    if (*c.note) {
        EXPECT_NE(title.find(std::string(c.note + 2)), std::string::npos) << title;
    }
    EXPECT_EQ(part(svg, "equilibrium").all("line").empty(), !c.equilibrium_drawn);
    // Reactions and displacements are only told of an equilibrium.
    EXPECT_EQ(out.find("\nreactions ") != std::string::npos, c.equilibrium_drawn) << out;
    EXPECT_EQ(out.find("\nlargest displacement ") != std::string::npos, c.equilibrium_drawn) << out;
    EXPECT_EQ(part(svg, "input").all("line").size(), 3u * 2u);
}

INSTANTIATE_TEST_SUITE_P(SvgProgram, SvgStatus, ::testing::ValuesIn(kStatuses),
                         [](const auto& test) { return std::string(test.param.name); });

// A failed drawing names the file and the line, leaves no net.svg of its own and keeps an
// earlier one as it was.
struct Failure {
    const char* name;
    const char* solved;             // the model cablenet runs on first, or nullptr for no run
    std::string drawn;              // input.txt when cablenet-svg runs, "" for none
    const char* listing;            // the folder afterwards
    const char* expected;           // standard error
    const char* status = nullptr;   // status.txt written over the run's, nullptr for none
    std::string pressures = "";     // pressures.txt written beside the run's files, "" for none
    const char* removed = nullptr;  // a file removed after the run, nullptr for none
};

// What a drawing of a report beside a changed input.txt says; the run's fingerprint is of
// kThreeBars, the file's of the changed model.
const char* const kChangedInput = "input.txt is not the one the run read";

const Failure kFailures[] = {
    {"NoReport", nullptr, kThreeBars, "input.txt net.svg",
     "\nraised NAME_ERROR : output.txt: cannot be opened (No such file or directory)\n"},
    {"NoModel", nullptr, "", "net.svg",
     "\nraised NAME_ERROR : input.txt: cannot be opened (No such file or directory)\n"},
    {"MalformedModel", kThreeBars.c_str(), three_bars_with("3 2 0 0\n", "3 2 O 0\n"),
     "autocad.scr input.txt net.svg output.txt status.txt",
     "\nraised DATA_ERROR : input.txt:9:5: expected a real (the Y coordinate of node 3), found "
     "\"O\"\n"},
    {"ReportOfAnotherModel", kThreeBars.c_str(),
     three_bars_with(":Nodes\n4\nNo. X Y Z\n", ":Nodes\n5\nNo. X Y Z\n5 3 0 0\n"),
     "autocad.scr input.txt net.svg output.txt status.txt",
     "\nraised DATA_ERROR : output.txt:16: expected node 5 with its displacements, found \"\" "
     "(the report has fewer nodes than the 5 of input.txt)\n"},
    {"EndNodeOutsideTheNet", kThreeBars.c_str(), three_bars_with("3 3 4 1\n", "3 3 9 1\n"),
     "autocad.scr input.txt net.svg output.txt status.txt",
     "\nraised CONSTRAINT_ERROR : input.txt:20: element 3: end node 2 is node 9 outside 1..4\n"},
    // A run on the changed input.txt that failed would leave this report: node 4 moved from
    // (2, 1, 0) to (2, 1.5, 0) since.
    {"ReportOfAnotherInput", kThreeBars.c_str(), three_bars_with("4 2 1 0\n", "4 2 1.5 0\n"),
     "autocad.scr input.txt net.svg output.txt status.txt",
     "\nraised DATA_ERROR : output.txt:25: node 4 was given at (2.00000000E+00, 1.00000000E+00, "
     "0.00000000E+00) (the report's coordinates less its displacement), input.txt puts it at "
     "(2.00000000E+00, 1.50000000E+00, 0.00000000E+00): output.txt is not the report of this "
     "input.txt; run cablenet first\n"},
    // A status.txt that is none cablenet writes.
    {"StatusNotOfCablenet", kThreeBars.c_str(), kThreeBars,
     "autocad.scr input.txt net.svg output.txt status.txt",
     "\nraised DATA_ERROR : status.txt:1: expected \"Optimal\" or \"NOT Optimal\", found "
     "\"Done\"\n",
     "Done\r\n"},
    // pressures.txt of a larger net.
    // A report of an older cablenet, which wrote no status.txt; a status of one that wrote no
    // record.
    {"ReportWithoutStatus", kThreeBars.c_str(), kThreeBars,
     "autocad.scr input.txt net.svg output.txt",
     "\nraised DATA_ERROR : no status.txt beside output.txt (a report of an older cablenet, or its "
     "status removed): nothing tells what the report was computed from; run cablenet again\n",
     nullptr, "", "status.txt"},
    {"StatusWithoutRecord", kThreeBars.c_str(), kThreeBars,
     "autocad.scr input.txt net.svg output.txt status.txt",
     "\nraised DATA_ERROR : status.txt holds no record of what the run was computed from (a status "
     "of an older cablenet): nothing tells that the results beside it are of this input.txt; run "
     "cablenet again\n",
     "Optimal\r\nMinor =     1\r\nMethod = L-BFGS\r\nOptions = none\r\nIteration Limit = "
     "500\r\nTotal Potential Energy = -2.25000000E-02\r\n"},
    // The model changed since the run in what the geometry of the report cannot show: a modulus,
    // a cut, a load.
    {"ModulusChanged", kThreeBars.c_str(), three_bars_with("1 100 1 0\n", "1 200 1 0\n"),
     "autocad.scr input.txt net.svg output.txt status.txt", kChangedInput},
    {"CutChanged", kThreeBars.c_str(),
     three_bars_with(":States\n0\n", ":States\n1\nNo. State Cut\n1 1 0.01\n"),
     "autocad.scr input.txt net.svg output.txt status.txt", kChangedInput},
    {"LoadChanged", kThreeBars.c_str(), three_bars_with("2 1 3\n", "2 1 4\n"),
     "autocad.scr input.txt net.svg output.txt status.txt", kChangedInput},
    // pressures.txt that the run did not write and that names no input.txt.
    {"StalePressures", kThreeBars.c_str(), kThreeBars,
     "autocad.scr input.txt net.svg output.txt pressures.txt status.txt",
     "\nraised DATA_ERROR : status.txt: the run wrote no pressures.txt, and the one beside its "
     "report is of another run or of another input.txt; run cablenet again\n",
     nullptr, pressures_on("       4")},
    {"PressuresOfAnotherNet", kThreeBars.c_str(), kThreeBars,
     "autocad.scr input.txt net.svg output.txt pressures.txt status.txt",
     "\nraised DATA_ERROR : pressures.txt:7:39: expected node 3 of panel 1 within 1..4 (the nodes "
     "of input.txt), found \"5\" (was pressures.txt written from another input.txt?)\n",
     nullptr, pressures_on("       5")},
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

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
    if (c.status != nullptr) support::write_file("status.txt", c.status);
    if (!c.pressures.empty()) support::write_file("pressures.txt", c.pressures);
    if (c.removed != nullptr) fs::remove(c.removed);
    support::write_file("net.svg", "earlier");
    const auto run = support::run_in(folder.path(), kTool);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    if (c.expected == kChangedInput)
        EXPECT_NE(run.err.find("raised DATA_ERROR : status.txt: input.txt is not the one the run "
                               "read (the run's xxh3-128:"),
                  std::string::npos)
            << run.err;
    else
        EXPECT_EQ(run.err, c.expected);
    EXPECT_EQ(contents("net.svg"), "earlier");
    EXPECT_EQ(folder.listing(), c.listing);
}

INSTANTIATE_TEST_SUITE_P(SvgProgram, SvgFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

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

// Beside design data that give the three a resistance of 3, --utilisation colours them by 1.5 / 3
// in tension and in compression, on the one scale from 0 to 1; the idle one is grey.
TEST(SvgProgram, ColoursByUtilisationBesideDesignData) {
    ScratchFolder folder;
    solve(folder, kThreeBars);
    support::Run run = support::run_in(folder.path(), kTool, {"--utilisation"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("USE_ERROR : cablenet-svg: --utilisation needs design.txt beside "
                           "input.txt"),
              std::string::npos)
        << run.err;
    support::write_file("design.txt", ":Cables\n1\nMaterial ...\n1 3 1 0 0\n");
    run = support::run_in(folder.path(), kTool, {"--utilisation"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = contents("net.svg");
    for (const char* words :
         {"utilisation 0.5<", "utilisation -0.5<", "utilisation 0<",
          "Utilisation in tension, axial load over resistance; grey: no design data",
          "Utilisation in compression (dashed), axial load over resistance"})
        EXPECT_NE(svg.find(words), std::string::npos) << words;
    // Without the option net.svg is coloured by the axial loads, design data or not.
    run = support::run_in(folder.path(), kTool);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents("net.svg").find("tilisation"), std::string::npos);
}

}  // namespace
