// The design data weighed against the model: each value in another unit than the materials of
// input.txt told at its line of design.txt, a partial factor below 1 noted, and the materials
// left without design data named.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/design.hpp"
#include "model/design.hpp"
#include "reader/design.hpp"
#include "support/model_text.hpp"

namespace {

// Material 1 a cable of 150 mm^2, material 2 a CHS 273 x 10 bar, material 3 an unused cable, in
// kN and m; element 3 of material 4, which design.txt never names.
const std::string kModel =
    ":Run parameters\n0.9 20 1.0E-6 1 500 5\n:Nodes\n2\nNo. X Y Z\n1 0 0 0\n2 1 0 0\n"
    ":Materials\n4\nNo. E A W\n1 1.6E8 1.5E-4 0.012\n2 2.1E8 0.008262 0.65 bar\n"
    "3 1.6E8 1.5E-4 0.012\n4 1.6E8 1.5E-4 0.012\n"
    ":Elements\n3\nNo. End1 End2 Material\n1 1 2 1\n2 1 2 2\n3 1 2 4\n"
    ":States\n0\n:Supports\n0\n:Loads\n0\n";

struct Case {
    const char* name;
    const char* cable;  // the line of material 1, line 5 of design.txt
    const char* bar;    // the line of material 2, line 9
    std::vector<std::string> findings;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case> kCases = {
    {"Fitting", "1 280 1.65 10 0", "2 355000 6.65E-5 1 0.21 1", {}},
    // 280 kN given as 280000 N: a thousand times a strand's 0.0117.
    {"BreakingLoadInNewtons",
     "1 280000 1.65 10 0",
     "2 355000 6.65E-5 1 0.21 1",
     {"design.txt:5: warning: material 1: its breaking load 280000 over its axial stiffness E A "
      "of input.txt is 11.6667, no cable's"}},
    // 355 N/mm^2 among kN/m^2.
    {"YieldStrengthInNewtonsPerSquareMillimetre",
     "1 280 1.65 10 0",
     "2 355 6.65E-5 1 0.21 1",
     {"design.txt:9: warning: material 2: its yield strength 355 over its modulus of input.txt "
      "is 1.69048e-06"}},
    // 6.65E7 mm^4 among m^2.
    {"SecondMomentInMillimetres",
     "1 280 1.65 10 0",
     "2 355000 6.65E7 1 0.21 1",
     {"design.txt:9: warning: material 2: its second moment 6.65e+07 over its area squared of "
      "input.txt is 9.74207e+11"}},
    // A resistance factor phi of 0.9 where the partial factor divides.
    {"PartialFactorBelowOne",
     "1 280 1.65 10 0",
     "2 355000 6.65E-5 1 0.21 0.9",
     {"design.txt:9: note: material 2: its partial factor 0.9 is below 1"}},
};

class DesignCheck : public testing::TestWithParam<Case> {};

TEST_P(DesignCheck, TellsTheValuesThatDoNotFit) {
    model::Model model;
    support::read_model(model, kModel);
    const std::string text = std::string("Design\n:Cables\n1\nMaterial ...\n") + GetParam().cable +
                             "\n:Bars\n1\nMaterial ...\n" + GetParam().bar + "\n";
    model::Design design;
    const support::MemoryFile file(text);
    reader::design(design, model, file.get(), "design.txt");
    const check::DesignCheck found = check::check_design(model, design, check::unit_systems[0]);
    const std::vector<std::string>& expected = GetParam().findings;
    ASSERT_EQ(found.findings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::string line = check::listing({found.findings[k]}, "design.txt");
        EXPECT_TRUE(line.starts_with(expected[k])) << line;
    }
    EXPECT_EQ(found.cables, 1);
    EXPECT_EQ(found.bars, 1);
    // Material 3 has no elements; material 4 has element 3.
    EXPECT_EQ(found.undesigned, std::vector<int>{4});
    const std::string summary = check::report(found, check::unit_systems[0]);
    EXPECT_NE(summary.find("design.txt: 1 cable material, 1 bar material designed, in kN and m as "
                           "the materials of input.txt are; material 4 has none: its members "
                           "have no utilisation; "),
              std::string::npos)
        << summary;
}

INSTANTIATE_TEST_SUITE_P(Check, DesignCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& c) { return c.param.name; });

}  // namespace
