// cablenet-gen writes model files that cablenet reads as they are and solves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "mechanics/law.hpp"
#include "model/model.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

// The tools are looked up in the folder of the cablenet executable, so cablenet-gen,
// cablenet-check and cablenet-form must lie beside it for these tests to start them.
std::string program(const char* name) {
    return (std::filesystem::path(CABLENET_EXE).parent_path() / name).string();
}

const std::string kGen = program("cablenet-gen");
const std::string kCheck = program("cablenet-check");
const std::string kForm = program("cablenet-form");

// One model to generate and solve. The bars also fix how many materials the model must have,
// because their count is compared with the model's own before any mark is.
struct Kind {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> run;  // options of cablenet
    std::vector<bool> bars;        // per material: marked as a bar
};

// The sizes come both as --size and as a bare number after the kind, so both spellings are run
// through cablenet. The names end up in the test names, where googletest accepts only letters,
// digits and underscores and no name twice. A held roof has two materials instead of four: with
// the heads held there are neither guys nor masts.
const Kind kKinds[] = {
    {"hypar", {"hypar", "--size", "8"}, {}, {false}},
    {"flat", {"flat", "--size", "7", "--point", "5"}, {}, {false}},
    {"radial", {"radial", "--size", "12", "--rings", "3"}, {}, {false}},
    {"cable", {"cable", "--size", "6", "--rise", "1.5"}, {}, {false}},
    {"sail", {"sail", "--size", "2"}, {}, {false}},
    {"slack_cable", {"cable", "8", "--span", "20", "--slack"}, {"--tension-only"}, {false}},
    {"slack_arc", {"cable", "8", "--span", "20", "--slack", "--rise", "1"}, {}, {false}},
    {"sail_uplift", {"sail", "3", "--uplift", "1"}, {"--tension-only"}, {false}},
    {"mast", {"mast", "4", "--wind", "20"}, {"--tension-only"}, {false, true}},
    {"mast_four_guys", {"mast", "4", "--guys", "4", "--mid"}, {}, {false, true}},
    {"wheel", {"wheel", "6", "--rings", "2"}, {"--tension-only"}, {false, true}},
    {"roof", {"roof", "4"}, {}, {false, false, false, true}},
    {"roof_held", {"roof", "4", "--held"}, {}, {false, false}},
};

// The model file a kind writes, as cablenet reads it.
model::Model generated(const std::vector<std::string>& arguments) {
    // Without -o the model comes on standard output, so the folder is only a place to run in and
    // may go when the function returns.
    support::ScratchFolder folder;
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    // An ASSERT returns without a value and cannot stand in a function that returns a model. After
    // a failed run the failure is recorded and the reading still goes on with whatever was
    // printed.
    EXPECT_EQ(gen.status, 0) << gen.err;
    model::Model model;
    support::read_model(model, gen.out);
    return model;
}

// googletest finds this by the namespace of Kind and prints the name in its messages; without it
// the parameter would be shown as raw bytes.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// The tests written with TEST under the same name do not use this fixture, and they run as Gen
// while the parameterized ones run as Tools/Gen. Both macros build their class names from the
// suite and test name, so no TEST here may share its name with a TEST_P.
class Gen : public testing::TestWithParam<Kind> {};

TEST_P(Gen, WritesAModelThatCablenetSolves) {
    support::ScratchFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    // cablenet is given no file name below, only options, so the model has to be in the folder it
    // runs in under this name.
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    ASSERT_EQ(gen.status, 0) << gen.err;
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, GetParam().run);
    EXPECT_EQ(run.status, 0) << run.err;
    // rfind from position 0 can match only at the start, so this tests how the output begins and
    // leaves the figures after it open.
    EXPECT_EQ(run.out.rfind("Optimal\nMinor = ", 0), 0u) << run.out;
    // The listing is compared whole: a missing output file fails the test, and so does an extra
    // one.
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt output.txt status.txt");
}

// Bars push under tension only; every other element is a cable that may go slack.
TEST_P(Gen, MarksTheBarMaterials) {
    const model::Model model = generated(GetParam().arguments);
    // This must stop the test on a mismatch, since the loop below indexes the expected marks by
    // material number. Materials count from 1 and the marks from 0, so material 4 of the roof is
    // compared with bars[3].
    ASSERT_EQ(model.materials.length(), static_cast<int>(GetParam().bars.size()));
    for (int m = 1; m <= model.materials.length(); ++m)
        EXPECT_EQ(model.materials(m).bar, GetParam().bars[static_cast<std::size_t>(m - 1)])
            << "material " << m;
}

INSTANTIATE_TEST_SUITE_P(Tools, Gen, testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Gen, WritesToStandardOutputByDefault) {
    support::ScratchFolder folder;
    const support::Run gen = support::run_in(folder.path(), kGen, {"cable", "--size", "2"});
    EXPECT_EQ(gen.status, 0);
    EXPECT_EQ(gen.out.rfind("Cable of 2 segments", 0), 0u) << gen.out;
    // Two segments in a row need three nodes.
    EXPECT_NE(gen.out.find(":Nodes\n3\n"), std::string::npos);
}

// What a user types first: the size right after the kind.
TEST(Gen, TakesTheSizeAfterTheKind) {
    support::ScratchFolder folder;
    const support::Run positional = support::run_in(folder.path(), kGen, {"hypar", "4"});
    const support::Run named = support::run_in(folder.path(), kGen, {"hypar", "--size", "4"});
    EXPECT_EQ(positional.status, 0);
    // The outputs must agree to the last character, title included, so the bare size may leave no
    // trace of how it was given.
    EXPECT_EQ(positional.out, named.out);
    // A bare word is refused in the name of --size, though the user never typed that option: both
    // spellings share one message. The upper limit in it is the largest 32-bit signed integer.
    const support::Run wrong = support::run_in(folder.path(), kGen, {"hypar", "four"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err,
              "\nraised USE_ERROR : cablenet-gen: --size: expected a whole number from 1 to "
              "2147483647, found \"four\" (try --help)\n");
}

// Every segment of a slack cable is longer unstressed than drawn, by the same fraction, and
// together they make the length asked for.
TEST(Gen, LengthensEverySegmentOfASlackCable) {
    // The length asked for is 10.5 over a span of 10, so each segment must be 10.5 / 10 = 1.05
    // times as long unstressed as drawn, however the nodes divide the span.
    const model::Model model =
        generated({"cable", "5", "--span", "10", "--slack", "--length", "10.5"});
    ASSERT_EQ(model.element_count, 5);
    double total = 0.0;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        const double drawn = mechanics::chord(model.coord_x(b) - model.coord_x(a),
                                              model.coord_y(b) - model.coord_y(a),
                                              model.coord_z(b) - model.coord_z(a));
        // The file does not give the unstressed length directly; it is worked out from the
        // element's state, its drawn length and its cut.
        const double rest = mechanics::rest_length(element.state, drawn, element.cut);
        EXPECT_EQ(element.state, 1);
        EXPECT_GT(rest, drawn) << "element " << e;
        EXPECT_NEAR(rest / drawn, 1.05, 1e-12) << "element " << e;
        total += rest;
    }
    EXPECT_NEAR(total, 10.5, 1e-12);
}

// The distance between the end nodes as the model has them now. The callers divide by it, so the
// two ends must not coincide.
double length(const model::Model& model, int e) {
    const int a = model.elements(e).end_nodes(1);
    const int b = model.elements(e).end_nodes(2);
    return mechanics::chord(model.coord_x(b) - model.coord_x(a),
                            model.coord_y(b) - model.coord_y(a),
                            model.coord_z(b) - model.coord_z(a));
}

// The force of an element in the geometry of the model as read, and the pull on a node of the
// elements of the materials there, less half their weight.
double force(const model::Model& model, int e) {
    // Tension is positive and the push of a mast negative. In state 2 the cut is a stress, so a
    // stress of 1.0E5 on an area of 1.0E-4 gives a force of 10. State 0 carries nothing. In any
    // other state the cut gives a strain at the present length, which the modulus and area turn
    // into a force.
    const model::Element& element = model.elements(e);
    const model::Material& material = model.materials(element.material);
    if (element.state == 2) return element.cut * material.area;
    if (element.state == 0) return 0.0;
    return mechanics::cut_strain(length(model, e), element.cut) * material.modulus * material.area;
}

// The default materials 1 and 2 are the net and edge cables of a roof; 3 and 4 are its guys and
// masts. Asking for one pair or the other separates the two sides that meet at a mast head.
std::vector<double> pull_on(const model::Model& model, int node,
                            const std::vector<int>& materials = {1, 2}) {
    std::vector<double> pull(3, 0.0);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.end_nodes(1) != node && element.end_nodes(2) != node) continue;
        if (std::find(materials.begin(), materials.end(), element.material) == materials.end())
            continue;
        // The direction is taken from the node towards the far end, whichever way round the
        // element was drawn. A positive force then pulls the node along the element and a negative
        // one pushes it away, with no case for bars.
        const int other =
            element.end_nodes(1) == node ? element.end_nodes(2) : element.end_nodes(1);
        const double along[] = {model.coord_x(other) - model.coord_x(node),
                                model.coord_y(other) - model.coord_y(node),
                                model.coord_z(other) - model.coord_z(node)};
        const double l = length(model, e);
        for (std::size_t k = 0; k < 3; ++k) pull[k] += force(model, e) * along[k] / l;
        // Weight acts in Z alone, and it is taken off for slack elements too, whose force is zero.
        pull[2] -= mechanics::weight_share(l, model.materials(element.material).weight);
    }
    return pull;
}

// The usual masted roof of 5 nodes a side, 47 nodes as the engineer draws it: the net of 41
// nodes (2 x 5 x 5 - 2 x 5 + 1), its 64 diagonal cables (the square of 8 grid steps) and 16 edge
// cables, then per mast its foot, two anchors, the mast and two guys.
TEST(Gen, DrawsAFourPointRoofOnTwoGuyedMasts) {
    support::ScratchFolder folder;
    ASSERT_EQ(support::run_in(folder.path(), kGen, {"roof", "5", "-o", "input.txt"}).status, 0);
    const support::Run check = support::run_in(folder.path(), kCheck, {});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    model::Model model;
    support::read_model(model, support::contents("input.txt"));
    // Three more nodes per mast make 41 + 2 x 3 = 47, and three more elements per mast make 64 +
    // 16 + 2 x 3 = 86. These counts are asserted because the node and element numbers used below
    // rest on them.
    ASSERT_EQ(model.node_count, 47);
    ASSERT_EQ(model.element_count, 86);
    ASSERT_EQ(model.materials.length(), 4);
    EXPECT_FALSE(model.materials(3).bar);
    EXPECT_TRUE(model.materials(4).bar);
    // Held in X, Y and Z: the low corners (nodes 5 and 37), the mast feet and the anchors
    // (42 to 47). The heads (nodes 1 and 41) are free.
    for (int node = 1; node <= model.node_count; ++node) {
        const bool held = node == 5 || node == 37 || node >= 42;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(model.supported(node, k), held) << "node " << node << " direction " << k;
    }
    EXPECT_EQ(model.coord_z(1), 8.0);
    EXPECT_EQ(model.coord_z(41), 8.0);
    EXPECT_EQ(model.coord_z(5), 2.0);
    // The net cables at the density 2 as drawn; the edges, masts and guys in state 2.
    for (int e = 1; e <= 64; ++e) {
        // In state 1 the force comes from the strain at the drawn length, so the density, force
        // over length, checks that the cut was chosen to match the drawing.
        ASSERT_EQ(model.elements(e).state, 1);
        EXPECT_NEAR(force(model, e) / length(model, e), 2.0, 1e-9) << "element " << e;
    }
    for (int e = 65; e <= 86; ++e) ASSERT_EQ(model.elements(e).state, 2) << "element " << e;
    for (int e = 65; e <= 80; ++e) EXPECT_DOUBLE_EQ(force(model, e), 50.0) << "element " << e;
    // Element 81 is the first mast, drawn from its foot to the head at node 1, and 82 is one of
    // its guys. The mast must push and the guy must pull.
    EXPECT_EQ(model.elements(81).end_nodes(2), 1);
    EXPECT_LT(force(model, 81), 0.0);
    EXPECT_GT(force(model, 82), 0.0);
    // Leaning outward by 10 degrees: the foot 8 tan(10) inside the head along the diagonal.
    const int foot = model.elements(81).end_nodes(1);
    // 8 tan(10) is about 1.411. The distance is measured from X = Y = 0, so it holds only while
    // the head at node 1 stands there in plan.
    EXPECT_NEAR(std::hypot(model.coord_x(foot), model.coord_y(foot)),
                8.0 * std::tan(10.0 * 3.14159265358979323846 / 180.0), 1e-12);
}

// Forces given for the masts and guys replace those that balance the heads as drawn.
TEST(Gen, GivesTheMastsAndGuysTheForcesAskedFor) {
    const model::Model model =
        generated({"roof", "3", "--mast-force", "120", "--guy-force", "45", "--bar-area", "0.005"});
    // With 3 nodes a side the net has 16 cables and the edges 8, so the masts' elements start at
    // 25. Each mast is followed by its two guys: 25 with 26 and 27, then 28 with 29 and 30.
    ASSERT_EQ(model.element_count, 16 + 8 + 6);
    for (const int mast : {25, 28}) {
        EXPECT_TRUE(model.materials(model.elements(mast).material).bar);
        // On the bar area of 0.005 a force of -120 is a stress of -24000, and multiplying back may
        // round, hence a comparison within a few units in the last place.
        EXPECT_DOUBLE_EQ(force(model, mast), -120.0) << "element " << mast;
    }
    for (const int guy : {26, 27, 29, 30})
        EXPECT_DOUBLE_EQ(force(model, guy), 45.0) << "element " << guy;
}

// The mast and its guys push and pull a head as hard as the net does when the head is held
// instead: the form of the held roof found by cablenet-form, its pull on the corner against that
// of mast and guys as drawn, within the estimate of the edge's curve (a tenth).
TEST(Gen, BalancesTheMastHeadsAgainstTheNetTheyHold) {
    support::ScratchFolder folder;
    ASSERT_EQ(
        support::run_in(folder.path(), kGen, {"roof", "5", "--held", "-o", "input.txt"}).status, 0);
    model::Model held;
    support::read_model(held, support::contents("input.txt"));
    // The held roof is the bare net: 41 nodes and 64 + 16 = 80 elements, with node 1 supported
    // where the mast head would be.
    EXPECT_EQ(held.node_count, 41);
    EXPECT_EQ(held.element_count, 80);
    EXPECT_TRUE(held.supported(1, 3));
    const support::Run form = support::run_in(folder.path(), kForm, {"--forces", "--self-weight"});
    ASSERT_EQ(form.status, 0) << form.err;
    model::Model formed;
    support::read_model(formed, support::contents("formed.txt"));
    // The pull is taken from the found form, not from the drawing, because only there is the net
    // in balance and its pull on the corner the real one.
    const std::vector<double> net = pull_on(formed, 1);

    // This overwrites the held roof's input.txt, which is no longer needed: the form was found
    // from it and its pull is already computed.
    ASSERT_EQ(support::run_in(folder.path(), kGen, {"roof", "5", "-o", "input.txt"}).status, 0);
    model::Model masted;
    support::read_model(masted, support::contents("input.txt"));
    const std::vector<double> mast = pull_on(masted, 1, {3, 4});
    const double size = std::hypot(net[0], net[1], net[2]);
    // Both are forces on the same node, so in balance they cancel and one is the negative of the
    // other. The tolerance is a tenth of the whole pull, not of each component, so a component
    // near zero is not held to an impossibly tight limit.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(mast[k], -net[k], 0.1 * size) << "direction " << k + 1;
}

// A set of options to be refused. The message is all that follows the USE_ERROR prefix, so a value
// refused by itself carries the program's name and the hint at --help, while options that do not
// fit together carry neither.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// The arc of span 10 and rise 3 is measured along its four straight segments: nodes at heights 0,
// 2.25, 3, 2.25 and 0 give 2 x (3.363 + 2.610) = 11.947. A length of 10.1 is more than the span
// and still too short.
const Refusal kRefusals[] = {
    {"short_slack_cable",
     {"cable", "4", "--span", "10", "--slack", "--length", "9"},
     "--length (9 m) must exceed the drawn length of the cable (10 m)"},
    {"slack_cable_shorter_than_its_arc",
     {"cable", "4", "--span", "10", "--slack", "--rise", "3", "--length", "10.1"},
     "--length (10.1 m) must exceed the drawn length of the cable (11.947 m)"},
    {"length_without_slack",
     {"cable", "4", "--length", "40"},
     "--length belongs to a cable with --slack"},
    {"slack_hypar", {"hypar", "4", "--slack"}, "--slack belongs to a cable"},
    {"one_segment", {"cable", "1", "--slack"}, "--size must be at least 2 segments for a cable"},
    {"zero_span",
     {"cable", "4", "--span", "0"},
     "cablenet-gen: --span: expected a number above 0, found \"0\" (try --help)"},
    {"negative_uplift",
     {"sail", "2", "--uplift", "-1"},
     "cablenet-gen: --uplift: expected a number of 0 or more, found \"-1\" (try --help)"},
    {"uplift_on_a_hypar", {"hypar", "4", "--uplift", "1"}, "--uplift belongs to a sail"},
    {"mast_of_one_panel", {"mast", "1"}, "--size must be at least 2 panels for a mast"},
    {"five_guys",
     {"mast", "4", "--guys", "5"},
     "cablenet-gen: --guys: expected a whole number from 3 to 4, found \"5\" (try --help)"},
    {"flat_mast",
     {"mast", "4", "--height", "0"},
     "cablenet-gen: --height: expected a number above 0, found \"0\" (try --help)"},
    {"anchors_inside_the_mast", {"mast", "4", "--span", "1"}, "--span must be wider than the mast"},
    {"mid_on_a_wheel", {"wheel", "4", "--mid"}, "--guys, --mid and --wind belong to a mast"},
    {"height_on_a_sail", {"sail", "4", "--height", "5"}, "--height belongs to a mast or a roof"},
    {"lean_on_a_hypar",
     {"hypar", "4", "--lean", "5"},
     "--lean, --density, --edge, --mast-force, --guy-force and --held belong to a roof"},
    {"roof_of_one_node_a_side",
     {"roof", "1"},
     "--size must be at least 2 nodes per side for a roof"},
    {"roof_below_the_ground",
     {"roof", "5", "--height", "5", "--rise", "6"},
     "--rise must not exceed --height: the low corners stand on the ground or above"},
    {"masts_lying_down", {"roof", "5", "--lean", "60"}, "--lean must lie from 0 up to 60 degrees"},
    {"masts_leaning_past_their_guys",
     {"roof", "5", "--height", "30", "--rise", "30", "--lean", "59", "--span", "5"},
     "the guys cannot hold the mast heads with these options: choose a smaller --lean or a larger "
     "--height"},
    {"wheel_of_two_spokes", {"wheel", "2"}, "--size must be at least 3 spokes for a wheel"},
    {"hub_wider_than_the_wheel",
     {"wheel", "6", "--inner", "30"},
     "--inner must lie between 0 and --span"},
    {"wheel_without_posts",
     {"wheel", "6", "--rise", "0"},
     "--rise (the post height of a wheel) must be above 0"},
    {"no_bar_area",
     {"wheel", "6", "--bar-area", "0"},
     "cablenet-gen: --bar-area: expected a number above 0, found \"0\" (try --help)"},
    {"no_iterations",
     {"hypar", "4", "--iterations", "0"},
     "cablenet-gen: --iterations: expected a whole number from 1 to 2147483647, found \"0\" (try "
     "--help)"},
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

class GenRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(GenRefuses, OptionsThatMakeNoNet) {
    support::ScratchFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    // A file is asked for so that the empty listing at the end means something: a refusal must
    // leave no input.txt behind, not even an empty one.
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    EXPECT_EQ(gen.status, 1);
    EXPECT_EQ(gen.out, "");
    // The error text is compared whole, with its leading line break and the one at its end, so a
    // second message or a warning beside it would fail the test.
    EXPECT_EQ(gen.err, std::string("\nraised USE_ERROR : ") + GetParam().message + "\n");
    EXPECT_EQ(folder.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(Tools, GenRefuses, testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
