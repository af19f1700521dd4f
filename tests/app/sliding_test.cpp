// Sliding cables as an engineer runs them, against closed forms: a weight on a frictionless
// pulley, a cable over three saddles, a slack cable of a tension-only run and an edge cable
// sliding through the clamps of a small saddle net; each against the same model with its
// cables clamped at every node.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "reader/open.hpp"
#include "results/report_reader.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

// Runs cablenet on the model in a scratch folder and reads its report back.
results::Report run(const std::string& model, int nodes, int elements,
                    const std::vector<std::string>& arguments, std::string* console = nullptr) {
    support::ScratchFolder folder;
    support::write_file("input.txt", model);
    const support::Run ran = support::run_in(folder.path(), CABLENET_EXE, arguments);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out.rfind("Optimal\n", 0), 0u) << ran.out;
    if (console) *console = ran.out;
    const reader::File file(std::fopen("output.txt", "rb"));
    EXPECT_TRUE(file);
    if (!file) return results::Report{};
    return results::readback(file.get(), "output.txt", nodes, elements);
}

// The material's remark: "sliding ..." or an ordinary cable's.
std::string remark(bool sliding) { return sliding ? "   sliding over the pulley" : "   fixed"; }

// A cable from A (0, 0, 0) to B (8, 0, 3) over a pulley at node 3, drawn at (4, 0, -3), held
// in Y and loaded by W = 10 kN; E A = 16000 kN, rest length the drawn 5 + sqrt(52). Sliding, the
// pulley settles where both stretches make the same angle theta with the horizontal: their
// horizontal projections add up to the span, L cos theta = 8 with L the stretched length
// Lr (1 + T / E A), and T = W / (2 sin theta).
std::string pulley(bool sliding) {
    return "A weight on a pulley between supports at different heights (kN, m)\n"
           ":Run parameters\n0.9 20 1.0E-8 1 500 5\n"
           ":Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 8 0 3\n3 4 0 -3\n"
           ":Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0" +
           remark(sliding) +
           "\n:Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n"
           ":States\n0\nNo. State Cut\n"
           ":Supports\n7\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 2 0\n"
           ":Loads\n1\nNode Dir Force\n3 3 -10\n";
}

struct Pulley {
    double theta;  // rad
    double force;
    double length;
};

// T = W / (2 sin theta), cos theta = 8 / (Lr (1 + T / E A)), by fixed-point iteration.
Pulley settled(double weight = 10.0) {
    const double rest = 5.0 + std::sqrt(52.0);
    Pulley p{std::acos(8.0 / rest), 0.0, rest};
    for (int i = 0; i < 100; ++i) {
        p.force = weight / (2.0 * std::sin(p.theta));
        p.length = rest * (1.0 + p.force / 16000.0);
        p.theta = std::acos(8.0 / p.length);
    }
    return p;
}

class SlidingPulley : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SlidingPulley, SettlesWhereBothStretchesMakeOneAngle) {
    const results::Report report = run(pulley(true), 3, 2, GetParam());
    const Pulley p = settled();
    const double x = report.coord_x(3);
    const double z = report.coord_z(3);
    const double first = std::atan2(-z, x);
    const double second = std::atan2(3.0 - z, 8.0 - x);
    EXPECT_NEAR(first, p.theta, 1e-6);
    EXPECT_NEAR(second, p.theta, 1e-6);
    for (int e = 1; e <= 2; ++e) EXPECT_NEAR(report.axial_load(e), p.force, 1e-6) << e;
    EXPECT_NEAR(std::hypot(x, z) + std::hypot(8.0 - x, 3.0 - z), p.length, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Methods, SlidingPulley,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--newton"}),
                         [](const auto& test) {
                             return std::string(test.param.empty() ? "Minimiser" : "Newton");
                         });

// Clamped at the pulley, the node barely moves from where it is drawn: two stretches of their
// own lengths, and so two forces.
TEST(SlidingPulley, ClampedTakesTwoForces) {
    const results::Report report = run(pulley(false), 3, 2, {});
    EXPECT_NEAR(report.coord_x(3), 4.0, 0.01);
    EXPECT_NEAR(report.coord_z(3), -3.0, 0.01);
    EXPECT_GT(std::fabs(report.axial_load(1) - report.axial_load(2)), 1.0);
}

// A cable from A (0, 0, 0) over three saddles on posts to B (16, 0, 0), saddles at x = 4, 8,
// 12, z = 2, 3, 2, held in X and Y; posts (bars) from the ground below each. The first stretch
// alone is shortened by 0.02.
std::string saddles(bool sliding) {
    return "A cable over three saddles on posts (kN, m)\n"
           ":Run parameters\n0.9 20 1.0E-8 1 5000 5\n"
           ":Nodes\n8\nNo. X Y Z\n1 0 0 0\n2 4 0 2\n3 8 0 3\n4 12 0 2\n5 16 0 0\n"
           "6 4 0 -1\n7 8 0 -1\n8 12 0 -1\n"
           ":Materials\n2\nNo. E A W\n1 1.6E8 1.0E-4 0" +
           remark(sliding) +
           "\n2 2.1E8 1.0E-3 0   bar  the posts\n"
           ":Elements\n7\nNo. 1 2 M\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 4 5 1\n5 6 2 2\n6 7 3 2\n"
           "7 8 4 2\n"
           ":States\n1\nNo. State Cut\n1 1 0.02\n"
           ":Supports\n21\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n5 1 0\n5 2 0\n5 3 0\n"
           "6 1 0\n6 2 0\n6 3 0\n7 1 0\n7 2 0\n7 3 0\n8 1 0\n8 2 0\n8 3 0\n"
           "2 1 0\n2 2 0\n3 1 0\n3 2 0\n4 1 0\n4 2 0\n"
           ":Loads\n0\nNode Dir Force\n";
}

// Sliding, the cut shortens the whole cable: one force T in every stretch, the elastic
// stretch of the whole length, T = E A (L - Lr) / Lr with the posts' shortening taken into L.
// Each post carries the sum of the two stretches' vertical parts.
TEST(SlidingSaddles, CarryOneForceInEveryStretch) {
    const results::Report report = run(saddles(true), 8, 7, {"--newton"});
    const double force = report.axial_load(1);
    EXPECT_GT(force, 0.0);
    for (int e = 2; e <= 4; ++e) EXPECT_EQ(report.axial_load(e), force) << e;
    double length = 0.0;
    for (int i = 1; i <= 4; ++i)
        length = length + std::hypot(report.coord_x(i + 1) - report.coord_x(i),
                                     report.coord_z(i + 1) - report.coord_z(i));
    const double rest = 2.0 * std::sqrt(20.0) + 2.0 * std::sqrt(17.0) - 0.02;
    EXPECT_NEAR(force, 16000.0 * (length - rest) / rest, 1e-6 * force);
    for (int s = 2; s <= 4; ++s) {
        const double in = (report.coord_z(s) - report.coord_z(s - 1)) /
                          std::hypot(report.coord_x(s) - report.coord_x(s - 1),
                                     report.coord_z(s) - report.coord_z(s - 1));
        const double out = (report.coord_z(s) - report.coord_z(s + 1)) /
                           std::hypot(report.coord_x(s + 1) - report.coord_x(s),
                                      report.coord_z(s + 1) - report.coord_z(s));
        EXPECT_NEAR(report.axial_load(s + 3), -force * (in + out), 1e-6 * force) << s;
    }
}

// Clamped at the saddles, the cut stretches the first stretch alone.
TEST(SlidingSaddles, ClampedCarryTheirOwnForces) {
    const results::Report report = run(saddles(false), 8, 7, {"--newton"});
    EXPECT_GT(report.axial_load(1), 50.0);
    EXPECT_LT(std::fabs(report.axial_load(3)), 1.0);
}

// A cable over node 3, held in X and Y and pushed down by 10 kN, which a cable above holds up
// to node 4: E A = 16000 kN both. Pushed down, the sliding cable over it is shorter than its rest
// length; in a tension-only run it goes slack, and the cable above alone takes the load: 10 kN,
// stretched by 10 / 16000 of its 2 m.
std::string pushed() {
    return "A sliding cable pushed slack (kN, m)\n"
           ":Run parameters\n0.9 20 1.0E-8 1 500 5\n"
           ":Nodes\n4\nNo. X Y Z\n1 -4 0 0\n2 4 0 0\n3 0 0 1\n4 0 0 3\n"
           ":Materials\n2\nNo. E A W\n1 1.6E8 1.0E-4 0   sliding\n2 1.6E8 1.0E-4 0\n"
           ":Elements\n3\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n3 3 4 2\n"
           ":States\n0\nNo. State Cut\n"
           ":Supports\n11\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n"
           "4 1 0\n4 2 0\n4 3 0\n3 1 0\n3 2 0\n"
           ":Loads\n1\nNode Dir Force\n3 3 -10\n";
}

TEST(SlidingTensionOnly, SlackensTheWholeCable) {
    std::string console;
    const results::Report slack = run(pushed(), 4, 3, {"--tension-only"}, &console);
    EXPECT_EQ(slack.axial_load(1), 0.0);
    EXPECT_EQ(slack.axial_load(2), 0.0);
    EXPECT_NEAR(slack.axial_load(3), 10.0, 1e-6);
    EXPECT_NEAR(slack.coord_z(3), 1.0 - 2.0 * 10.0 / 16000.0, 1e-9);
    EXPECT_NE(console.find("Slack elements =     2\n"), std::string::npos) << console;
    // Letting it push, the cable shares the load: one compression in both stretches.
    const results::Report pushing = run(pushed(), 4, 3, {});
    EXPECT_LT(pushing.axial_load(1), 0.0);
    EXPECT_EQ(pushing.axial_load(1), pushing.axial_load(2));
    EXPECT_LT(pushing.axial_load(3), 10.0);
}

// A saddle net of 5 x 5 nodes 2 m apart, fixed at its corners; each side an edge cable
// (materials 2 and 3 on the two pairs of opposite sides, so that the corners end them) through
// the clamps of the net's cables, shortened into tension with the net.
std::string edged(bool sliding) {
    std::string text =
        "A saddle net with edge cables through its clamps (kN, m)\n"
        ":Run parameters\n0.9 20 1.0E-7 1 20000 5\n:Nodes\n25\nNo. X Y Z\n";
    auto node = [](int i, int j) { return 5 * j + i + 1; };
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            text += std::to_string(node(i, j)) + " " + std::to_string(2 * i) + " " +
                    std::to_string(2 * j) + " " + std::to_string(0.1 * (2 * i - 4) * (2 * j - 4)) +
                    "\n";
    const std::string edge = sliding ? "   sliding edge cable\n" : "   edge cable\n";
    text += ":Materials\n3\nNo. E A W\n1 1.6E8 1.5E-4 0\n2 1.6E8 6.0E-4 0" + edge +
            "3 1.6E8 6.0E-4 0" + edge;
    std::string elements;
    std::string states;
    int count = 0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            for (int across = 0; across < 2; ++across) {
                if (across == 0 ? i == 4 : j == 4) continue;
                const int a = node(i, j);
                const int b = across == 0 ? node(i + 1, j) : node(i, j + 1);
                const bool side = across == 0 ? (j == 0 || j == 4) : (i == 0 || i == 4);
                const int material = !side ? 1 : across == 0 ? 2 : 3;
                ++count;
                elements += std::to_string(count) + " " + std::to_string(a) + " " +
                            std::to_string(b) + " " + std::to_string(material) + "\n";
                states += std::to_string(count) + " 1 " + (side ? "0.004" : "0.002") + "\n";
            }
    text += ":Elements\n" + std::to_string(count) + "\nNo. 1 2 M\n" + elements;
    text += ":States\n" + std::to_string(count) + "\nNo. State Cut\n" + states;
    text += ":Supports\n12\nNode Dir Disp\n";
    for (const int corner : {node(0, 0), node(4, 0), node(0, 4), node(4, 4)})
        for (int k = 1; k <= 3; ++k)
            text += std::to_string(corner) + " " + std::to_string(k) + " 0\n";
    text += ":Loads\n0\nNode Dir Force\n";
    return text;
}

TEST(SlidingEdgeCables, CarryOneForceAndStoreLessEnergy) {
    const results::Report sliding = run(edged(true), 25, 40, {"--newton"});
    const results::Report clamped = run(edged(false), 25, 40, {"--newton"});
    // The edge y = 0: elements 1, 3, 5, 7 (along X in the first row).
    for (const int e : {3, 5, 7}) EXPECT_EQ(sliding.axial_load(e), sliding.axial_load(1)) << e;
    EXPECT_GT(std::fabs(clamped.axial_load(1) - clamped.axial_load(3)), 1e-3);
    EXPECT_LT(sliding.energy, clamped.energy);
}

// Under combinations each case's model keeps its cable sliding: with 5 kN more on the pulley
// both stretches carry the force of the closed form for 15 kN.
TEST(SlidingPulley, SlidesInEveryCombination) {
    support::ScratchFolder folder;
    support::write_file("input.txt", pulley(true));
    support::write_file("cases.txt",
                        "Cases of the pulley\n:Load cases\n1\nNo. Title\n1 More weight\n"
                        ":Case loads\n1\nCase Node Dir Force\n1 3 3 -5\n"
                        ":Combinations\n2\nNo. Title\n1 Weight alone\n2 More weight\n"
                        ":Combination factors\n1\nCombination Case Factor\n2 1 1.0\n");
    const support::Run ran = support::run_in(folder.path(), CABLENET_EXE, {"--cases"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const reader::File file(std::fopen("cases/2/output.txt", "rb"));
    ASSERT_TRUE(file);
    const results::Report report = results::readback(file.get(), "output.txt", 3, 2);
    for (int e = 1; e <= 2; ++e) EXPECT_NEAR(report.axial_load(e), settled(15.0).force, 1e-6) << e;
}

}  // namespace
