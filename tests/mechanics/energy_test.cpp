// The net's energy evaluated a block of elements at a time, on one thread or two, equals, bit
// for bit, the element by element sum in the defining order (load terms node by node, then each
// element's energy and end forces in element order, end 1 before end 2), on a net with every
// state, nodes free, fixed and partly fixed, and more elements than one block holds.
#include "mechanics/energy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "mechanics/cable.hpp"
#include "model/model.hpp"
#include "nlp/nlp.hpp"
#include "support/net.hpp"

namespace {

// f and g by the defining order, one element at a time.
double defined_sum(const model::Model& model, const NLP::Vector& x, NLP::Vector& g) {
    const int n = model.variable_count;
    double f = 0.0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (const int v = model.dof_number(i, k); v <= n) {
                f = f - model.load(i, k) * x(v);
                g(v) = -model.load(i, k);
            }
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        f = f + mechanics::cableobj(model, element, x, ends).element_energy;
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k)
                if (const int v = model.dof_number(element.end_nodes(j), k); v <= n)
                    g(v) = g(v) + ends(j, k);
    }
    return f;
}

struct Split {
    const char* name;
    int side;
    int threads;
    bool tension_only = false;
};

void PrintTo(const Split& c, std::ostream* os) { *os << c.name; }

class EveryThreading : public ::testing::TestWithParam<Split> {};

// Two threads split a net of 40 x 40 nodes in the middle, where nodes free, partly fixed and
// fixed are reached from both halves; three evaluations in turn reuse the helper.
TEST_P(EveryThreading, EqualsTheElementByElementSumBitForBit) {
    model::Model model = support::mixed_net(GetParam().side);
    model.tension_only = GetParam().tension_only;
    const int n = model.variable_count;
    mechanics::Energy energy(model, GetParam().threads);
    ASSERT_EQ(energy.threads(), GetParam().threads);
    std::mt19937 random(11);
    for (const double size : {0.02, 0.0, 0.5}) {
        NLP::Vector x(n);
        std::uniform_real_distribution<double> small(-size, size);
        for (int v = 1; v <= n; ++v) x(v) = small(random);
        NLP::Vector expected_g(n), g(n);
        const double expected = defined_sum(model, x, expected_g);
        // Tension-only: some elements slack, others not, in the same blocks.
        if (model.tension_only && size > 0.0) {
            EXPECT_GT(mechanics::slack_count(model, x), 0);
            EXPECT_LT(mechanics::slack_count(model, x), model.element_count);
        }
        const double f = energy(n, x, g);
        EXPECT_EQ(std::memcmp(&f, &expected, sizeof f), 0) << f << " " << expected;
        for (int v = 1; v <= n; ++v)
            ASSERT_EQ(std::memcmp(&g(v), &expected_g(v), sizeof(double)), 0) << "dof " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Energy, EveryThreading,
                         ::testing::Values(Split{"OneThread", 13, 1}, Split{"TwoThreads", 40, 2},
                                           Split{"OneThreadTensionOnly", 13, 1, true},
                                           Split{"TwoThreadsTensionOnly", 40, 2, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Many evaluations in a row, at the points the minimiser chooses: any difference would send
// the two runs apart.
TEST(Energy, MinimisingOnTwoThreadsTakesTheSameStepsBitForBit) {
    std::vector<double> runs[2];
    for (const int threads : {1, 2}) {
        model::Model model = support::mixed_net(40);
        mechanics::Energy energy(model, threads);
        ASSERT_EQ(energy.threads(), threads);
        NLP::Instance qn(
            [&energy](int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); });
        const NLP::Outcome outcome = qn.lbfgs(5, model.variable_count, 40, 20, 1.0e-12, 0.9,
                                              model.variables, model.gradient);
        runs[threads - 1] = {outcome.value, static_cast<double>(outcome.iterations)};
        for (int v = 1; v <= model.variable_count; ++v)
            runs[threads - 1].push_back(model.variables(v));
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), sizeof(double) * runs[0].size()), 0);
}

TEST(Energy, ScatteredNumberingStaysOnOneThread) {
    // A ring of 400 nodes numbered in turn, its odd links first, then its even ones: either
    // half of the elements reaches nearly every node, so the helper would keep most of its
    // forces aside for the caller's thread to add.
    support::Sketch net;
    const int nodes = 400;
    for (int i = 0; i < nodes; ++i)
        net.nodes.push_back({std::cos(i * 0.0157), std::sin(i * 0.0157), 0.0});
    net.materials = {{1.6e8, 1.5e-4, 0.012, false}};
    for (const int first : {1, 2})
        for (int i = first; i <= nodes; i += 2)
            net.cables.push_back(support::Cable{i, i % nodes + 1, 1});
    const model::Model model = support::started(net);
    EXPECT_EQ(mechanics::Energy(model, 2).threads(), 1);
}

TEST(Energy, VectorsShorterThanTheNetAreAConstraintError) {
    const model::Model model = support::mixed_net();
    mechanics::Energy energy(model);
    const int n = model.variable_count;
    NLP::Vector x(n), g(n), short_vector(n - 1);
    EXPECT_THROW(energy(n, short_vector, g), NLP::ConstraintError);
    EXPECT_THROW(energy(n, x, short_vector), NLP::ConstraintError);
    EXPECT_THROW(energy(n - 1, x, g), NLP::ConstraintError);
}

}  // namespace
