// The solutions a cases file asks for, and what each combines by the one walk over its cases'
// lines: the loads (the permanent loads, then each case's forces times its factor) and the
// pressures on the panels, a later line of a case replacing an earlier one.
#include "loading/combination.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cases.hpp"
#include "model/errors.hpp"

namespace {

// Two nodes, a permanent load of -1 on node 1 along Z.
model::Model two_nodes() {
    model::Model net;
    net.node_count = 2;
    net.load = model::NodeTable<double>(2);
    net.load(1, 3) = -1.0;
    return net;
}

// Case 1: node 1 along Z, given twice (the later line, -3, holds); case 2: node 2 along X.
model::Cases two_cases() {
    model::Cases cases;
    cases.load_cases = {{"Snow", 4}, {"Wind", 5}};
    cases.loads = {{1, 1, 3, -2.0, 8}, {2, 2, 1, 0.5, 9}, {1, 1, 3, -3.0, 10}};
    return cases;
}

TEST(Cases, ACombinationAddsItsFactoredCasesToThePermanentLoads) {
    const model::Model net = two_nodes();
    model::Cases cases = two_cases();
    cases.combinations = {{"Snow and wind", 14}, {"Permanent alone", 15}};
    // The second line for case 1 in combination 1 replaces the first.
    cases.factors = {{1, 1, 2.0, 18}, {1, 2, 4.0, 19}, {1, 1, 0.5, 20}};
    const std::vector<model::Run> runs = model::runs(cases);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].number, 1);
    EXPECT_EQ(runs[0].title, "Snow and wind");
    ASSERT_EQ(runs[0].factors.size(), 2u);
    EXPECT_EQ(runs[0].factors[0].factor, 0.5);
    EXPECT_EQ(runs[0].factors[0].line, 20);

    const model::NodeTable<double> loads = loading::combined_loads(net, cases, runs[0]);
    EXPECT_EQ(loads(1, 3), -1.0 + 0.5 * -3.0);
    EXPECT_EQ(loads(2, 1), 4.0 * 0.5);
    EXPECT_EQ(loads(2, 3), 0.0);

    EXPECT_TRUE(runs[1].factors.empty());
    const model::NodeTable<double> permanent = loading::combined_loads(net, cases, runs[1]);
    EXPECT_EQ(permanent(1, 3), -1.0);
    EXPECT_EQ(permanent(2, 1), 0.0);
}

TEST(Cases, WithoutCombinationsEachCaseIsSolvedAlone) {
    const model::Model net = two_nodes();
    const model::Cases cases = two_cases();
    const std::vector<model::Run> runs = model::runs(cases);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].number, 2);
    EXPECT_EQ(runs[1].title, "Wind");
    const model::NodeTable<double> loads = loading::combined_loads(net, cases, runs[0]);
    EXPECT_EQ(loads(1, 3), -4.0);
    EXPECT_EQ(loads(2, 1), 0.0);
}

TEST(Cases, ACombinedForceBeyondTheArithmeticIsRefusedAtItsFactorLine) {
    const model::Model net = two_nodes();
    model::Cases cases = two_cases();
    cases.combinations = {{"Too much", 14}};
    cases.factors = {{1, 2, 1.0e308, 18}, {1, 2, 1.0e308, 19}};
    cases.loads[1].force = 1.0e10;
    try {
        loading::combined_loads(net, cases, model::runs(cases)[0]);
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.txt:19: the factor 1.00000000E+308 times the force 1.00000000E+10 of "
                  "case 2 (line 9) on node 2 in direction 1 makes a combined force that is not a "
                  "finite number");
    }
}

using model::Panel;
using model::PressureKind;

Panel panel(int n1, int n2, int n3, int n4) { return Panel{{n1, n2, n3, n4}, 1}; }

model::Cases with(std::vector<Panel> panels, std::vector<model::CasePressure> pressures) {
    model::Cases cases;
    cases.panels = std::move(panels);
    cases.load_cases = {{"Case", 2}};
    cases.pressures = std::move(pressures);
    return cases;
}

// Load case 0 is what is permanent: its factor multiplies the loads of input.txt before the cases
// add theirs, and a later line replaces the earlier as for any case.
TEST(Cases, TheFactorOfLoadCaseZeroScalesThePermanentLoads) {
    const model::Model net = two_nodes();
    model::Cases cases = two_cases();
    cases.combinations = {{"Factored", 14}, {"As given", 15}};
    cases.factors = {{1, 0, 1.0, 18}, {1, 1, 1.5, 19}, {1, 0, 1.35, 20}};
    const std::vector<model::Run> runs = model::runs(cases);
    ASSERT_NE(model::permanent(runs[0]), nullptr);
    EXPECT_EQ(model::permanent(runs[0])->line, 20);
    EXPECT_EQ(model::permanent(runs[1]), nullptr);
    const model::NodeTable<double> loads = loading::combined_loads(net, cases, runs[0]);
    EXPECT_EQ(loads(1, 3), 1.35 * -1.0 + 1.5 * -3.0);
    EXPECT_EQ(loading::combined_loads(net, cases, runs[1])(1, 3), -1.0);
}

TEST(Cases, APermanentLoadFactoredBeyondTheArithmeticIsRefusedAtItsFactorLine) {
    model::Model net = two_nodes();
    net.load(1, 3) = -1.0e10;
    model::Cases cases = two_cases();
    cases.combinations = {{"Too much", 14}};
    cases.factors = {{1, 0, 1.0e308, 18}};
    try {
        loading::combined_loads(net, cases, model::runs(cases)[0]);
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.txt:18: the factor of the permanent loads 1.00000000E+308 times the load "
                  "-1.00000000E+10 of input.txt on node 1 in direction 3 makes a combined force "
                  "that is not a finite number");
    }
}

// The pressure of a run on a panel: factor x pressure summed over its cases; within one case a
// later line replaces an earlier one for the same panel and kind, a line for panel 0 standing
// for every panel.
TEST(PanelLoads, ARunCombinesThePressuresOfItsCases) {
    model::Cases cases = with({panel(1, 2, 3, 0), panel(1, 3, 4, 0), panel(2, 3, 4, 0)},
                              {{1, 0, PressureKind::plan, -0.5, 10},
                               {1, 2, PressureKind::plan, -1.5, 11},
                               {1, 3, PressureKind::normal_as_drawn, 0.25, 12},
                               {2, 0, PressureKind::normal_as_drawn, 1.0, 13},
                               {2, 3, PressureKind::normal_as_drawn, 2.0, 14}});
    cases.load_cases.push_back({"Wind", 3});
    const model::Run run{1, "", {{1, 1, 2.0, 20}, {1, 2, 0.5, 21}}};
    const NLP::Array<model::Fixed<double, 3>> pressures = loading::combined_pressures(cases, run);
    ASSERT_EQ(pressures.length(), 3);
    EXPECT_EQ(pressures(1)(2), -1.0);
    EXPECT_EQ(pressures(2)(2), -3.0);
    EXPECT_EQ(pressures(3)(2), -1.0);
    EXPECT_EQ(pressures(1)(3), 0.5);
    EXPECT_EQ(pressures(3)(3), 2.0 * 0.25 + 0.5 * 2.0);
    for (int panel = 1; panel <= 3; ++panel) EXPECT_EQ(pressures(panel)(1), 0.0);
}

TEST(PanelLoads, ACombinedPressureBeyondTheArithmeticIsRefusedAtItsFactorLine) {
    model::Cases cases = with({panel(1, 2, 3, 0)}, {{1, 1, PressureKind::plan, 1.0E300, 7}});
    const model::Run run{1, "", {{1, 1, 1.0E10, 20}}};
    try {
        loading::combined_pressures(cases, run);
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.txt:20: the factor 1.00000000E+10 times the pressure 1.00000000E+300 of "
                  "case 1 (line 7) on panel 1 of kind 2 makes a combined pressure that is not a "
                  "finite number");
    }
}

}  // namespace
