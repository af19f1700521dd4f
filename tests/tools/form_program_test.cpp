// cablenet-form as the engineer meets it: the drawn four-point sail of examples/ and a wheel
// roof with a compression ring form-found, the found forms analysed by cablenet, and the models
// it refuses, with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "mechanics/objective.hpp"
#include "mechanics/start.hpp"
#include "nlp/norm.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "support/guyed.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"
#include "support/wheel.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::ScratchFolder;

const std::string kForm = (fs::path(CABLENET_EXE).parent_path() / "cablenet-form").string();

void copy_sail(const ScratchFolder& folder) {
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "examples" / "sail" / "input.txt",
                  folder.path() / "input.txt");
}

// The lines of text that begin with start.
bool has_line(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos;
}

TEST(FormProgram, FindsTheSailAndWritesItsModel) {
    ScratchFolder folder;
    copy_sail(folder);
    const std::string drawn = contents("input.txt");
    const support::Run run = support::run_in(folder.path(), kForm, {"--forces", "--self-weight"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(has_line(run.out, "Form found\n"));
    EXPECT_TRUE(has_line(run.out, "Nodes moved    =    45 of 49, the most"));
    EXPECT_TRUE(has_line(run.out, "Rounds         = "));
    EXPECT_TRUE(has_line(run.out, "Force mismatch = "));
    EXPECT_TRUE(has_line(run.out, "Written formed.txt\n"));
    EXPECT_EQ(folder.listing(), "formed.txt input.txt");
    EXPECT_EQ(contents("input.txt"), drawn);
    EXPECT_EQ(contents("formed.txt").rfind("Form-found by cablenet-form: Four-point sail", 0), 0u);
}

// The found form under its own loads and weight: every free node in balance to rounding, as
// the program's own energy measures it; cablenet --newton ends at once, and with a load added
// cablenet analyses the found form.
TEST(FormProgram, TheFoundFormStartsInEquilibriumAndCarriesAddedLoads) {
    ScratchFolder folder;
    copy_sail(folder);
    ASSERT_EQ(support::run_in(folder.path(), kForm, {"--forces", "--self-weight"}).status, 0);
    fs::rename("input.txt", "drawn.txt");
    fs::rename("formed.txt", "input.txt");

    model::Model model;
    reader::input(model);
    for (int e = 1; e <= model.element_count; ++e) ASSERT_EQ(model.elements(e).state, 1);
    mechanics::start(model);
    mechanics::objective(model, model.variable_count, model.variables, model.gradient);
    // Forces of 3.5 to 40 kN: out of balance by no more than a few units of their last digit.
    EXPECT_LT(NLP::norm(model.variable_count, model.gradient), 1e-12);

    const support::Run newton = support::run_in(folder.path(), CABLENET_EXE, {"--newton"});
    EXPECT_EQ(newton.status, 0) << newton.err;
    EXPECT_EQ(newton.out.rfind("Optimal\nMinor =     0\n", 0), 0u) << newton.out;

    std::string text = contents("input.txt");
    const std::string none = ":Loads\r\n0\r\n";
    ASSERT_NE(text.find(none), std::string::npos);
    text.replace(text.find(none), none.size(),
                 ":Loads\r\n3\r\nNode Direction Force\r\n25 3 -2\r\n24 3 -1\r\n26 3 -1\r\n");
    support::write_file("input.txt", text);
    const support::Run loaded = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out.rfind("Optimal\n", 0), 0u) << loaded.out;
}

// The wheel roof's outer ring pushes: its bars are named on the console, written lengthened
// (a negative cut) into formed.txt, and the found form starts in equilibrium for cablenet, in
// the standard run and in a tension-only one (where bars do not go slack).
TEST(FormProgram, FindsAWheelRoofWhoseRingPushes) {
    ScratchFolder folder;
    support::Wheel wheel;
    wheel.hub_load = -2.0;
    support::write_file("input.txt", support::wheel(wheel));
    const support::Run run = support::run_in(folder.path(), kForm, {});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has_line(run.out,
                         "Compression    = -1.30656296E+01 to -1.30656296E+01 in 8 bars: "
                         "elements 1-8\n"))
        << run.out;
    fs::rename("formed.txt", "input.txt");

    model::Model model;
    reader::input(model);
    for (int e = 1; e <= wheel.n; ++e) {
        EXPECT_TRUE(model.materials(model.elements(e).material).bar);
        EXPECT_EQ(model.elements(e).state, 1);
        EXPECT_LT(model.elements(e).cut, 0.0);
    }
    mechanics::start(model);
    mechanics::objective(model, model.variable_count, model.variables, model.gradient);
    EXPECT_LT(NLP::norm(model.variable_count, model.gradient), 1e-12);

    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--newton"}, {"--newton", "--tension-only"}}) {
        const support::Run analysis = support::run_in(folder.path(), CABLENET_EXE, options);
        EXPECT_EQ(analysis.status, 0) << analysis.err;
        EXPECT_EQ(analysis.out.rfind("Optimal\nMinor =     0\n", 0), 0u) << analysis.out;
    }
}

// A mast held by three guys, its material not marked bar, at a negative prescribed stress: the
// refusal names its material's line and the word that lets it push, and with the word added
// the form is found.
const char* const kGuyedMast =
    "A mast held by three guys\n:Run parameters\n0.9 20 1.0E-6 1 500 5\n:Nodes\n5\nNo. X Y Z\n"
    "1 0 0 0\n2 0 0 10\n3 10 0 0\n4 -5 8.660254 0\n5 -5 -8.660254 0\n:Materials\n2\n"
    "No. E A W\n1 1.6E8 1.0E-4 0\n2 2.1E8 1.0E-2 0 the mast\n:Elements\n4\nNo. 1 2 M\n"
    "1 2 3 1\n2 2 4 1\n3 2 5 1\n4 1 2 2\n:States\n4\nNo. State Stress\n1 2 1.0E5\n2 2 1.0E5\n"
    "3 2 1.0E5\n4 2 -2121.32\n:Supports\n12\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n"
    "3 2 0\n3 3 0\n4 1 0\n4 2 0\n4 3 0\n5 1 0\n5 2 0\n5 3 0\n:Loads\n0\n";

TEST(FormProgram, AMastNotMarkedBarIsToldTheWordThatLetsItPush) {
    ScratchFolder folder;
    support::write_file("input.txt", kGuyedMast);
    const support::Run run = support::run_in(folder.path(), kForm, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "\nraised DATA_ERROR : input.txt:30: element 4 pushes with 21.2132 as drawn, but "
              "its material 2 is a cable's, which only pulls: a member meant to push (a mast, a "
              "strut) needs the word bar on its material's line, after the weight "
              "(input.txt:16); a cable pulls in state 1 with a positive cut shorter than the "
              "element, or in state 2 with a positive stress\n");
    EXPECT_EQ(folder.listing(), "input.txt");

    std::string marked = kGuyedMast;
    marked.replace(marked.find("0 the mast"), 10, "0 bar, the mast");
    support::write_file("input.txt", marked);
    const support::Run found = support::run_in(folder.path(), kForm, {});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_TRUE(has_line(found.out, "Form found\n")) << found.out;
}

// The guyed hypar as an engineer draws it: the net flat, the heads raised on their masts, the
// masts and guys given their forces, the edges theirs, the net its densities, with the weight.
// One command finds the form, every prescribed force met; cablenet --newton --tension-only
// finds it in equilibrium, the masts still pushing.
TEST(FormProgram, FindsAGuyedHyparFromItsFlatDrawing) {
    ScratchFolder folder;
    support::Guyed guyed;
    guyed.mast = -121.2;
    guyed.guys[0] = 63.3;
    guyed.guys[1] = 63.3;
    guyed.weighs = true;
    support::write_file("input.txt", support::guyed(guyed));
    const support::Run run = support::run_in(folder.path(), kForm, {"--forces", "--self-weight"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has_line(run.out, "Compression    = ")) << run.out;
    const std::string mismatch = "Force mismatch = ";
    const std::size_t at = run.out.find(mismatch);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_LE(std::stod(run.out.substr(at + mismatch.size())), 1e-6) << run.out;
    fs::rename("formed.txt", "input.txt");

    const support::Run analysis =
        support::run_in(folder.path(), CABLENET_EXE, {"--newton", "--tension-only"});
    EXPECT_EQ(analysis.status, 0) << analysis.err;
    EXPECT_EQ(analysis.out.rfind("Optimal\nMinor =     0\n", 0), 0u) << analysis.out;
}

// The title of formed.txt is the model's own, by the reader's one rule: the first text before
// the first marker.
struct Titled {
    const char* name;
    const char* first_lines;  // put in place of the sail's title line
    const char* heading;      // the first line of formed.txt, which ends lines in CR LF
};

void PrintTo(const Titled& titled, std::ostream* out) { *out << titled.name; }

const Titled kTitled[] = {
    {"AsDrawn", "Four-point sail\n", "Form-found by cablenet-form: Four-point sail\r\n"},
    {"AfterABlankLine", "\n  Four-point sail \n",
     "Form-found by cablenet-form: Four-point sail\r\n"},
    {"None", "", "Form-found by cablenet-form\r\n"},
};

class FoundTitles : public ::testing::TestWithParam<Titled> {};

TEST_P(FoundTitles, HeadTheFoundModel) {
    ScratchFolder folder;
    copy_sail(folder);
    std::string text = contents("input.txt");
    text.replace(0, text.find('\n') + 1, GetParam().first_lines);
    support::write_file("input.txt", text);
    const support::Run run = support::run_in(folder.path(), kForm);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string formed = contents("formed.txt");
    EXPECT_EQ(formed.substr(0, formed.find('\n') + 1), GetParam().heading);
}

INSTANTIATE_TEST_SUITE_P(FormProgram, FoundTitles, ::testing::ValuesIn(kTitled),
                         [](const auto& test) { return std::string(test.param.name); });

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    const char* from;  // a line of the sail replaced, "" for none
    const char* to;
    const char* from2;  // a second line replaced, "" for none
    const char* to2;
    const char* error;  // the start of standard error
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const Refusal kRefusals[] = {
    {"AFileName",
     {"formed.txt"},
     "",
     "",
     "",
     "",
     "\nraised USE_ERROR : cablenet-form takes no file name: it reads input.txt in the current "
     "folder and writes formed.txt, found \"formed.txt\"\n"},
    {"TooFewRounds",
     {"--forces", "--rounds", "3"},
     "",
     "",
     "",
     "",
     "\nraised FORM_ERROR : the forces of the found form do not reach those prescribed in 3 "
     "rounds: the largest mismatch is "},
    {"AnElementPushing",
     {},
     "\n1 2 1.0E5\n",
     "\n1 2 -1.0E5\n",
     "",
     "",
     "\nraised DATA_ERROR : input.txt:151: element 1 pushes with 40 as drawn"},
    // As in cablenet: at the element's line, before any form finding.
    {"AnElementNamingNoNode",
     {},
     "\n1 1 2 2\n",
     "\n1 1 99 2\n",
     "",
     "",
     "\nraised CONSTRAINT_ERROR : input.txt:64: element 1: end node 2 is node 99 outside 1..49\n"},
    // Node 2 on the edge: its edge cables 1 and 2 and its net cable 49 made stress-free.
    {"ANodeNothingHolds",
     {},
     "\n1 2 1.0E5\n2 2 1.0E5\n",
     "\n1 0 0\n2 0 0\n",
     "\n49 1 6.248E-4\n",
     "\n49 0 0\n",
     "\nraised FORM_ERROR : input.txt:8: node 2 is free in X, Y and Z but no chain of elements "
     "with a force density above 0 joins it to a node supported in that direction"},
    // Net cables of 10 kN/m where they carry 5 kN: the rounds run away, and are not a form.
    {"AWeightNoFormCarries",
     {"--self-weight"},
     "\n1 1.6E8 1.0E-4 0.008\n",
     "\n1 1.6E8 1.0E-4 10\n",
     "",
     "",
     "\nraised FORM_ERROR : the self-weight of the found form does not settle in "},
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, WriteNothing) {
    ScratchFolder folder;
    copy_sail(folder);
    const Refusal& refusal = GetParam();
    std::string text = contents("input.txt");
    for (const auto& [from, to] :
         {std::pair{refusal.from, refusal.to}, {refusal.from2, refusal.to2}}) {
        if (*from == '\0') continue;
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), std::string(from).size(), to);
    }
    support::write_file("input.txt", text);
    const support::Run run = support::run_in(folder.path(), kForm, refusal.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(refusal.error, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.listing(), "input.txt");
}

INSTANTIATE_TEST_SUITE_P(FormProgram, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// formed.txt is written by renaming into place: through a link it would replace the drawn model,
// which is refused before any work, whichever name the link has and whichever kind it is.
struct Link {
    const char* name;
    bool symbolic;
    bool model_is_link;  // input.txt the link to formed.txt, or the other way
};

void PrintTo(const Link& c, std::ostream* os) { *os << c.name; }

class LinkedFiles : public ::testing::TestWithParam<Link> {};

TEST_P(LinkedFiles, AreRefusedBeforeAnyWork) {
    ScratchFolder folder;
    copy_sail(folder);
    const std::string drawn = contents("input.txt");
    fs::path target = folder.path() / "input.txt";
    fs::path link = folder.path() / "formed.txt";
    if (GetParam().model_is_link) {
        fs::rename(target, link);
        std::swap(target, link);
    }
    if (GetParam().symbolic)
        fs::create_symlink(target.filename(), link);
    else
        fs::create_hard_link(target, link);
    const support::Run run = support::run_in(folder.path(), kForm);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "\nraised USE_ERROR : input.txt and formed.txt are the same file (a link): "
              "cablenet-form would write the found form over the drawn model, which it never "
              "does; make input.txt a copy of the model, or remove formed.txt\n");
    EXPECT_EQ(contents("input.txt"), drawn);
    EXPECT_EQ(folder.listing(), "formed.txt input.txt");
}

const Link kLinks[] = {
    {"ModelALinkToTheForm", true, true},
    {"FormALinkToTheModel", true, false},
    {"HardLinks", false, true},
};

INSTANTIATE_TEST_SUITE_P(FormProgram, LinkedFiles, ::testing::ValuesIn(kLinks),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// A sliding cable from A (0, 0, 0) to B (8, 0, 3) over a pulley at node 3, which carries 10 kN;
// only its first stretch is prescribed 10 kN. As one force along the chain, both stretches
// carry 10 kN: they make one angle theta with the horizontal, sin theta = W / 2 T = 1/2, and
// meet at l1 = (8 / cos theta - 6) / 2 from A. The found form, analysed, carries those forces.
TEST(FormProgram, FindsASlidingCableWithOneForceAlongIt) {
    ScratchFolder folder;
    support::write_file(
        "input.txt",
        "A pulley found by its force (kN, m)\n:Run parameters\n0.9 20 1.0E-8 1 500 5\n"
        ":Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 8 0 3\n3 4 0 -3\n"
        ":Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0 sliding\n"
        ":Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n:States\n1\nNo. State Cut\n1 2 1.0E5\n"
        ":Supports\n7\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 2 0\n"
        ":Loads\n1\nNode Dir Force\n3 3 -10\n");
    const support::Run run = support::run_in(folder.path(), kForm, {"--forces"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has_line(run.out, "Element forces =  1.00000000E+01 to 1.00000000E+01 in 2 of 2"))
        << run.out;
    model::Model found;
    {
        const reader::File file(std::fopen("formed.txt", "rb"));
        ASSERT_TRUE(file);
        reader::input(found, file.get(), "formed.txt");
    }
    const double cosine = std::sqrt(3.0) / 2.0;
    const double first = (8.0 / cosine - 6.0) / 2.0;
    EXPECT_NEAR(found.coord_x(3), first * cosine, 1e-9);
    EXPECT_NEAR(found.coord_z(3), -first / 2.0, 1e-9);
    EXPECT_TRUE(found.sliding_material(1));
    fs::rename("formed.txt", "input.txt");
    const support::Run analysed = support::run_in(folder.path(), CABLENET_EXE);
    ASSERT_EQ(analysed.status, 0) << analysed.err;
    const std::string report = contents("output.txt");
    EXPECT_NE(report.find("      1      1.00000000E+01\r\n      2      1.00000000E+01\r\n"),
              std::string::npos);
}

}  // namespace
