// A model written as a model file: the file as an engineer reads it, and the reader giving back
// the same model to the last bit.
#include "results/model_file.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "loading/settlements.hpp"
#include "loading/temperatures.hpp"
#include "model/cases.hpp"
#include "model/number.hpp"
#include "reader/input.hpp"
#include "reader/sources.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

using support::crlf;

// The string is built from the buffer and what model::exact returns, so the text in the buffer
// needs no closing NUL. The buffer must have room for model::exact_room characters.
std::string exact(double x) {
    char buffer[model::exact_room];
    return std::string(buffer, model::exact(x, buffer));
}

TEST(ModelFile, RealsTakeTheFewestDigitsThatReadBackExactly) {
    EXPECT_EQ(exact(0.0), "0E+00");
    // The sign of a negative zero is kept: the bitwise comparison in same would tell -0.0 from 0.0
    // if the text lost it.
    EXPECT_EQ(exact(-0.0), "-0E+00");
    EXPECT_EQ(exact(10.0), "1E+01");
    EXPECT_EQ(exact(-0.25), "-2.5E-01");
    EXPECT_EQ(exact(0.1), "1E-01");
    EXPECT_EQ(exact(1.0 / 3.0), "3.333333333333333E-01");
    // The smallest double, about 4.94E-324, is written with one digit, since 5E-324 is nearer to
    // it than to its neighbours. With the largest double below, this covers exponents of three
    // digits.
    EXPECT_EQ(exact(-std::numeric_limits<double>::denorm_min()), "-5E-324");
    EXPECT_EQ(exact(-std::numeric_limits<double>::max()), "-1.7976931348623157E+308");
    // The next double above 1 needs all seventeen digits; with sixteen it would read back as 1.
    EXPECT_EQ(exact(1.0000000000000002), "1.0000000000000002E+00");
}

// The sections in the reader's order; counts of 0 without a header, loads of 0 left out.
TEST(ModelFile, WritesEverySectionInTheReadersForm) {
    model::Model model;
    support::read_model(model,
                        "t\n:Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n2\nNo.\n1 0 0 0\n2 10 0 -1.5\n"
                        ":Materials\n1\nNo.\n1 1.6E8 1.0E-4 0.01\n:Elements\n1\nNo.\n1 1 2 1\n"
                        ":States\n0\n:Supports\n3\nNo.\n1 1 0\n1 2 0\n1 3 -0.1\n"
                        ":Loads\n2\nNo.\n2 3 -0.5\n2 1 0\n");
    support::ScratchFolder folder;
    results::TextFile file("formed.txt");
    results::model_file(file, model, "A title");
    // The file is closed before it is read, so that the comparison sees all that was written.
    file.close();
    // The title is the one passed to the writer, not the "t" that was read. The count under :Loads
    // is that of the lines written: of the two loads read, the one of 0 is dropped and the count
    // becomes 1. The supports with a displacement of 0 stay, because a support holds its node even
    // when it prescribes no movement.
    EXPECT_EQ(support::contents("formed.txt"),
              crlf({"A title",
                    ":Run parameters  curvature factor, line search limit, tolerance factor, "
                    "force scale, iteration limit, memory size",
                    "9E-01  20  1E-03  0E+00  500  5",
                    ":Nodes",
                    "2",
                    "No.  X  Y  Z",
                    "1  0E+00  0E+00  0E+00",
                    "2  1E+01  0E+00  -1.5E+00",
                    ":Materials",
                    "1",
                    "No.  Modulus  Area  Weight",
                    "1  1.6E+08  1E-04  1E-02",
                    ":Elements",
                    "1",
                    "No.  End1  End2  Material",
                    "1  1  2  1",
                    ":States",
                    "0",
                    ":Supports",
                    "3",
                    "Node  Direction  Displacement",
                    "1  1  0E+00",
                    "1  2  0E+00",
                    "1  3  -1E-01",
                    ":Loads",
                    "1",
                    "Node  Direction  Force",
                    "2  3  -5E-01"}));
}

// Compares the bytes, not the values: 0.0 and -0.0 are equal under == but differ here, and a NaN
// matches another of the same bits.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every value of the two models the same to the last bit.
void expect_same(const model::Model& again, const model::Model& model) {
    // The title and the remarks are not compared here, so a test that cares about them checks them
    // itself. Reals go through same, integers and flags through EXPECT_EQ.
    EXPECT_TRUE(same(again.curvature_factor, model.curvature_factor));
    EXPECT_EQ(again.line_search_limit, model.line_search_limit);
    EXPECT_TRUE(same(again.tolerance_factor, model.tolerance_factor));
    EXPECT_TRUE(same(again.force_scale, model.force_scale));
    EXPECT_EQ(again.iteration_limit, model.iteration_limit);
    EXPECT_EQ(again.memory_size, model.memory_size);
    // The loops below index both models by the counts of the second one, so a differing count must
    // stop the comparison before it reads past the end of a table. ASSERT_EQ leaves this function
    // but not the test that called it, which goes on with its next line.
    ASSERT_EQ(again.node_count, model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        EXPECT_TRUE(same(again.coord_x(i), model.coord_x(i))) << "node " << i;
        EXPECT_TRUE(same(again.coord_y(i), model.coord_y(i))) << "node " << i;
        EXPECT_TRUE(same(again.coord_z(i), model.coord_z(i))) << "node " << i;
        // Each node is checked in all three directions, whether supported or loaded or not, so a
        // support or load that turned up at the wrong place would show as well as one that was
        // lost.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(again.supported(i, k), model.supported(i, k))
                << "node " << i << " direction " << k;
            EXPECT_TRUE(same(again.prescribed(i, k), model.prescribed(i, k)));
            EXPECT_TRUE(same(again.load(i, k), model.load(i, k)));
        }
    }
    ASSERT_EQ(again.materials.length(), model.materials.length());
    for (int m = 1; m <= model.materials.length(); ++m) {
        EXPECT_TRUE(same(again.materials(m).modulus, model.materials(m).modulus));
        EXPECT_TRUE(same(again.materials(m).area, model.materials(m).area));
        EXPECT_TRUE(same(again.materials(m).weight, model.materials(m).weight));
        EXPECT_EQ(again.materials(m).bar, model.materials(m).bar) << "material " << m;
    }
    ASSERT_EQ(again.element_count, model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        EXPECT_EQ(again.elements(e).state, model.elements(e).state);
        EXPECT_EQ(again.elements(e).material, model.elements(e).material);
        // The ends are compared in order: an element written from its second node to its first
        // would fail, though it joins the same nodes.
        EXPECT_EQ(again.elements(e).end_nodes(1), model.elements(e).end_nodes(1));
        EXPECT_EQ(again.elements(e).end_nodes(2), model.elements(e).end_nodes(2));
        // The cut is compared whatever the state, so an element without a line under :States must
        // come back with the same cut as well.
        EXPECT_TRUE(same(again.elements(e).cut, model.elements(e).cut)) << "element " << e;
    }
}

TEST(ModelFile, ReadsBackBitForBit) {
    // Values of many digits, tiny and huge, in every section.
    model::Model model;
    // The supports and loads are not in order of node here (node 3 comes before node 2). That does
    // not matter to the check, which looks values up by node and direction. The coordinate
    // 0.30000000000000004 is the double next to 0.3 and would be lost with fewer than seventeen
    // digits.
    support::read_model(
        model,
        "t\n:Run\n0.7 13 2.5E-4 1.25 77 9\n:Nodes\n3\nNo.\n1 0.1 -0.2 0.30000000000000004\n"
        "2 12345.678901234567 1E-300 -7.7E+200\n3 3 2 1\n:Materials\n2\nNo.\n1 1.6E8 1.0E-4 0.01\n"
        "2 2.1E11 3.3333333333333335E-5 0 bar, a strut\n:Elements\n3\nNo.\n1 1 2 1\n2 2 3 2\n3 3 1 "
        "1\n"
        ":States\n2\nNo.\n1 1 6.248E-4\n3 2 123456.7890123\n:Supports\n4\nNo.\n1 1 0\n1 2 0.5\n"
        "3 3 -1.0E-9\n2 2 0\n:Loads\n3\nNo.\n2 3 -0.123456789012345\n3 1 4E-20\n1 2 1\n");
    support::ScratchFolder folder;
    results::TextFile file("formed.txt");
    results::model_file(file, model, "A title");
    file.close();
    // reader::input is given no path and reads input.txt, so the written file takes that name
    // first.
    std::rename("formed.txt", "input.txt");
    model::Model again;
    reader::input(again);
    EXPECT_EQ(again.title, "A title");
    expect_same(again, model);
    // Makes sure that the comparison of the bar flags above covered a material where the flag is
    // set, and not just two models of cables.
    EXPECT_TRUE(model.materials(2).bar);
    // Once one material has a remark the table has an entry for each, so the first material, which
    // has none, holds an empty string.
    EXPECT_EQ(again.remarks, (std::vector<std::string>{"", "bar, a strut"}));
}

// A run's temperatures and settlements change a model as read into one that the writer writes
// and the reader reads back to the last bit: an element made state 1 by its growth, a cut and a
// prescribed displacement of many digits.
TEST(ModelFile, AModelChangedByARunsCasesReadsBackBitForBit) {
    model::Model model;
    support::read_model(model,
                        "t\n:Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n3\nNo.\n1 0 0 0\n2 10 0.3 -1.5\n"
                        "3 5 7 0.1\n:Materials\n1\nNo.\n1 1.6E8 1.0E-4 0.01\n:Elements\n2\nNo.\n"
                        "1 1 2 1\n2 2 3 1\n:States\n1\nNo.\n2 1 0.0123\n:Supports\n3\nNo.\n"
                        "1 3 -0.1\n3 1 0\n3 2 0\n:Loads\n0\n");
    model::Cases cases;
    cases.load_cases = {{"Cold and settled", 2}};
    cases.temperatures = {{1, 1, 1.2E-5, -30.0, 8}};
    // Both displacements fall on directions that the text above already supports: direction 3 of
    // node 1, prescribed as -0.1 there, and direction 2 of node 3, prescribed as 0.
    cases.displacements = {{1, 1, 3, -0.0137, 9}, {1, 3, 2, 0.003, 10}};
    const model::Run run{1, "", {{1, 1, 0.9, 20}}};
    loading::apply_temperatures(model, cases, run);
    loading::apply_settlements(model, cases, run);
    // Element 1 has no line under :States in the text, so its state comes from the cases applied.
    // Without this check the test could pass on a model that the cases had left alone.
    ASSERT_EQ(model.elements(1).state, 1);

    support::ScratchFolder folder;
    results::TextFile file("input.txt");
    results::model_file(file, model, "t");
    file.close();
    model::Model again;
    reader::input(again);
    expect_same(again, model);
}

// The material line written for a remark as the model holds it: the engineer's words kept, and
// the word bar as the material says, so that the file reads back as the model.
struct Remarked {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    bool bar;
    std::vector<std::string> remarks;  // the model's table; empty as a program makes a model
    const char* line;                  // the material line written
};

// GoogleTest finds this by the type of its argument and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Remarked& c, std::ostream* os) { *os << c.name; }

// The flag decides and the remark follows. A bar whose remark lacks the word gets "bar" and two
// blanks put before it, while a cable whose remark begins with the word loses the whole remark, as
// it would read back as a bar. An empty table and an empty remark give the same line.
const Remarked kRemarked[] = {
    {"CableAsWritten", false, {"edge cable 2x36"}, "1  1.6E+08  1E-04  1E-02  edge cable 2x36"},
    {"BarAsWritten",
     true,
     {"bar  CHS 273x10 mast"},
     "1  1.6E+08  1E-04  1E-02  bar  CHS 273x10 mast"},
    {"BarInCapitals", true, {"BAR, a strut"}, "1  1.6E+08  1E-04  1E-02  BAR, a strut"},
    {"NoRemark", false, {""}, "1  1.6E+08  1E-04  1E-02"},
    {"NoTable", false, {}, "1  1.6E+08  1E-04  1E-02"},
    {"BarWithoutTable", true, {}, "1  1.6E+08  1E-04  1E-02  bar"},
    {"BarWithoutTheWord", true, {"the mast"}, "1  1.6E+08  1E-04  1E-02  bar  the mast"},
    {"CableWhoseRemarkSaysBar", false, {"bar once"}, "1  1.6E+08  1E-04  1E-02"},
};

class ModelFileRemarks : public ::testing::TestWithParam<Remarked> {};

TEST_P(ModelFileRemarks, KeepTheEngineersWordsAndReadBack) {
    model::Model model;
    support::read_model(model,
                        "t\n:Run\n0.9 20 1.0E-3 0 500 5\n:Nodes\n2\nNo.\n1 0 0 0\n2 10 0 0\n"
                        ":Materials\n1\nNo.\n1 1.6E8 1.0E-4 0.01\n:Elements\n1\nNo.\n1 1 2 1\n"
                        ":States\n0\n:Supports\n0\n:Loads\n0\n");
    // The flag and the remark are set by hand after reading, so that they can disagree, as in
    // BarWithoutTheWord and CableWhoseRemarkSaysBar.
    model.materials(1).bar = GetParam().bar;
    model.remarks = GetParam().remarks;
    support::ScratchFolder folder;
    results::TextFile file("input.txt");
    results::model_file(file, model, "t");
    file.close();
    const std::string text = support::contents("input.txt");
    // The line ends on both sides make this a match of the whole line: in the NoRemark case,
    // anything left behind the weight would fail.
    EXPECT_NE(text.find("\r\n" + std::string(GetParam().line) + "\r\n"), std::string::npos) << text;
    model::Model again;
    reader::input(again);
    expect_same(again, model);
    // Read back, the remark is the text after the weight.
    const std::string line = GetParam().line;
    // The weight is the first "1E-02" in the line, and 5 is its length. In "1  1.6E+08  1E-04
    // 1E-02  bar" it starts at 19, so after is 24 and the remark begins at 26, behind two blanks.
    // A line that ends at 24 has no remark, and the table is then expected to be empty instead of
    // holding one empty string.
    const std::size_t after = line.find("1E-02") + 5;
    const std::vector<std::string> kept = after == line.size()
                                              ? std::vector<std::string>{}
                                              : std::vector<std::string>{line.substr(after + 2)};
    // Compared with the line written, not with the remark put into the model, as the two may
    // differ: "the mast" of a bar comes back as "bar  the mast".
    EXPECT_EQ(again.remarks, kept);
}

INSTANTIATE_TEST_SUITE_P(ModelFile, ModelFileRemarks, ::testing::ValuesIn(kRemarked),
                         [](const auto& test) { return std::string(test.param.name); });

// A drawn file's words (the lines after its title, its markers' texts, its headers, its comment
// lines) kept around a model made from it whose tables have changed: more states than drawn
// (the drawn count of 0 had no header to keep), a load of 0 left out.
const char* const kDrawn =
    "\n"
    "Mast and cable  \n"
    "  units kN and m\n"
    ":Run parameters  as usual\n"
    "0.9 20\n1.0E-3 1.0 500 5\n"
    "parameters from the office template\n"
    ":Nodes  coordinates in m\r\n"
    "2\n"
    "No.   X   Y   Z\n"
    "1 0 0 0\n"
    "2 10 0 0\n"
    "3 5 0 -1  beyond the count\n"
    ":Materials\n"
    "1\n"
    "No.  E  A  w\n"
    "1 1.6E8 1.0E-4 0.01   edge cable 2x36\n"
    ":\n"
    "1\n"
    "No. a b m\n"
    "1 1 2 1\n"
    ":States   pretension\n"
    "0\n"
    "none yet\n"
    ":Supports\n"
    "3\n"
    "Node Dir Disp\n"
    "1 1 0\n1 2 0\n1 3 0\n"
    ":Loads\n"
    "2\n"
    "Node Dir Force\n"
    "2 3 -1\n"
    "2 1 0\n"
    "the end\n"
    ":not read";

TEST(ModelFile, KeepsTheWordsOfTheDrawnFile) {
    model::Model model;
    reader::Sources sources;
    support::read_model(model, kDrawn, sources);
    // The state is set after reading, so the model now has one state where the sources recorded a
    // count of 0. The writer has to take its numbers from the model and the words from the
    // sources.
    model.elements(1).state = 1;
    model.elements(1).cut = 0.25;
    support::ScratchFolder folder;
    results::TextFile file("formed.txt");
    results::model_file(file, model, "Formed: Mast and cable", &sources);
    file.close();
    // Values are written anew and words kept: the parameters spread over two lines join into one,
    // and the three blanks before "edge cable 2x36" become two. Node 3, beyond the count of 2, is
    // not in the model and stays as a line of text with its numbers untouched. The new state comes
    // under the writer's own header and before "none yet", which follows the table.
    EXPECT_EQ(support::contents("formed.txt"), crlf({"Formed: Mast and cable",
                                                     "  units kN and m",
                                                     ":Run parameters  as usual",
                                                     "9E-01  20  1E-03  1E+00  500  5",
                                                     "parameters from the office template",
                                                     ":Nodes  coordinates in m",
                                                     "2",
                                                     "No.   X   Y   Z",
                                                     "1  0E+00  0E+00  0E+00",
                                                     "2  1E+01  0E+00  0E+00",
                                                     "3 5 0 -1  beyond the count",
                                                     ":Materials",
                                                     "1",
                                                     "No.  E  A  w",
                                                     "1  1.6E+08  1E-04  1E-02  edge cable 2x36",
                                                     ":",
                                                     "1",
                                                     "No. a b m",
                                                     "1  1  2  1",
                                                     ":States   pretension",
                                                     "1",
                                                     "No.  State  Cut",
                                                     "1  1  2.5E-01",
                                                     "none yet",
                                                     ":Supports",
                                                     "3",
                                                     "Node Dir Disp",
                                                     "1  1  0E+00",
                                                     "1  2  0E+00",
                                                     "1  3  0E+00",
                                                     ":Loads",
                                                     "1",
                                                     "Node Dir Force",
                                                     "2  3  -1E+00",
                                                     "the end",
                                                     ":not read"}));
    // Read back, the same model with the same words: written again, the same file.
    std::rename("formed.txt", "input.txt");
    model::Model again;
    reader::Sources heard;
    reader::input(again, heard);
    EXPECT_EQ(again.title, "Formed: Mast and cable");
    expect_same(again, model);
    // Needed beside expect_same, which does not look at the remarks.
    EXPECT_EQ(again.remarks, model.remarks);
    results::TextFile second("formed.txt");
    // The second writing uses the sources heard from the first file, not those of the drawn one,
    // so it shows that the written file carries all the words by itself. The first file is by now
    // named input.txt, so the new formed.txt does not overwrite it.
    results::model_file(second, again, again.title, &heard);
    second.close();
    EXPECT_EQ(support::contents("formed.txt"), support::contents("input.txt"));
}

// Behind a blank title the line after it would read as the title: the lines before the first
// marker are then left out.
TEST(ModelFile, ABlankTitleKeepsNoLinesBeforeTheFirstMarker) {
    model::Model model;
    reader::Sources sources;
    support::read_model(model, kDrawn, sources);
    support::ScratchFolder folder;
    results::TextFile file("input.txt");
    results::model_file(file, model, "", &sources);
    file.close();
    const std::string text = support::contents("input.txt");
    // What stands before the first marker is the blank title line alone; "  units kN and m" is
    // gone. Had there been no marker, find would give npos, substr the whole text, and the check
    // would fail.
    EXPECT_EQ(text.substr(0, text.find(":Run")), "\r\n");
    model::Model again;
    reader::input(again);
    // Had the units line been kept, it would be the first text before a marker and come back here
    // as the title.
    EXPECT_EQ(again.title, "");
}

}  // namespace
