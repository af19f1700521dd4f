// The design checks against hand calculations: a CHS 273 x 10 mast in tension and buckling on
// curve a, a cable's utilisation against its breaking load, and the straight member a bar's
// buckling length is taken from.
#include "post/design.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/design.hpp"
#include "results/report_reader.hpp"
#include "support/model_text.hpp"
#include "support/report.hpp"

namespace {

// CHS 273 x 10 of S355 in kN and m: A = 0.008262, I = 6.65E-5, E = 2.1E8, f_y = 355000, curve a
// (alpha 0.21), gamma_M1 1.0, K 1.0.
model::MaterialDesign chs() {
    model::MaterialDesign d{};
    d.as = model::Designed::bar;
    d.yield_strength = 355000.0;
    d.second_moment = 6.65E-5;
    d.length_factor = 1.0;
    d.imperfection = 0.21;
    d.partial_factor = 1.0;
    return d;
}

constexpr double kArea = 0.008262;
constexpr double kModulus = 2.1E8;

TEST(Design, ABarBucklesOnItsColumnCurveAsWorkedByHand) {
    // L = 8: N_cr = pi^2 2.1E8 6.65E-5 / 64 = 137829.0 / 64 = 2153.58;
    // A f_y = 2933.01, lambda = sqrt(2933.01 / 2153.58) = 1.16701;
    // phi = 0.5 (1 + 0.21 (0.96701) + 1.36192) = 1.28250;
    // chi = 1 / (1.28250 + sqrt(1.64480 - 1.36192)) = 1 / (1.28250 + 0.53186) = 0.55116;
    // N_b,Rd = 0.55116 x 2933.01 = 1616.55.
    const post::Buckling b = post::buckling(kModulus, kArea, chs(), 8.0);
    EXPECT_NEAR(b.critical, 2153.58, 0.01);
    EXPECT_NEAR(b.slenderness, 1.16701, 1e-5);
    EXPECT_NEAR(b.phi, 1.28250, 1e-5);
    EXPECT_NEAR(b.reduction, 0.55116, 1e-5);
    EXPECT_NEAR(b.resistance, 1616.55, 0.01);
    EXPECT_NEAR(post::tension_resistance(kArea, chs()), 2933.01, 1e-9);
}

TEST(Design, AStockyBarDoesNotBuckle) {
    // L = 1: lambda = 0.146, below 0.2, where the curve gives chi above 1: it is held at 1.
    const post::Buckling b = post::buckling(kModulus, kArea, chs(), 1.0);
    EXPECT_LT(b.slenderness, 0.2);
    EXPECT_EQ(b.reduction, 1.0);
    EXPECT_NEAR(b.resistance, 2933.01, 1e-9);
}

// A mast of two elements of material 2 (CHS) up the Z axis, nodes 1, 2, 3 at Z = 0, 4, 8; a cable
// (material 1) from its top to node 4; with a strut, a third bar of material 2 from the mast's
// middle node to node 5.
std::string mast(bool strut) {
    return std::string(
               ":Run parameters\n0.9 20 1.0E-6 1 500 5\n:Nodes\n5\nNo. X Y Z\n"
               "1 0 0 0\n2 0 0 4\n3 0 0 8\n4 6 0 0\n5 3 0 4\n"
               ":Materials\n2\nNo. E A W\n1 1.6E8 1.5E-4 0\n2 2.1E8 0.008262 0 bar\n"
               ":Elements\n") +
           (strut ? "4" : "3") + "\nNo. End1 End2 Material\n1 1 2 2\n2 3 2 2\n3 3 4 1\n" +
           (strut ? "4 2 5 2\n" : "") + ":States\n0\n:Supports\n0\n:Loads\n0\n";
}

model::Design design(const model::Model& model) {
    model::Design d;
    d.given = true;
    d.materials = NLP::Array<model::MaterialDesign>(model.materials.length());
    d.materials(1).as = model::Designed::cable;
    d.materials(1).breaking_load = 280.0;
    d.materials(1).partial_factor = 1.65;
    d.materials(2) = chs();
    return d;
}

TEST(Design, TheMastIsOneMemberOfItsTwoElements) {
    model::Model model;
    support::read_model(model, mast(false));
    // Compressed by 1000: 1000 / 1616.55 = 0.61860; the cable, 50 / (280 / 1.65) = 0.29464.
    const std::vector<post::Check> c = post::checks(
        model, design(model), support::unmoved_report(model, {-1000.0, -1000.0, 50.0}));
    for (std::size_t e : {0u, 1u}) {
        EXPECT_EQ(c[e].member_length, 8.0);
        EXPECT_NEAR(c[e].resistance, 1616.55, 0.01);
        EXPECT_NEAR(c[e].utilisation, 0.61860, 1e-5);
        EXPECT_NEAR(c[e].buckling.reduction, 0.55116, 1e-5);
        EXPECT_FALSE(c[e].pushing);
    }
    EXPECT_NEAR(c[2].resistance, 169.697, 1e-3);
    EXPECT_NEAR(c[2].utilisation, 0.29464, 1e-5);
    EXPECT_TRUE(std::isnan(c[2].member_length));
    EXPECT_TRUE(std::isnan(c[2].buckling.reduction));
    EXPECT_FALSE(c[2].pushing);
}

TEST(Design, ABarInTensionAndACableThatPushes) {
    model::Model model;
    support::read_model(model, mast(false));
    const std::vector<post::Check> c =
        post::checks(model, design(model), support::unmoved_report(model, {1000.0, 0.0, -5.0}));
    // 1000 / 2933.01 = 0.34095; no load uses nothing.
    EXPECT_NEAR(c[0].utilisation, 0.34095, 1e-5);
    EXPECT_EQ(c[1].utilisation, 0.0);
    EXPECT_NEAR(c[1].resistance, 2933.01, 1e-9);
    EXPECT_TRUE(c[2].pushing);
    EXPECT_LT(c[2].utilisation, 0.0);
}

TEST(Design, ThreeBarsAtANodeEndTheirMembersThere) {
    model::Model model;
    support::read_model(model, mast(true));
    const NLP::Vector lengths =
        post::member_lengths(model, model.coord_x, model.coord_y, model.coord_z);
    EXPECT_EQ(lengths(1), 4.0);
    EXPECT_EQ(lengths(2), 4.0);
    EXPECT_TRUE(std::isnan(lengths(3)));
    EXPECT_EQ(lengths(4), 3.0);
}

TEST(Design, AKinkedMastIsTwoMembers) {
    model::Model model;
    support::read_model(model, mast(false));
    // The middle node moved aside by 0.2 in the equilibrium: a bend of 5.7 degrees.
    results::Report r = support::unmoved_report(model, {-1000.0, -1000.0, 50.0});
    r.coord_x(2) = 0.2;
    const NLP::Vector lengths = post::member_lengths(model, r.coord_x, r.coord_y, r.coord_z);
    EXPECT_NEAR(lengths(1), std::sqrt(16.04), 1e-12);
    EXPECT_NEAR(lengths(2), std::sqrt(16.04), 1e-12);
}

TEST(Design, WithoutDesignDataNothingIsChecked) {
    model::Model model;
    support::read_model(model, mast(false));
    model::Design none;
    const std::vector<post::Check> c =
        post::checks(model, none, support::unmoved_report(model, {-1000.0, -1000.0, 50.0}));
    for (const post::Check& check : c) {
        EXPECT_TRUE(std::isnan(check.utilisation));
        EXPECT_TRUE(std::isnan(check.resistance));
        EXPECT_FALSE(check.pushing);
    }
}

}  // namespace
