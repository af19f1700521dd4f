// The figures of the calculation report on the net of two sliding nodes worked by hand
// (support::sliding_nodes): each material's governing values, the reactions, the balance of the
// printed figures, and over two combinations the envelope's governing values against those of
// its combinations.
#include "drawing/calculation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/report_plots.hpp"
#include "model/errors.hpp"
#include "post/envelope.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "results/envelope_file.hpp"
#include "results/report_reader.hpp"
#include "results/run_status.hpp"
#include "support/combinations.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

using drawing::Outcome;
using support::ScratchFolder;
using support::sliding_nodes;

// The run of folder/ as cablenet-report reads it, without design data unless given.
Outcome read_run(const std::string& folder, const model::Design& design = {}) {
    model::Model net;
    const std::string input = folder + "/input.txt";
    const std::string output = folder + "/output.txt";
    reader::input(net, reader::open(input.c_str()).get(), input);
    results::Report report = results::readback(reader::open(output.c_str()).get(), output, net);
    report.run = results::read_status(report, net, folder + "/");
    return drawing::outcome(std::move(net), std::move(report), {}, design);
}

// Material 1 a cable of resistance 100 / 2 = 50, material 2 without design data.
model::Design cable_design() {
    model::Design design;
    design.given = true;
    design.materials = NLP::Array<model::MaterialDesign>(2);
    design.materials(1) =
        model::MaterialDesign{model::Designed::cable, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0};
    design.materials(2) =
        model::MaterialDesign{model::Designed::none, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0};
    return design;
}

TEST(Calculation, GoverningValuesOfEachMaterialAsWorkedByHand) {
    ScratchFolder scratch;
    // x = 10: elements 1 and 2 carry 5 and -5, node 2 moves 0.05; z = 20: elements 3 and 4
    // carry 10 and -10, node 4 moves 0.05.
    ASSERT_EQ(support::solve_in("run", sliding_nodes(10.0, 20.0)).status, 0);
    const Outcome out = read_run("run", cable_design());
    ASSERT_EQ(out.materials.size(), 2u);
    const drawing::MaterialValues& cables = out.materials[0];
    EXPECT_EQ(cables.elements, 2);
    EXPECT_NEAR(cables.largest.value, 5.0, 1e-9);
    EXPECT_EQ(cables.largest.at, 1);
    EXPECT_NEAR(cables.smallest.value, -5.0, 1e-9);
    EXPECT_EQ(cables.smallest.at, 2);
    // 5 / 50; element 2 pushes, -0.1.
    EXPECT_NEAR(cables.utilisation.value, 0.1, 1e-10);
    EXPECT_EQ(cables.utilisation.at, 1);
    EXPECT_NEAR(out.utilisation(2), -0.1, 1e-10);
    EXPECT_NEAR(cables.displacement.value, 0.05, 1e-10);
    EXPECT_EQ(cables.displacement.at, 2);
    const drawing::MaterialValues& other = out.materials[1];
    EXPECT_NEAR(other.largest.value, 10.0, 1e-9);
    EXPECT_EQ(other.largest.at, 3);
    EXPECT_NEAR(other.smallest.value, -10.0, 1e-9);
    EXPECT_EQ(other.smallest.at, 4);
    EXPECT_TRUE(std::isnan(other.utilisation.value));
    EXPECT_EQ(other.utilisation.at, 0);
    EXPECT_NEAR(other.displacement.value, 0.05, 1e-10);
    EXPECT_EQ(other.displacement.at, 4);
}

TEST(Calculation, ReactionsOfEachSupportedNodeBalanceTheLoads) {
    ScratchFolder scratch;
    ASSERT_EQ(support::solve_in("run", sliding_nodes(10.0, 20.0)).status, 0);
    const Outcome out = read_run("run");
    // Every node is held in some direction; -x / 2 along X at nodes 1 and 3, -z / 2 along Z at
    // nodes 3 and 5.
    ASSERT_EQ(out.supports.size(), 5u);
    const double expected[5][3] = {
        {-5.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {-5.0, 0.0, -10.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, -10.0}};
    for (int i = 0; i < 5; ++i) {
        const drawing::SupportForce& s = out.supports[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.node, i + 1);
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(s.force(k), expected[i][k - 1], 1e-8);
    }
    EXPECT_TRUE(out.supports[1].held(2) && out.supports[1].held(3) && !out.supports[1].held(1));
    EXPECT_NEAR(out.supports[2].resultant, std::sqrt(125.0), 1e-8);
    EXPECT_TRUE(out.status.known && out.status.optimal);
}

// A change to the printed figures and the out-of-balance force it makes, by hand.
struct Unbalanced {
    const char* name;
    int element;   // whose axial load grows by 1 (0: none)
    int weighed;   // the material given a weight of 3 per length (0: none)
    double force;  // the largest out-of-balance force
    int node, direction;
};

class CalculationBalance : public testing::TestWithParam<Unbalanced> {};

TEST_P(CalculationBalance, IsThatOfTheReportedFiguresAtTheFreeDirections) {
    const Unbalanced& c = GetParam();
    ScratchFolder scratch;
    ASSERT_EQ(support::solve_in("run", sliding_nodes(10.0, 20.0)).status, 0);
    Outcome out = read_run("run");
    if (c.element != 0) out.report.axial_load(c.element) = out.report.axial_load(c.element) + 1.0;
    if (c.weighed != 0) out.net.materials(c.weighed).weight = 3.0;
    const drawing::Balance b = drawing::balance(out.net, out.report);
    EXPECT_NEAR(b.force, c.force, 1e-8);
    if (c.force > 0.0) {
        EXPECT_EQ(b.node, c.node);
        EXPECT_EQ(b.direction, c.direction);
    }
}

// Node 2 is free along X alone and node 4 along Z alone: an element's extra pull shows at its
// free end along its line; the weight of a material held at both ends of a free node (half of
// each of its two elements, length 1) along -Z where that node is free along Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationBalance,
    testing::Values(Unbalanced{"AsSolved", 0, 0, 0.0, 0, 0},
                    Unbalanced{"FirstElementPullsNodeTwoBack", 1, 0, 1.0, 2, 1},
                    Unbalanced{"SecondElementPullsNodeTwoOn", 2, 0, 1.0, 2, 1},
                    Unbalanced{"ThirdElementPullsNodeFourDown", 3, 0, 1.0, 4, 3},
                    Unbalanced{"WeightOnNodeFour", 0, 2, 3.0, 4, 3},
                    Unbalanced{"WeightWhereNodeTwoIsHeldAlongZ", 0, 1, 0.0, 0, 0}),
    [](const testing::TestParamInfo<Unbalanced>& p) { return std::string(p.param.name); });

// The folders of two combinations and their envelope.txt, as cablenet --envelope gathers them
// for an input.txt without cases.txt.
std::vector<post::Solved> two_combinations(model::Model& model) {
    const std::string text = sliding_nodes(0, 0);
    support::write_file("input.txt", text);
    support::read_model(model, text);
    EXPECT_EQ(support::solve_in("cases/1", sliding_nodes(10.0, 20.0)).status, 0);
    EXPECT_EQ(support::solve_in("cases/2", sliding_nodes(-30.0, 5.0)).status, 0);
    const std::vector<post::Solved> runs = {{1, "One", "cases/1"}, {2, "Two", "cases/2"}};
    results::Envelope envelope = post::gather(model, runs);
    envelope.input = model.source;
    results::write_envelope(model, envelope);
    return runs;
}

TEST(Calculation, EnvelopeOfEachMaterialIsTheWorstOfItsCombinations) {
    ScratchFolder scratch;
    model::Model model;
    const std::vector<post::Solved> runs = two_combinations(model);
    const drawing::Calculation calculation =
        drawing::job_calculation(model, runs, {}, {}, {}, results::read_envelope(model));
    ASSERT_EQ(calculation.outcomes.size(), 2u);
    const std::vector<drawing::MaterialEnvelope> envelope =
        drawing::material_envelope(model, calculation.envelope);
    ASSERT_EQ(envelope.size(), 2u);
    for (std::size_t m = 0; m < 2; ++m) {
        // The worst of the combinations' own rows, by hand from theirs.
        drawing::Extreme largest{-1e300, 0}, smallest{1e300, 0};
        int largest_in = 0, smallest_in = 0;
        for (const Outcome& out : calculation.outcomes) {
            const drawing::MaterialValues& v = out.materials[m];
            if (v.largest.value > largest.value) {
                largest = v.largest;
                largest_in = out.number;
            }
            if (v.smallest.value < smallest.value) {
                smallest = v.smallest;
                smallest_in = out.number;
            }
        }
        EXPECT_EQ(envelope[m].largest.value, largest.value) << m;
        EXPECT_EQ(envelope[m].largest.at, largest.at) << m;
        EXPECT_EQ(envelope[m].largest_in, largest_in) << m;
        EXPECT_EQ(envelope[m].smallest.value, smallest.value) << m;
        EXPECT_EQ(envelope[m].smallest.at, smallest.at) << m;
        EXPECT_EQ(envelope[m].smallest_in, smallest_in) << m;
    }
    // By hand: x = -30 makes element 2 carry 15 and element 1 -15; z = 20 elements 3 and 4 10
    // and -10.
    EXPECT_NEAR(envelope[0].largest.value, 15.0, 1e-8);
    EXPECT_EQ(envelope[0].largest.at, 2);
    EXPECT_EQ(envelope[0].largest_in, 2);
    EXPECT_NEAR(envelope[0].smallest.value, -15.0, 1e-8);
    EXPECT_EQ(envelope[0].smallest.at, 1);
    EXPECT_NEAR(envelope[1].largest.value, 10.0, 1e-8);
    EXPECT_EQ(envelope[1].largest.at, 3);
    EXPECT_EQ(envelope[1].largest_in, 1);
    EXPECT_EQ(envelope[1].smallest.at, 4);
    EXPECT_EQ(envelope[1].smallest_in, 1);
}

TEST(Calculation, RefusesAnEnvelopeTheFoldersNoLongerGive) {
    ScratchFolder scratch;
    model::Model model;
    const std::vector<post::Solved> runs = two_combinations(model);
    // Combination 2 solved again under other loads after its envelope was gathered.
    ASSERT_EQ(support::solve_in("cases/2", sliding_nodes(-40.0, 5.0)).status, 0);
    try {
        drawing::job_calculation(model, runs, {}, {}, {}, results::read_envelope(model));
        FAIL() << "a stale envelope.txt was taken";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "envelope.txt: element 1 is not as the combinations' folders give it now "
                  "(solved again since it was gathered?): gather them again with cablenet "
                  "--envelope");
    }
}

struct Ticked {
    double low, high;
    std::vector<double> ticks;
};

class CalculationTicks : public testing::TestWithParam<Ticked> {};

TEST_P(CalculationTicks, AtOneTwoOrFiveTimesAPowerOfTenCoveringTheRange) {
    const std::vector<double> found = drawing::plots::ticks(GetParam().low, GetParam().high);
    ASSERT_EQ(found.size(), GetParam().ticks.size());
    for (std::size_t k = 0; k < found.size(); ++k)
        EXPECT_NEAR(found[k], GetParam().ticks[k], 1e-12) << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculationTicks,
                         testing::Values(Ticked{0.0, 38.6466, {0, 10, 20, 30, 40}},
                                         Ticked{-0.3, 1.0, {-0.5, 0, 0.5, 1}},
                                         Ticked{0.0, 544.0, {0, 200, 400, 600}},
                                         Ticked{5.0, 5.0, {5.0, 5.0}}));

}  // namespace
