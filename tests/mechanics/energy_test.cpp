// The net's energy evaluated a block of elements at a time equals, bit for bit, the element by
// element sum in the defining order (load terms node by node, then each element's energy and
// end forces in element order, end 1 before end 2), on a net with every state, nodes free,
// fixed and partly fixed, and more elements than one block holds.
#include "mechanics/energy.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "driver/model.hpp"
#include "mechanics/cable.hpp"
#include "support/net.hpp"

namespace {

driver::Model mixed_net() {
    support::Net net;
    const int side = 13;  // 312 elements: blocks of 128, 128 and 56
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            net.nodes.push_back({c + jitter(random), r + jitter(random), 0.1 * (c * c - r * r)});
    net.materials = {{1.6e8, 1.5e-4, 0.012}, {2.0e7, 3.0e-4, 0.02}};
    auto node = [side](int r, int c) { return r * side + c + 1; };
    int count = 0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            for (int across = 0; across < 2; ++across) {
                if (across == 0 ? c + 1 == side : r + 1 == side) continue;
                const int other = across == 0 ? node(r, c + 1) : node(r + 1, c);
                support::Cable cable{node(r, c), other, 1 + count % 2};
                cable.state = count % 3;
                cable.cut = cable.state == 1 ? 0.002 : cable.state == 2 ? 150.0 : 0.0;
                net.cables.push_back(cable);
                ++count;
            }
        }
    }
    for (int c = 0; c < side; ++c) {
        support::fix(net, node(0, c), 0.0, 0.0, 0.01 * c);
        support::fix(net, node(side - 1, c));
        net.supports.push_back({node(c, 0), 1, 0.003});  // partly fixed
        net.supports.push_back({node(c, side - 1), 2, -0.002});
    }
    for (int i = 1; i <= side * side; i += 5) net.loads.push_back({i, 3, -0.5 - 0.01 * i});
    return support::started(net);
}

TEST(Energy, BlocksEqualTheElementByElementSumBitForBit) {
    const driver::Model model = mixed_net();
    const int n = model.variable_count;
    NLP::Vector x(n);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> small(-0.02, 0.02);
    for (int v = 1; v <= n; ++v) x(v) = small(random);

    NLP::Vector expected_g(n);
    double expected = 0.0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (const int v = model.dof(i, k); v <= n) {
                expected = expected - model.load(i, k) * x(v);
                expected_g(v) = -model.load(i, k);
            }
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const driver::Element& element = model.elements(e);
        expected = expected + mechanics::cableobj(model, element, x, ends).element_energy;
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k)
                if (const int v = model.dof(element.end_nodes(j), k); v <= n)
                    expected_g(v) = expected_g(v) + ends(j, k);
    }

    mechanics::Energy energy(model);
    NLP::Vector g(n);
    const double f = energy(n, x, g);
    EXPECT_EQ(std::memcmp(&f, &expected, sizeof f), 0) << f << " " << expected;
    for (int v = 1; v <= n; ++v)
        ASSERT_EQ(std::memcmp(&g(v), &expected_g(v), sizeof(double)), 0) << "dof " << v;
}

TEST(Energy, VectorsShorterThanTheNetAreAConstraintError) {
    const driver::Model model = mixed_net();
    mechanics::Energy energy(model);
    const int n = model.variable_count;
    NLP::Vector x(n), g(n), short_vector(n - 1);
    EXPECT_THROW(energy(n, short_vector, g), NLP::ConstraintError);
    EXPECT_THROW(energy(n, x, short_vector), NLP::ConstraintError);
    EXPECT_THROW(energy(n - 1, x, g), NLP::ConstraintError);
}

}  // namespace
