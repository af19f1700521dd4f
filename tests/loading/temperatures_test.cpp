// Temperatures of a run applied to a model as read: the rest lengths of a material's elements
// grow by the share the cases give, worked by hand on a tiny model.
#include "loading/temperatures.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/cases.hpp"
#include "model/errors.hpp"
#include "model/model.hpp"
#include "support/model_text.hpp"

namespace {

// Elements 1 and 2 (material 1) 10 long, element 3 (material 1) 8 long, element 4 (material 2)
// 8 long: element 1 stress-free as drawn, element 2 shortened by 0.1, element 3 at a
// prescribed stress.
const std::string kModel =
    "Temperatures\n:Run\n0.9 20 1.0E-3 0 500 5\n"
    ":Nodes\n4\nNo.\n1 0 0 0\n2 6 8 0\n3 0 8 0\n4 6 0 0\n"
    ":Materials\n2\nNo.\n1 1.6E8 1.0E-4 0.01\n2 2.1E8 2.0E-4 0\n"
    ":Elements\n4\nNo.\n1 1 2 1\n2 3 4 1\n3 1 3 1\n4 2 4 2\n"
    ":States\n2\nNo.\n2 1 0.1\n3 2 1.0E5\n"
    ":Supports\n3\nNo.\n1 1 0\n1 2 0\n1 3 0\n:Loads\n0\n";

// Case 1 cools material 1 by 30 (its first line, +10, replaced by its second); case 2 warms it
// by 10 with another expansion.
model::Cases cooling() {
    model::Cases cases;
    cases.load_cases = {{"Cold", 2}, {"Warm", 3}};
    cases.temperatures = {
        {1, 1, 1.2E-5, 10.0, 8}, {1, 1, 1.2E-5, -30.0, 9}, {2, 1, 1.0E-5, 10.0, 10}};
    return cases;
}

TEST(Temperatures, RestLengthsGrowByTheRunsShare) {
    model::Model model;
    support::read_model(model, kModel);
    const model::Cases cases = cooling();
    // Half the cold and the warmth: 1.2E-5 x (0.5 x -30) + 1.0E-5 x (1 x 10) = -0.8E-4.
    const model::Run run{1, "", {{1, 1, 0.5, 20}, {1, 2, 1.0, 21}}};
    const NLP::Vector growths = loading::temperature_growths(model, cases, run);
    EXPECT_DOUBLE_EQ(growths(1), -0.8E-4);
    EXPECT_EQ(growths(2), 0.0);

    loading::apply_temperatures(model, cases, run);
    // Element 1: rest 10 becomes 10 (1 - 0.8E-4), a cut of 0.8E-3 in state 1.
    EXPECT_EQ(model.elements(1).state, 1);
    EXPECT_DOUBLE_EQ(model.elements(1).cut, 0.8E-3);
    // Element 2: rest 9.9 becomes 9.9 (1 - 0.8E-4), the cut 0.1 + 0.792E-3.
    EXPECT_EQ(model.elements(2).state, 1);
    EXPECT_DOUBLE_EQ(model.elements(2).cut, 0.100792);
    // A prescribed stress owes nothing to a length; material 2 has no temperature.
    EXPECT_EQ(model.elements(3).state, 2);
    EXPECT_EQ(model.elements(3).cut, 1.0E5);
    EXPECT_EQ(model.elements(4).state, 0);
    EXPECT_EQ(model.elements(4).cut, 0.0);
}

// A run without temperatures, or whose temperatures cancel out, leaves the model as read.
TEST(Temperatures, NoGrowthTouchesNothing) {
    model::Model model;
    support::read_model(model, kModel);
    model::Cases cases = cooling();
    cases.temperatures.push_back({2, 1, 1.2E-5, 30.0, 11});
    const model::Run cancelling{1, "", {{1, 1, 1.0, 20}, {1, 2, 1.0, 21}}};
    const model::Run warm_alone{2, "", {{2, 2, 0.0, 22}}};
    for (const model::Run& run : {cancelling, warm_alone}) {
        loading::apply_temperatures(model, cases, run);
        EXPECT_EQ(model.elements(1).state, 0);
        EXPECT_EQ(model.elements(1).cut, 0.0);
        EXPECT_EQ(model.elements(2).cut, 0.1);
    }
}

TEST(Temperatures, AGrowthThatShrinksARestLengthToNothingIsRefused) {
    model::Model model;
    support::read_model(model, kModel);
    model::Cases cases = cooling();
    cases.temperatures[1].expansion = 0.05;
    try {
        loading::apply_temperatures(model, cases, model::Run{1, "", {{1, 1, 1.0, 20}}});
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.txt:9: the expansion 5.00000000E-02 times the change -3.00000000E+01 of "
                  "case 1 with the factor 1.00000000E+00 (line 20) makes a growth of material 1 "
                  "of -1.50000000E+00, which shrinks its rest lengths to nothing");
    }
}

}  // namespace
