// The design file reader: the file of the example, either section alone, and every way a line
// can be wrong, each ending with its error kind and a message at its line and column.
#include "reader/design.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/design.hpp"
#include "nlp/error.hpp"
#include "support/cable_example.hpp"
#include "support/model_text.hpp"

namespace {

// Materials 1 and 2 cables, 3 a bar.
const std::string kModel =
    ":Run parameters\n0.9 20 1.0E-6 1 500 5\n:Nodes\n2\nNo. X Y Z\n1 0 0 0\n2 1 0 0\n"
    ":Materials\n3\nNo. E A W\n1 1.6E8 1.5E-4 0.012\n2 1.6E8 1.5E-4 0.012\n"
    "3 2.1E8 0.008262 0.65 bar  CHS 273x10\n:Elements\n1\nNo. End1 End2 Material\n1 1 2 1\n"
    ":States\n0\n:Supports\n0\n:Loads\n0\n";

// The materials match their kinds in kModel: 1 and 2 are cables, 3 is marked bar. A line in the
// section of the other kind is an error, so the two texts have to be changed together.
const std::string kExample =
    "Design data of the roof\n"                                                               // 1
    ":Cables\n"                                                                               // 2
    "2\n"                                                                                     // 3
    "Material  Breaking_load  Partial_factor  Manufacturing_force  End_allowance\n"           // 4
    "1  280.0  1.65  10.0  0.000\n"                                                           // 5
    "2  1410.0  1.65  50.0  0.120\n"                                                          // 6
    ":Bars\n"                                                                                 // 7
    "1\n"                                                                                     // 8
    "Material  Yield_strength  Second_moment  Length_factor  Imperfection  Partial_factor\n"  // 9
    "3  355000.0  6.65E-5  1.0  0.21  1.0\n";                                                 // 10

// Goes through the model reader instead of filling the fields by hand, so the bar mark of material
// 3 comes from its line in kModel, as it would from a real model file.
model::Model model_of() {
    model::Model model;
    support::read_model(model, kModel);
    return model;
}

// Errors are not caught here: they pass to the test as NLP::Error. The name "design.txt" serves
// the messages, since the text comes from memory; the memory file has to live until the reader has
// finished with what get() hands it.
model::Design read(const std::string& text) {
    const model::Model model = model_of();
    model::Design design;
    const support::MemoryFile file(text);
    reader::design(design, model, file.get(), "design.txt");
    return design;
}

TEST(Design, ReadsTheExample) {
    const model::Design d = read(kExample);
    ASSERT_TRUE(d.given);
    // materials is called with the material's number as the file writes it, counted from 1.
    EXPECT_EQ(d.materials(1).as, model::Designed::cable);
    EXPECT_EQ(d.materials(1).breaking_load, 280.0);
    EXPECT_EQ(d.materials(2).manufacturing_force, 50.0);
    EXPECT_EQ(d.materials(2).end_allowance, 0.120);
    EXPECT_EQ(d.materials(2).partial_factor, 1.65);
    EXPECT_EQ(d.materials(3).as, model::Designed::bar);
    EXPECT_EQ(d.materials(3).yield_strength, 355000.0);
    EXPECT_EQ(d.materials(3).second_moment, 6.65E-5);
    EXPECT_EQ(d.materials(3).length_factor, 1.0);
    EXPECT_EQ(d.materials(3).imperfection, 0.21);
    EXPECT_EQ(d.materials(3).partial_factor, 1.0);
}

TEST(Design, ReadsTheExampleWithWindowsLineEnds) {
    const model::Design d = read(support::with_crlf(kExample));
    EXPECT_EQ(d.materials(2).end_allowance, 0.120);
    EXPECT_EQ(d.materials(3).partial_factor, 1.0);
    EXPECT_EQ(d.materials(3).line, 10);
}

TEST(Design, EitherSectionMayStandAlone) {
    const model::Design bars = read(":Bars\n1\nMaterial ...\n3 355000 6.65E-5 1 0.21 1\n");
    // A material without a line stays none, so leaving out a section is no error and gives its
    // materials no default values.
    EXPECT_EQ(bars.materials(1).as, model::Designed::none);
    EXPECT_EQ(bars.materials(3).as, model::Designed::bar);
    const model::Design cables = read(":Cables\n1\nMaterial ...\n2 1410 1.65 50 0.12\n");
    EXPECT_EQ(cables.materials(2).as, model::Designed::cable);
    EXPECT_EQ(cables.materials(3).as, model::Designed::none);
}

struct Wrong {
    const char* name;
    std::string text;
    std::string failure;  // how the message begins
};

void PrintTo(const Wrong& c, std::ostream* os) { *os << c.name; }

const std::vector<Wrong> kWrong = {
    {"MaterialOutside", ":Cables\n1\nMaterial\n4 280 1.65 10 0\n",
     "CONSTRAINT_ERROR : design.txt:4:1: material 4 outside 1..3"},
    {"CableLineOfABar", ":Cables\n1\nMaterial\n3 280 1.65 10 0\n",
     "DATA_ERROR : design.txt:4:1: material 3 is marked bar in input.txt"},
    {"BarLineOfACable", ":Bars\n1\nMaterial\n1 355000 6.65E-5 1 0.21 1\n",
     "DATA_ERROR : design.txt:4:1: material 1 is a cable in input.txt"},
    {"BreakingLoadZero", ":Cables\n1\nMaterial\n1 0 1.65 10 0\n",
     "DATA_ERROR : design.txt:4:3: the breaking load of material 1 is 0: it must be above 0"},
    {"BreakingLoadBeyondTheDoubles", ":Cables\n1\nMaterial\n1 1E999 1.65 10 0\n",
     "DATA_ERROR : design.txt:4:3: expected a real (the breaking load of material 1), found "
     "\"1E999\" (beyond the range of a double)"},
    {"NegativeAllowance", ":Cables\n1\nMaterial\n1 280 1.65 10 -0.1\n",
     "DATA_ERROR : design.txt:4:15: the end allowance of material 1 is -0.1: it must not be "
     "below 0"},
    {"NegativeImperfection", ":Bars\n1\nMaterial\n3 355000 6.65E-5 1 -0.21 1\n",
     "DATA_ERROR : design.txt:4:20: the imperfection factor of material 3 is -0.21"},
    {"Malformed", ":Bars\n1\nMaterial\n3 355000 6.65E-5x 1 0.21 1\n",
     "DATA_ERROR : design.txt:4:10: "},
    {"EndsWithinALine", ":Cables\n1\nMaterial\n1 280 1.65\n", "END_ERROR : design.txt:"},
    {"CountTooLarge", ":Cables\n3\nMaterial\n1 280 1.65 10 0\n:Bars\n0\n",
     "DATA_ERROR : design.txt:5:"},
    {"UnknownMarker", ":Ropes\n1\nMaterial\n1 280 1.65 10 0\n",
     "DATA_ERROR : design.txt:1:1: expected the marker \":Cables\" or \":Bars\""},
};

class DesignWrong : public testing::TestWithParam<Wrong> {};

TEST_P(DesignWrong, EndsAtItsPlace) {
    // Stays empty when nothing is thrown. No expected beginning is empty, so a wrong file that is
    // read without an error fails the comparison below.
    std::string failure;
    try {
        read(GetParam().text);
    } catch (const NLP::Error& error) {
        failure = std::string(error.name()) + " : " + error.what();
    }
    // Only the beginning is compared, so a row can stop at the place, as Malformed does, and leave
    // the wording open; the whole message is printed on failure.
    EXPECT_TRUE(failure.starts_with(GetParam().failure)) << failure;
}

INSTANTIATE_TEST_SUITE_P(Design, DesignWrong, testing::ValuesIn(kWrong),
                         [](const testing::TestParamInfo<Wrong>& c) { return c.param.name; });

}  // namespace
