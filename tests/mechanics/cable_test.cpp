// One cable element: the end forces are the derivatives of its energy, and the state laws at
// the points where their values are known exactly.
#include "mechanics/cable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "mechanics/law.hpp"
#include "support/differences.hpp"
#include "support/net.hpp"

namespace {

using Displacements = std::array<double, 6>;  // end 1 X, Y, Z, then end 2 X, Y, Z

struct Evaluation {
    mechanics::ElementResponse response;
    mechanics::EndForces forces;
};

// A skew element of length about 2.3 between two free nodes (dofs 1..3 and 4..6), and the
// same element with its ends swapped.
support::Sketch skew(int state, double cut) {
    support::Sketch net;
    net.nodes = {{0.3, -0.2, 0.1}, {2.1, 0.9, -0.7}};
    net.materials = {{2000.0, 0.05, 0.0, false}};
    net.cables = {{1, 2, 1, state, cut}, {2, 1, 1, state, cut}};
    return net;
}

Evaluation evaluate(const model::Model& model, int element, const Displacements& u) {
    NLP::Vector x(model.variable_count);
    for (int v = 1; v <= model.variable_count; ++v) x(v) = u[static_cast<std::size_t>(v - 1)];
    Evaluation result;
    result.response = mechanics::cableobj(model, model.elements(element), x, result.forces);
    return result;
}

const Displacements kMoved = {0.05, -0.02, 0.03, -0.04, 0.06, 0.01};
const Displacements kZero = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expect_same_bits(const Evaluation& a, const Evaluation& b, bool swap_rows) {
    EXPECT_TRUE(same_bits(a.response.strain, b.response.strain));
    EXPECT_TRUE(same_bits(a.response.elastic_strain, b.response.elastic_strain));
    EXPECT_TRUE(same_bits(a.response.axial_load, b.response.axial_load));
    EXPECT_TRUE(same_bits(a.response.element_energy, b.response.element_energy));
    for (int j = 1; j <= 2; ++j) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_TRUE(same_bits(a.forces(j, k), b.forces(swap_rows ? 3 - j : j, k)))
                << "end " << j << " direction " << k;
        }
    }
}

struct StateCase {
    const char* name;
    int state;
    double cut;
};

const StateCase kStates[] = {
    {"StressFree", 0, 0.0},        {"Shortened", 1, 0.05},       {"Lengthened", 1, -0.03},
    {"PrescribedStress", 2, 40.0}, {"NegativeStress", 2, -40.0},
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name << " (state " << c.state << ", cut " << c.cut << ")";
}

class EveryState : public ::testing::TestWithParam<StateCase> {};

// dW/du by central differences: truncation ~ h*h, rounding ~ 1e-16 * W / h, both far below
// the tolerance for h = 1e-6 on an element of size 1.
TEST_P(EveryState, EndForcesAreTheDerivativesOfTheEnergy) {
    const model::Model model = support::started(skew(GetParam().state, GetParam().cut));
    const Evaluation at = evaluate(model, 1, kMoved);
    const double h = 1e-6;
    double largest = 1.0;
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 3; ++k) largest = std::max(largest, std::fabs(at.forces(j, k)));
    for (int j = 1; j <= 2; ++j) {
        for (int k = 1; k <= 3; ++k) {
            const double difference = support::central(
                [&](double s) {
                    Displacements moved = kMoved;
                    moved[static_cast<std::size_t>(3 * (j - 1) + k - 1)] += s;
                    return evaluate(model, 1, moved).response.element_energy;
                },
                h);
            EXPECT_NEAR(at.forces(j, k), difference, 1e-7 * largest)
                << "end " << j << " direction " << k;
        }
    }
}

TEST_P(EveryState, EachRowHasTheMagnitudeOfTheAxialLoad) {
    const model::Model model = support::started(skew(GetParam().state, GetParam().cut));
    const Evaluation at = evaluate(model, 1, kMoved);
    for (int j = 1; j <= 2; ++j) {
        const double magnitude =
            std::sqrt(at.forces(j, 1) * at.forces(j, 1) + at.forces(j, 2) * at.forces(j, 2) +
                      at.forces(j, 3) * at.forces(j, 3));
        EXPECT_NEAR(magnitude, std::fabs(at.response.axial_load), 1e-12);
    }
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(at.forces(1, k), -at.forces(2, k));
}

TEST_P(EveryState, SwappedEndsSwapTheRowsAndNothingElse) {
    const model::Model model = support::started(skew(GetParam().state, GetParam().cut));
    const Evaluation forward = evaluate(model, 1, kMoved);
    // Element 2 runs from node 2 to node 1: the same displacements, seen from the other end.
    const Evaluation backward = evaluate(model, 2, kMoved);
    expect_same_bits(forward, backward, true);
}

TEST_P(EveryState, BothEndsFixedReadThePrescribedDisplacements) {
    const model::Model free = support::started(skew(GetParam().state, GetParam().cut));
    support::Sketch net = skew(GetParam().state, GetParam().cut);
    support::fix(net, 1, kMoved[0], kMoved[1], kMoved[2]);
    support::fix(net, 2, kMoved[3], kMoved[4], kMoved[5]);
    const model::Model fixed = support::started(net);
    ASSERT_EQ(fixed.variable_count, 0);
    expect_same_bits(evaluate(fixed, 1, kZero), evaluate(free, 1, kMoved), false);
}

// The load is affine in the chord length, so a central difference along the chord gives the
// rate up to rounding (about 1e-16 * T / h).
TEST_P(EveryState, StiffnessIsTheRateOfTheAxialLoadWithTheChord) {
    const model::Model model = support::started(skew(GetParam().state, GetParam().cut));
    const model::Element& element = model.elements(1);
    const double h = 1e-3;
    const double rate = support::central(
        [&](double s) {
            Displacements along = kZero;
            for (std::size_t k = 0; k < 3; ++k)
                along[3 + k] = s * element.initial_direction(static_cast<int>(k) + 1);
            return evaluate(model, 1, along).response.axial_load;
        },
        h);
    const double expected = mechanics::axial_stiffness(model, element);
    EXPECT_NEAR(rate, expected, 1e-9 * (1.0 + std::fabs(expected)));
    if (GetParam().state == 2) {
        EXPECT_EQ(expected, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cable, EveryState, ::testing::ValuesIn(kStates),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Cable, UndisplacedStressFreeElementIsUnloaded) {
    const model::Model model = support::started(skew(0, 0.0));
    const Evaluation at = evaluate(model, 1, kZero);
    EXPECT_EQ(at.response.strain, 0.0);
    EXPECT_EQ(at.response.elastic_strain, 0.0);
    EXPECT_EQ(at.response.axial_load, 0.0);
    EXPECT_EQ(at.response.element_energy, 0.0);
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(at.forces(j, k), 0.0);
}

TEST(Cable, UndisplacedShortenedElementIsPretensioned) {
    const double cut = 0.05;
    const model::Model model = support::started(skew(1, cut));
    const double length = model.elements(1).initial_length;
    const Evaluation at = evaluate(model, 1, kZero);
    EXPECT_EQ(at.response.strain, 0.0);
    const double r = cut / length;
    EXPECT_EQ(at.response.elastic_strain, r / (1.0 - r));
    EXPECT_EQ(at.response.axial_load, (at.response.elastic_strain * 2000.0) * 0.05);
    EXPECT_GT(at.response.axial_load, 0.0);
    EXPECT_EQ(at.response.element_energy,
              ((0.5 * at.response.axial_load) * at.response.elastic_strain) * (length - cut));
    // Row 2 points from end 1 to end 2 in tension.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(at.forces(2, k),
                    at.response.axial_load * model.elements(1).initial_direction(k), 1e-12);
    }
}

TEST(Cable, UndisplacedPrescribedStressCarriesItsLoad) {
    const model::Model model = support::started(skew(2, 40.0));
    const double length = model.elements(1).initial_length;
    const Evaluation at = evaluate(model, 1, kZero);
    EXPECT_EQ(at.response.strain, 0.0);
    EXPECT_EQ(at.response.elastic_strain, 40.0 / 2000.0);
    EXPECT_EQ(at.response.axial_load, 40.0 * 0.05);
    EXPECT_NEAR(at.response.element_energy, length * at.response.axial_load, 1e-14);
}

TEST(Cable, CompressionIsNotDropped) {
    const model::Model model = support::started(skew(0, 0.0));
    const model::Element& element = model.elements(1);
    // End 2 moves one percent of the length towards end 1.
    Displacements u = kZero;
    for (int k = 1; k <= 3; ++k)
        u[static_cast<std::size_t>(2 + k)] =
            -0.01 * element.initial_length * element.initial_direction(k);
    const Evaluation at = evaluate(model, 1, u);
    EXPECT_NEAR(at.response.strain, -0.01, 1e-15);
    EXPECT_LT(at.response.axial_load, 0.0);
    const double strain = at.response.strain;
    EXPECT_NEAR(at.response.element_energy,
                0.5 * 2000.0 * 0.05 * strain * strain * element.initial_length, 1e-15);
    EXPECT_GT(at.response.element_energy, 0.0);
}

TEST(Cable, PrescribedStressIgnoresTheDisplacements) {
    const model::Model model = support::started(skew(2, -40.0));
    const Evaluation still = evaluate(model, 1, kZero);
    const Evaluation moved = evaluate(model, 1, kMoved);
    EXPECT_EQ(moved.response.axial_load, still.response.axial_load);
    EXPECT_EQ(moved.response.elastic_strain, still.response.elastic_strain);
    EXPECT_LT(moved.response.element_energy, 0.0);
    EXPECT_NE(moved.response.strain, still.response.strain);
}

TEST(Cable, ShortenedByNothingIsStressFreeBitForBit) {
    const model::Model stress_free = support::started(skew(0, 0.0));
    const model::Model uncut = support::started(skew(1, 0.0));
    for (const Displacements& u : {kZero, kMoved})
        expect_same_bits(evaluate(uncut, 1, u), evaluate(stress_free, 1, u), false);
}

TEST(Cable, StrainIsTheChordOverTheInitialLengthLessOne) {
    const model::Model model = support::started(skew(0, 0.0));
    const Evaluation at = evaluate(model, 1, kMoved);
    const double dx = (2.1 - 0.04) - (0.3 + 0.05);
    const double dy = (0.9 + 0.06) - (-0.2 - 0.02);
    const double dz = (-0.7 + 0.01) - (0.1 + 0.03);
    const double chord = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(at.response.strain, chord / model.elements(1).initial_length - 1.0, 1e-15);
}

TEST(Cable, CoincidentEndsPropagateNaNWithoutAnError) {
    support::Sketch net = skew(0, 0.0);
    net.nodes[1] = net.nodes[0];
    const model::Model model = support::started(net);
    const Evaluation at = evaluate(model, 1, kZero);
    EXPECT_TRUE(std::isnan(at.response.strain));
    EXPECT_TRUE(std::isnan(at.response.element_energy));
    EXPECT_TRUE(std::isnan(at.forces(2, 1)));
}

// The tension-only law: below the rest length an element in state 0 or 1 carries nothing;
// above it, and in state 2 everywhere, it is the bar to the last bit.

// End 2 moved along the drawn chord by a fraction of the drawn length, end 1 still.
Displacements along(const model::Model& model, double fraction) {
    const model::Element& element = model.elements(1);
    Displacements u = kZero;
    for (int k = 1; k <= 3; ++k)
        u[static_cast<std::size_t>(2 + k)] =
            fraction * element.initial_length * element.initial_direction(k);
    return u;
}

model::Model tension_only(int state, double cut) {
    model::Model model = support::started(skew(state, cut));
    model.tension_only = true;
    return model;
}

struct Slackness {
    const char* name;
    int state;
    double cut;
    double fraction;  // of the drawn length, end 2 moves along the chord
    bool slack;
};

void PrintTo(const Slackness& c, std::ostream* os) { *os << c.name; }

// The skew element is 2.256 long: a cut of 0.05 is 2.2 % of it.
const Slackness kSlackness[] = {
    {"StressFreeShortened", 0, 0.0, -0.01, true},
    {"StressFreeStretched", 0, 0.0, 0.01, false},
    {"StressFreeAsDrawn", 0, 0.0, 0.0, false},
    {"ShortenedStillAboveItsRestLength", 1, 0.05, -0.01, false},
    {"ShortenedBelowItsRestLength", 1, 0.05, -0.03, true},
    {"LengthenedAsDrawn", 1, -0.03, 0.0, true},
    {"LengthenedStretchedBeyond", 1, -0.03, 0.02, false},
    {"PrescribedStressShortened", 2, 40.0, -0.03, false},
    {"NegativeStressStillPushes", 2, -40.0, 0.0, false},
};

class TensionOnly : public ::testing::TestWithParam<Slackness> {};

TEST_P(TensionOnly, SlackCarriesNothingAndTautIsTheBarBitForBit) {
    const Slackness& c = GetParam();
    const model::Model bar = support::started(skew(c.state, c.cut));
    const model::Model cable = tension_only(c.state, c.cut);
    const Displacements u = along(bar, c.fraction);
    const Evaluation as_bar = evaluate(bar, 1, u);
    const Evaluation as_cable = evaluate(cable, 1, u);
    EXPECT_FALSE(as_bar.response.slack);
    EXPECT_EQ(as_cable.response.slack, c.slack);
    if (!c.slack) {
        expect_same_bits(as_cable, as_bar, false);
        return;
    }
    EXPECT_LT(as_bar.response.axial_load, 0.0);
    EXPECT_TRUE(same_bits(as_cable.response.strain, as_bar.response.strain));
    EXPECT_TRUE(same_bits(as_cable.response.elastic_strain, 0.0));
    EXPECT_TRUE(same_bits(as_cable.response.axial_load, 0.0));
    EXPECT_TRUE(same_bits(as_cable.response.element_energy, 0.0));
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(as_cable.forces(j, k), 0.0);  // -0 at end 1
}

INSTANTIATE_TEST_SUITE_P(Cable, TensionOnly, ::testing::ValuesIn(kSlackness),
                         [](const auto& test) { return std::string(test.param.name); });

// On either side of the rest length and across it, the end forces are the derivatives of the
// energy, and both go to 0 there: above it W = E A d^2 / (2 Lr) and T = E A d / Lr for a chord d
// longer than the rest length Lr. The energy is a quadratic above and 0 below, so a central
// difference is exact up to rounding away from the rest length, and off by E A h / (4 Lr) at it.
TEST(TensionOnly, EnergyAndForcesMeetAtTheRestLength) {
    const double cut = 0.05;
    const model::Model model = tension_only(1, cut);
    const double length = model.elements(1).initial_length;
    const double rest = length - cut;
    const double rate = 2000.0 * 0.05 / rest;  // E A / Lr
    const double h = 1e-6;
    for (const double beyond : {-1e-3, -1e-5, 0.0, 1e-5, 1e-3}) {
        // The chord is rest + beyond.
        const Displacements u = along(model, (rest + beyond - length) / length);
        const Evaluation at = evaluate(model, 1, u);
        const double d = beyond > 0.0 ? beyond : 0.0;
        EXPECT_NEAR(at.response.axial_load, rate * d, 1e-9) << "beyond " << beyond;
        EXPECT_NEAR(at.response.element_energy, 0.5 * rate * d * d, 1e-12) << "beyond " << beyond;
        for (int j = 1; j <= 2; ++j) {
            for (int k = 1; k <= 3; ++k) {
                const double difference = support::central(
                    [&](double s) {
                        Displacements moved = u;
                        moved[static_cast<std::size_t>(3 * (j - 1) + k - 1)] += s;
                        return evaluate(model, 1, moved).response.element_energy;
                    },
                    h);
                EXPECT_NEAR(at.forces(j, k), difference, rate * h)
                    << "beyond " << beyond << ", end " << j << " direction " << k;
            }
        }
    }
}

// Newton's matrix: a taut cable adds what the bar adds; a slack one only a token of its axial
// part along its chord, and along its drawn direction once the chord has shrunk to nothing
// (1 + fraction = 0), where the law still gives nothing at all rather than 0/0.
TEST(TensionOnly, SlackHasATokenStiffnessAndTautThatOfTheBar) {
    // State 1 shortened by 0.05 of 2.256: slack 3 % shorter than drawn or shrunk to a point,
    // taut 1 % longer.
    for (const double fraction : {-0.03, -1.0, 0.01}) {
        const double length = 2.256;
        const mechanics::LawInput in{length,
                                     0.6,
                                     0.0,
                                     0.8,
                                     1.0,
                                     0.05,
                                     2000.0,
                                     0.05,
                                     fraction * length * 0.6,
                                     0.0,
                                     fraction * length * 0.8};
        const mechanics::LawOutput out = mechanics::law<true>(in);
        const mechanics::StiffnessBlock cable = mechanics::stiffness_block(in, out);
        const mechanics::StiffnessBlock bar = mechanics::stiffness_block(in, mechanics::law(in));
        EXPECT_EQ(out.slack, fraction < 0.0);
        if (fraction < 0.0) {
            for (const double f : {out.energy, out.axial_load, out.f1, out.f2, out.f3})
                EXPECT_EQ(f, 0.0) << "fraction " << fraction;
        }
        const double token = mechanics::slack_token * (2000.0 * 0.05) / (length - 0.05);
        const double n[3] = {0.6, 0.0, 0.8};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) {
                if (fraction < 0.0)
                    EXPECT_NEAR(cable(r, c), token * n[r - 1] * n[c - 1], 1e-15 * token)
                        << "fraction " << fraction << " K(" << r << ", " << c << ")";
                else
                    EXPECT_EQ(cable(r, c), bar(r, c))
                        << "fraction " << fraction << " K(" << r << ", " << c << ")";
            }
    }
}

// A bar pushes under the tension-only law too: shortened, it is the standard law's element.
TEST(TensionOnly, ABarNeverGoesSlack) {
    mechanics::LawInput in{2.0, 1.0, 0.0, 0.0, 0.0, 0.0, 2000.0, 0.05, -0.02, 0.0, 0.0};
    in.pushes = 1.0;
    const mechanics::LawOutput bar = mechanics::law(in);
    const mechanics::LawOutput pushing = mechanics::law<true>(in);
    EXPECT_FALSE(pushing.slack);
    EXPECT_LT(pushing.axial_load, 0.0);
    EXPECT_EQ(pushing.axial_load, bar.axial_load);
    EXPECT_EQ(pushing.energy, bar.energy);
    EXPECT_EQ(pushing.f1, bar.f1);
    in.pushes = 0.0;
    EXPECT_TRUE(mechanics::law<true>(in).slack);
}

TEST(TensionOnly, CoincidentEndsStillPropagateNaN) {
    support::Sketch net = skew(0, 0.0);
    net.nodes[1] = net.nodes[0];
    model::Model model = support::started(net);
    model.tension_only = true;
    const Evaluation at = evaluate(model, 1, kZero);
    EXPECT_FALSE(at.response.slack);
    EXPECT_TRUE(std::isnan(at.response.element_energy));
    EXPECT_TRUE(std::isnan(at.forces(2, 1)));
}

}  // namespace
