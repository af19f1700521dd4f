// cablenet-gen writes model files that cablenet reads as they are and solves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mechanics/law.hpp"
#include "model/model.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

// Runs the generator as a separate process in a scratch folder and judges its exit status, console
// text and model. One table of net kinds feeds two tests: the first lets cablenet solve the
// written file, the second parses the text from standard output and checks the materials. A second
// table feeds the refusals. The plain tests give their own command lines, for defaults, argument
// order and slack lengths. The executable is looked for beside cablenet, so both must be built
// into the same folder.
const std::string kGen =
    (std::filesystem::path(CABLENET_EXE).parent_path() / "cablenet-gen").string();

// A row describes two runs: arguments go to the generator, run to cablenet on the file it wrote.
// The length of bars is also the number of materials the model must have, so {false, true} expects
// two materials, the second a bar.
struct Kind {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> run;  // options of cablenet
    std::vector<bool> bars;        // per material: marked as a bar
};

// Some rows give the size with --size and others right after the kind, so both spellings are
// solved as well as parsed. The name becomes part of the test name, for which GoogleTest takes
// only letters, digits and underscores, without duplicates.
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
};

// The model file a kind writes, as cablenet reads it.
model::Model generated(const std::vector<std::string>& arguments) {
    support::ScratchFolder folder;
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    // An ASSERT cannot stand here, since it returns without a value and this function returns a
    // model. A failed run is therefore recorded and its output is still parsed.
    EXPECT_EQ(gen.status, 0) << gen.err;
    model::Model model;
    support::read_model(model, gen.out);
    return model;
}

// GoogleTest finds this overload through the namespace of Kind, and so prints the name of a
// failing case and not the bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// The instantiation below names this suite Tools/Gen, so the plain TEST(Gen, ...) cases form a
// suite of their own and take no parameter.
class Gen : public testing::TestWithParam<Kind> {};

TEST_P(Gen, WritesAModelThatCablenetSolves) {
    support::ScratchFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    // cablenet is given no file name, so the generator has to write the model as input.txt in the
    // folder where both programs run.
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    ASSERT_EQ(gen.status, 0) << gen.err;
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, GetParam().run);
    EXPECT_EQ(run.status, 0) << run.err;
    // rfind from position 0 can match only at the start, which makes this a prefix test. The
    // iteration count after "Minor = " is left open.
    EXPECT_EQ(run.out.rfind("Optimal\nMinor = ", 0), 0u) << run.out;
    // The comparison is exact: the model and the three files of the cablenet run, so a stray file
    // fails the test too.
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt output.txt status.txt");
}

// Bars push under tension only; every other element is a cable that may go slack.
TEST_P(Gen, MarksTheBarMaterials) {
    const model::Model model = generated(GetParam().arguments);
    // Has to stop the test on a mismatch, because the loop indexes bars by material number.
    // Materials count from 1 and bars from 0, so material 2 is compared with bars[1].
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
    // Two segments in a row have three nodes, which is the count expected under the :Nodes marker.
    EXPECT_EQ(gen.out.rfind("Cable of 2 segments", 0), 0u) << gen.out;
    EXPECT_NE(gen.out.find(":Nodes\n3\n"), std::string::npos);
}

// What a user types first: the size right after the kind.
TEST(Gen, TakesTheSizeAfterTheKind) {
    support::ScratchFolder folder;
    const support::Run positional = support::run_in(folder.path(), kGen, {"hypar", "4"});
    const support::Run named = support::run_in(folder.path(), kGen, {"hypar", "--size", "4"});
    EXPECT_EQ(positional.status, 0);
    // Compares the whole text, title and run parameters included, so the two spellings must give
    // the same model and not just the same size.
    EXPECT_EQ(positional.out, named.out);
    const support::Run wrong = support::run_in(folder.path(), kGen, {"hypar", "four"});
    EXPECT_EQ(wrong.status, 1);
    // The message speaks of --size though it was not typed: the word after the kind is read as the
    // value of that option and fails by the same rule.
    EXPECT_EQ(wrong.err,
              "\nraised USE_ERROR : cablenet-gen: --size: expected a whole number from 1 to "
              "2147483647, found \"four\" (try --help)\n");
}

// Every segment of a slack cable is longer unstressed than drawn, by the same fraction, and
// together they make the length asked for.
TEST(Gen, LengthensEverySegmentOfASlackCable) {
    // The cable has no rise, so it is drawn 10 m long. An unstressed length of 10.5 m then makes
    // the ratio 10.5 / 10 = 1.05 in each segment.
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
        // The unstressed length is not stored in the model: it follows from the element's state,
        // its drawn length and its cut, so the test derives it as the mechanics do.
        const double rest = mechanics::rest_length(element.state, drawn, element.cut);
        EXPECT_EQ(element.state, 1);
        EXPECT_GT(rest, drawn) << "element " << e;
        EXPECT_NEAR(rest / drawn, 1.05, 1e-12) << "element " << e;
        total += rest;
    }
    // The tolerance leaves room for the rounding of the five lengths and their sum.
    EXPECT_NEAR(total, 10.5, 1e-12);
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// The messages leave out the "raised USE_ERROR" prefix and the final newline, which the test adds.
// In the arc case 10.1 m exceeds the span but not the drawn cable: heights 0, 2.25, 3, 2.25, 0 at
// steps of 2.5 m give chords of 3.363 and 2.610 m, twice each, so 11.947 m.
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
    {"mid_on_a_wheel",
     {"wheel", "4", "--mid"},
     "--height, --guys, --mid and --wind belong to a mast"},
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
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    // A refusal shows in four places: status 1, nothing on standard output, the exact error text,
    // and an empty folder although -o named a file to write.
    EXPECT_EQ(gen.status, 1);
    EXPECT_EQ(gen.out, "");
    EXPECT_EQ(gen.err, std::string("\nraised USE_ERROR : ") + GetParam().message + "\n");
    EXPECT_EQ(folder.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(Tools, GenRefuses, testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
