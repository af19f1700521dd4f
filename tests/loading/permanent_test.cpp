// The factors of a combination on what is permanent, applied to a model as read: the weights of
// the materials times the factor of load case 0, and the pretension times the prestress factors,
// worked by hand on a tiny model.
#include "loading/permanent.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/cases.hpp"
#include "model/errors.hpp"
#include "model/model.hpp"
#include "support/model_text.hpp"

namespace {

// Element 1 (material 1) 10 long and shortened by 0.1, element 2 (material 1) 8 long at a
// prescribed stress, element 3 (material 2) 10 long and stress-free as drawn, element 4
// (material 2) 8 long and shortened by 0.2.
const std::string kModel =
    "Prestress\n:Run\n0.9 20 1.0E-3 0 500 5\n"
    ":Nodes\n4\nNo.\n1 0 0 0\n2 6 8 0\n3 0 8 0\n4 6 0 0\n"
    ":Materials\n2\nNo.\n1 1.6E8 1.0E-4 0.01\n2 2.1E8 2.0E-4 0.03\n"
    ":Elements\n4\nNo.\n1 1 2 1\n2 1 3 1\n3 3 4 2\n4 2 4 2\n"
    ":States\n3\nNo.\n1 1 0.1\n2 2 1.0E5\n4 1 0.2\n"
    ":Supports\n3\nNo.\n1 1 0\n1 2 0\n1 3 0\n:Loads\n0\n";

// Combination 1 raises every material's pretension by a tenth; combination 2 lowers material
// 2's, its line for every material replaced for material 2 by the later one; combination 3 has
// none.
model::Cases tolerances() {
    model::Cases cases;
    cases.load_cases = {{"Snow", 2}};
    cases.combinations = {{"High", 5}, {"Low", 6}, {"Drawn", 7}};
    cases.prestress = {{1, 0, 1.1, 9}, {2, 0, 1.1, 10}, {2, 2, 0.9, 11}};
    return cases;
}

// E A c / (L - c): the force of a shortened element as drawn.
double drawn_force(double modulus, double area, double length, double cut) {
    return modulus * area * cut / (length - cut);
}

TEST(Prestress, ForcesAsDrawnAreTheFactorTimesTheDrawnOnes) {
    const model::Cases cases = tolerances();
    const struct {
        int combination;
        double material_1, material_2;
    } kRuns[] = {{1, 1.1, 1.1}, {2, 1.1, 0.9}, {3, 1.0, 1.0}};
    for (const auto& expected : kRuns) {
        model::Model model;
        support::read_model(model, kModel);
        const model::Run run{expected.combination, "", {}};
        const NLP::Vector factors = loading::prestress_factors(model, cases, run);
        EXPECT_EQ(factors(1), expected.material_1);
        EXPECT_EQ(factors(2), expected.material_2);
        loading::apply_prestress(model, cases, run);
        const model::Element& shortened = model.elements(1);
        EXPECT_EQ(shortened.state, 1);
        EXPECT_NEAR(drawn_force(1.6E8, 1.0E-4, 10.0, shortened.cut),
                    expected.material_1 * drawn_force(1.6E8, 1.0E-4, 10.0, 0.1), 1.0E-9);
        EXPECT_DOUBLE_EQ(model.elements(2).cut, expected.material_1 * 1.0E5);
        EXPECT_EQ(model.elements(3).state, 0);
        EXPECT_EQ(model.elements(3).cut, 0.0);
        EXPECT_NEAR(drawn_force(2.1E8, 2.0E-4, 8.0, model.elements(4).cut),
                    expected.material_2 * drawn_force(2.1E8, 2.0E-4, 8.0, 0.2), 1.0E-9);
    }
    // By hand, f = 1.1 on c = 0.1 of L = 10: 1.1 x 0.1 x 10 / (9.9 + 0.11) = 0.10989010989...
    model::Model model;
    support::read_model(model, kModel);
    loading::apply_prestress(model, cases, model::Run{1, "", {}});
    EXPECT_DOUBLE_EQ(model.elements(1).cut, 1.1 / 10.01);
}

// A factor of 1 leaves the cuts as read, to the bit.
TEST(Prestress, AFactorOfOneTouchesNothing) {
    model::Model model;
    support::read_model(model, kModel);
    model::Cases cases = tolerances();
    cases.prestress = {{1, 0, 1.0, 9}};
    loading::apply_prestress(model, cases, model::Run{1, "", {}});
    EXPECT_EQ(model.elements(1).cut, 0.1);
    EXPECT_EQ(model.elements(2).cut, 1.0E5);
    EXPECT_EQ(model.elements(4).cut, 0.2);
}

// A compression as drawn (a cut below 0) that a factor would make larger than the drawn length
// can take is refused at the factor's line.
TEST(Prestress, ARestLengthOfNothingIsRefused) {
    model::Model model;
    support::read_model(model, kModel);
    model.elements(1).cut = -5.0;  // rest 15, a compression of E A / 3 as drawn
    model::Cases cases = tolerances();
    cases.prestress = {{1, 1, 3.0, 9}};  // 3 x 5 / 15 = 1: the rest length would be infinite
    try {
        loading::apply_prestress(model, cases, model::Run{1, "", {}});
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what())
                      .rfind("cases.txt:9: the prestress factor 3.00000000E+00 "
                             "of combination 1 on element 1",
                             0),
                  0u)
            << error.what();
    }
}

// The factor of load case 0 scales every material's weight per length; without one the weights
// stay as read.
TEST(PermanentFactor, ScalesTheWeights) {
    model::Model model;
    support::read_model(model, kModel);
    loading::apply_weight_factor(model, model::Run{1, "", {{1, 1, 1.5, 20}}});
    EXPECT_EQ(model.materials(1).weight, 0.01);
    EXPECT_EQ(model.materials(2).weight, 0.03);
    loading::apply_weight_factor(model, model::Run{1, "", {{1, 1, 1.5, 20}, {1, 0, 1.35, 21}}});
    EXPECT_EQ(model.materials(1).weight, 1.35 * 0.01);
    EXPECT_EQ(model.materials(2).weight, 1.35 * 0.03);
    model.materials(2).weight = 1.0E10;
    try {
        loading::apply_weight_factor(model, model::Run{1, "", {{1, 0, 1.0E300, 21}}});
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.txt:21: the factor of the permanent loads 1.00000000E+300 times the "
                  "weight 1.00000000E+10 of material 2 is not a finite number");
    }
}

}  // namespace
