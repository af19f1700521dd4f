// The units of a model: the system taken from its materials, and the warnings, at the line of
// the material, for the numbers that do not fit it (an area in mm^2 among kN and m above all).
#include "check/units.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/check.hpp"
#include "model/cases.hpp"
#include "support/model_text.hpp"

namespace {

// A cable of two elements 10 long between fixed nodes; the material's line is line 12, the
// load's line 32.
std::string net(const char* scale, const char* material, const char* load) {
    const std::string s = scale;
    return ":Run parameters\n0.9 20 1.0E-3 1 500 5\n:Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 10" + s +
           " 0 0\n3 5" + s + " 0 -1" + s + "\n:Materials\n1\nNo. E A W\n" + material +
           "\n:Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n:States\n0\n:Supports\n6\nNode Dir "
           "Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n:Loads\n1\nNode Dir Force\n3 3 " +
           load + "\n";
}

struct Case {
    const char* name;
    std::string model;
    int system;                         // in check::unit_systems
    std::vector<std::string> warnings;  // how each begins, in order
    bool fitting = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case> kCases = {
    {"KilonewtonsAndMetres", net("", "1 1.6E8 1.0E-4 0.01", "-0.5"), 0, {}},
    // 0.01 N/mm over 100 mm^2 is 1.0E-4 N/mm^3, steel's 7.85E-5 near enough.
    {"NewtonsAndMillimetres", net("000", "1 1.6E5 100 0.01", "-500"), 1, {}},
    {"NewtonsAndMetres", net("", "1 1.6E11 1.0E-4 10", "-500"), 2, {}},
    // 0.01 kN/m over 100 taken for m^2 is 1.0E-4 kN/m^3, a millionth of steel's.
    {"AreaInSquareMillimetres",
     net("", "1 1.6E8 100 0.01", "-0.5"),
     0,
     {"input.txt:12: warning: material 1: its weight per length over its area, 0.0001, is no "
      "density of a structure in kN and m, the units taken (steel's is 78.5): is its area in "
      "mm^2 rather than m^2?",
      "input.txt:12: warning: material 1: its area 100 is no member's area in kN and m, the units "
      "taken: is it in mm^2 rather than m^2?"}},
    {"ModulusInNewtonsPerSquareMillimetre",
     net("", "1 1.6E5 1.0E-4 0.01", "-0.5"),
     0,
     {"input.txt:12: warning: material 1: its modulus 160000 is no modulus of a structure in kN "
      "and m, the units taken (steel's is 2.1e+08); it fits N and mm"}},
    // 500 on a net that weighs 0.01 x 10.2 = 0.102: 4900 times its weight.
    {"LoadInNewtons",
     net("", "1 1.6E8 1.0E-4 0.01", "-500"),
     0,
     {"input.txt:32: warning: the loads of input.txt sum to 500, more than 300 times the net's "
      "self-weight of 0.10198 in kN and m, the units taken: are they in the units of the rest?"}},
    // No weight, a modulus of 1 and a span of 10000000: nothing tells the units; the modulus is
    // told in those taken for want of any.
    {"NothingFits",
     net("000000", "1 1 1.0E-4 0", "-0.5"),
     0,
     {"input.txt:12: warning: material 1: its modulus 1 is no modulus of a structure in kN and m"},
     false},
};

class Units : public testing::TestWithParam<Case> {};

TEST_P(Units, AreTakenAndWeighed) {
    model::Model model;
    reader::Sources sources;
    support::read_model(model, GetParam().model, sources);
    const check::Units found = check::units(model, sources, nullptr);
    EXPECT_EQ(found.system, GetParam().system);
    EXPECT_EQ(found.fitting, GetParam().fitting);
    EXPECT_TRUE(check::units_line(found, "input.txt")
                    .starts_with(GetParam().fitting
                                     ? "input.txt: units " +
                                           std::string(check::unit_systems[GetParam().system].name)
                                     : "input.txt: units unknown"));
    const std::vector<std::string>& expected = GetParam().warnings;
    ASSERT_EQ(found.findings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::string line = check::listing({found.findings[k]}, "input.txt");
        EXPECT_TRUE(line.starts_with(expected[k])) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Check, Units, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& c) { return c.param.name; });

TEST(Units, ACaseOfLoadsInNewtonsIsToldAtItsFirstLine) {
    model::Model model;
    reader::Sources sources;
    support::read_model(model, net("", "1 1.6E8 1.0E-4 0.01", "-0.5"), sources);
    model::Cases cases;
    cases.loads = {{1, 3, 3, -0.5, 7}, {2, 3, 3, -320.0, 9}, {2, 3, 1, -20.0, 10}};
    const check::Units found = check::units(model, sources, &cases);
    ASSERT_EQ(found.cases.size(), 1u);
    EXPECT_EQ(found.cases[0].line, 9);
    EXPECT_TRUE(found.cases[0].text.starts_with("the loads of case 2 sum to 340"))
        << found.cases[0].text;
}

}  // namespace
