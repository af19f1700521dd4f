// cablenet-svg --envelope as the engineer runs it: in the folder of the combinations, once their
// envelope is gathered, on the net worked by hand (support::sliding_nodes).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/colours.hpp"
#include "post/envelope.hpp"
#include "results/envelope_file.hpp"
#include "support/combinations.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::part;
using support::ScratchFolder;
using support::sliding_nodes;
using support::words;
using support::XmlElement;

// The tool is looked for beside the cablenet executable, whose path the build passes in as a
// macro, so both programs come from one build folder.
const std::string kTool = (fs::path(CABLENET_EXE).parent_path() / "cablenet-svg").string();

// One load combination of the sliding nodes. The number only labels the run and its folder, so
// gaps such as 1, 2, 4 are allowed. The force x acts along X on node 2 and z along Z on node 4. An
// iteration limit of 1 leaves a run short of equilibrium, where 500 lets it finish.
struct Combination {
    int number;
    const char* title;
    double x, z;
    int iteration_limit;
};

// The folder of the combinations, solved with arguments, and their envelope.txt.
void gather(const std::vector<Combination>& combinations,
            const std::vector<std::string>& arguments = {}) {
    const std::string text = sliding_nodes(0, 0);
    // Paths are relative to the working directory, so the caller's ScratchFolder must exist before
    // this call. The net at the top carries no loads; each combination has its own input.txt with
    // its forces in cases/N.
    support::write_file("input.txt", text);
    model::Model model;
    support::read_model(model, text);
    std::vector<post::Solved> runs;
    for (const Combination& c : combinations) {
        const std::string folder = "cases/" + std::to_string(c.number);
        const support::Run run =
            support::solve_in(folder, sliding_nodes(c.x, c.z, c.iteration_limit), arguments);
        // The expected status is derived from what the run printed, not fixed at 0, because a run
        // stopped at its iteration limit must be gathered too. ASSERT_EQ needs a function that
        // returns void, which is why draw, returning the drawing, uses EXPECT_EQ.
        ASSERT_EQ(run.status, support::finished_status(run.out)) << run.err;
        runs.push_back(post::Solved{c.number, c.title, folder});
    }
    results::Envelope envelope = post::gather(model, runs);
    // Gathered for this input.txt (the folder has no cases.txt).
    envelope.input = model.source;
    results::write_envelope(model, envelope);
}

// Runs cablenet-svg --envelope, which must succeed; returns the drawing, and the console in out.
XmlElement draw(const ScratchFolder& folder, std::string& out) {
    const support::Run run = support::run_in(folder.path(), kTool, {"--envelope"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    out = run.out;
    return support::parse_xml(contents("envelope.svg"));
}

// Each force is shared in halves: elements 1 and 2 carry x/2 and -x/2, elements 3 and 4 carry z/2
// and -z/2. Over the three combinations element 1 has 1.5, -1 and 0.5, and element 4 has 0.5, -2
// and -1.
const std::vector<Combination> kOptimal = {
    {1, "Snow", 3, -1, 500}, {2, "Wind", -2, 4, 500}, {4, "Light", 1, 2, 500}};

// The largest loads are 1.5, 1, 2 and 0.5 (combinations 1, 2, 2 and 1): all tension, elements 1
// and 2 (material 1) on a scale from 1 to 1.5, 3 and 4 (material 2) on one from 0.5 to 2.
TEST(SvgEnvelope, EachElementTakesTheColourOfItsLargestLoad) {
    ScratchFolder folder;
    gather(kOptimal);
    std::string out;
    const XmlElement svg = draw(folder, out);
    EXPECT_EQ(folder.listing(), "cases envelope.svg envelope.txt input.txt");

    const XmlElement& net = part(svg, "envelope");
    ASSERT_EQ(net.children.size(), 4u);
    // With two elements to a material, one sits at the top of its scale and the other at the
    // bottom: 1.5 and 1 for material 1, 2 and 0.5 for material 2.
    const char* const colours[4] = {drawing::tension_high_colour, drawing::tension_low_colour,
                                    drawing::tension_high_colour, drawing::tension_low_colour};
    for (std::size_t e = 0; e < 4; ++e) {
        const XmlElement& group = net.children[e];
        EXPECT_EQ(*group.attribute("stroke"), colours[e]) << e + 1;
        // Every element is pushed in some combination, yet none is dashed: the largest load
        // decides the style, and here it is tension for all four.
        EXPECT_EQ(group.attribute("stroke-dasharray"), nullptr) << e + 1;
        EXPECT_EQ(group.all("line").size(), 3u);
    }
    EXPECT_NE(words(part(svg, "legend"))
                  .find("each material from its least load to its largest:\nmaterial 1: 1 to 1.5; "
                        "material 2: 0.5 to 2\n"),
              std::string::npos)
        << words(part(svg, "legend"));
    EXPECT_EQ(net.children[0].all("title")[0]->text,
              "element 1, nodes 1 to 2: largest 1.50000000E+00 (combination 1), smallest "
              "-1.00000000E+00 (combination 2)");
    // The net as given: element 1 from (0, 0) to (1, 0) in the plan, 3 and 4 upright in X-Z.
    EXPECT_EQ(part(svg, "supports").all("use").size(), 5u * 3u);

    const std::string title = words(part(svg, "title"));
    // Five nodes have 15 directions; only X of node 2 and Z of node 4 are free, which leaves 13
    // fixed.
    EXPECT_NE(title.find("Two sliding nodes\nEnvelope of 3 combinations.\n5 nodes, 4 elements, 13 "
                         "fixed directions\nColoured: 4 in tension, 0 in compression (dashed)\n"),
              std::string::npos)
        << title;
    EXPECT_EQ(title.find("NOT Optimal"), std::string::npos) << title;
    // The smallest load comes from z = 4 in combination 2, which pushes element 4 with 4 / 2. The
    // largest displacement is that of node 2 under x = 3, 3 / 200 = 0.015.
    EXPECT_EQ(out,
              "Two sliding nodes\n"
              "Envelope of 3 combinations\n"
              "largest axial load 2 (element 3, combination 2)\n"
              "smallest axial load -2 (element 4, combination 2)\n"
              "largest displacement 0.015 (node 2, combination 1)\n"
              "envelope.svg: the net as given, each cable in the colour of its largest axial load, "
              "each bar in that of its largest compression\n");
}

// A combination stopped at its iteration limit is named in the title block and on the console.
TEST(SvgEnvelope, CombinationsNotOptimalAreNamed) {
    ScratchFolder folder;
    // Only Wind gets the limit of 1, so the checks below also show that Snow, which finished, is
    // left out of the list.
    gather({{1, "Snow", 3, -1, 500}, {2, "Wind", -2, 4, 1}});
    std::string out;
    const XmlElement svg = draw(folder, out);
    const std::string title = words(part(svg, "title"));
    EXPECT_NE(title.find("Envelope of 2 combinations.\nNOT Optimal: 2 Wind\n"), std::string::npos)
        << title;
    EXPECT_NE(out.find("\nNOT Optimal: 2 Wind\n"), std::string::npos) << out;
    EXPECT_NE(words(part(svg, "summary")).find("2 Wind: NOT Optimal"), std::string::npos);
}

// Under --tension-only every element is slack in some combination: dotted, each in the colour
// of its largest load (3, 2, 4 and 1) on its material's scale (2 to 3, 1 to 4).
TEST(SvgEnvelope, ElementsSlackInSomeCombinationAreDottedInTheirColour) {
    ScratchFolder folder;
    // A pushed element now goes slack and its partner takes the whole force, not half: x = 3 gives
    // element 1 a load of 3 and element 2 none.
    gather(kOptimal, {"--tension-only"});
    std::string out;
    const XmlElement svg = draw(folder, out);
    const XmlElement& net = part(svg, "envelope");
    ASSERT_EQ(net.children.size(), 4u);
    for (const XmlElement& group : net.children) {
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(group.attribute("stroke-dasharray"), nullptr);
        EXPECT_EQ(*group.attribute("stroke-dasharray"), drawing::dotted);
    }
    EXPECT_EQ(*net.children[2].attribute("stroke"), drawing::tension_high_colour);
    EXPECT_EQ(*net.children[3].attribute("stroke"), drawing::tension_low_colour);
    // Element 2 pulls only under x = -2 (combination 2). It is slack in combinations 1 and 4, and
    // the text gives their count and the first of them.
    EXPECT_EQ(net.children[1].all("title")[0]->text,
              "element 2, nodes 2 to 3: largest 2.00000000E+00 (combination 2), smallest "
              "0.00000000E+00 (combination 1), slack in 2 combinations from combination 1");
    EXPECT_NE(words(part(svg, "title")).find("\n4 elements slack in some combination (dotted)\n"),
              std::string::npos);
    EXPECT_NE(words(part(svg, "legend")).find("slack in some combination"), std::string::npos);
    EXPECT_NE(out.find("Envelope of 3 combinations, run with --tension-only\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("elements slack in some combination: 4\n"), std::string::npos) << out;
}

// What cablenet-svg --envelope refuses, leaving no envelope.svg.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void()> change;  // after the envelope is gathered
    const char* err;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const Refusal kRefusals[] = {
    {"EnvelopeOfAnotherNet",
     {"--envelope"},
     [] {
         std::string text = sliding_nodes(0, 0);
         const std::string nodes = "5\nNo. X Y Z\n";
         // Raises the node count to 6 and puts node 6 first in the table, while envelope.txt still
         // describes five nodes.
         text.replace(text.find(nodes), nodes.size(), "6\nNo. X Y Z\n6 5 5 5\n");
         support::write_file("input.txt", text);
     },
     "\nraised DATA_ERROR : envelope.txt:7: the envelope is of a net of 5 nodes, input.txt has 6 "
     "(was envelope.txt gathered for another input.txt?)\n"},
    {"NoEnvelope",
     {"--envelope"},
     [] { fs::remove("envelope.txt"); },
     "\nraised NAME_ERROR : envelope.txt: cannot be opened (No such file or directory)\n"},
    {"Magnified",
     {"--envelope", "--magnify", "10"},
     [] {},
     "\nraised USE_ERROR : cablenet-svg: --magnify has nothing to magnify with --envelope "
     "(envelope.svg draws the net as given)\n"},
};

// An empty fixture: it only carries the parameter.
class SvgEnvelopeRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SvgEnvelopeRefuses, WithoutADrawing) {
    const Refusal& c = GetParam();
    ScratchFolder folder;
    gather({{1, "Snow", 3, -1, 500}});
    // Must follow gather, which writes the input.txt and envelope.txt that the changes replace or
    // remove.
    c.change();
    const support::Run run = support::run_in(folder.path(), kTool, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    // The folder is new and held no drawing before, so a file found here could only come from the
    // refused run.
    EXPECT_FALSE(fs::exists("envelope.svg"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgEnvelopeRefuses, ::testing::ValuesIn(kRefusals));

}  // namespace
