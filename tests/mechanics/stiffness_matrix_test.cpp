// The stiffness of an element and of the net are the derivatives of the forces the energy
// gives: checked against central differences of the element law, per state, and of the net's
// gradient, entry by entry, over a net with every state and partly fixed nodes.
#include "mechanics/stiffness_matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mechanics/energy.hpp"
#include "mechanics/law.hpp"
#include "nlp/index.hpp"
#include "nlp/nlp.hpp"
#include "support/differences.hpp"
#include "support/net.hpp"
#include "support/sparse.hpp"

namespace {

using mechanics::LawInput;
using NLP::to_size;

struct ElementCase {
    const char* name;
    double kind;
    double cut;
    double du1, du2, du3;
    bool compressed;  // the exact geometric part is negative
};

void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

// An element of 2 m along (0.6, 0, 0.8), EA = 1000, moved so that its chord turns.
const ElementCase kElements[] = {
    {"StressFreeStretched", 0.0, 0.0, 0.02, 0.03, 0.01, false},
    {"ShortenedInTension", 1.0, 0.01, 0.01, -0.02, 0.03, false},
    {"ShortenedYetCompressed", 1.0, -0.05, 0.01, 0.02, -0.01, true},
    {"PrescribedForce", 2.0, 50.0, -0.03, 0.04, 0.02, false},
    {"PrescribedCompression", 2.0, -50.0, 0.02, 0.01, 0.03, true},
};

LawInput element(const ElementCase& c, double du1, double du2, double du3) {
    return LawInput{2.0, 0.6, 0.0, 0.8, c.kind, c.cut, 1.0e4, 0.1, du1, du2, du3};
}

class ElementStiffness : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementStiffness, IsTheDerivativeOfTheEndForce) {
    const ElementCase& c = GetParam();
    const LawInput in = element(c, c.du1, c.du2, c.du3);
    const mechanics::StiffnessBlock k = mechanics::stiffness_block(in, mechanics::law(in));
    EXPECT_EQ(k.geometric < 0.0, c.compressed);
    const double h = 1.0e-6;
    for (int s = 1; s <= 3; ++s) {
        // Component r of the end force with the chord moved by step along direction s.
        const auto force = [&](int r, double step) {
            double du[3] = {c.du1, c.du2, c.du3};
            du[s - 1] += step;
            const mechanics::LawOutput out = mechanics::law(element(c, du[0], du[1], du[2]));
            return r == 1 ? out.f1 : r == 2 ? out.f2 : out.f3;
        };
        double column[3];
        for (int r = 1; r <= 3; ++r)
            column[r - 1] = support::central([&](double step) { return force(r, step); }, h);
        for (int r = 1; r <= 3; ++r)
            EXPECT_NEAR(k(r, s), column[r - 1], 1.0e-5 * (1.0 + std::fabs(column[r - 1])))
                << "K(" << r << ", " << s << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(States, ElementStiffness, testing::ValuesIn(kElements),
                         [](const auto& test) { return std::string(test.param.name); });

// The whole matrix from its lower triangle.
std::vector<std::vector<double>> dense(const NLP::Sparse& h) {
    for (int j = 0; j < h.n; ++j)
        for (int p = h.start[to_size(j)]; p < h.start[to_size(j + 1)]; ++p)
            EXPECT_GE(h.row[to_size(p)], j);
    return support::dense(h);
}

// A saddle of 5 x 5 nodes with every state and both materials, edge nodes fixed, partly fixed
// (some held in Z only, some in X and Y) and two nodes joined twice; every element in tension or
// stress-free as drawn.
model::Model saddle() {
    support::Sketch net;
    const int side = 5;
    auto node = [](int r, int c) { return r * side + c + 1; };
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            net.nodes.push_back({1.0 * c + 0.03 * r, 1.0 * r, 0.1 * (c * c - r * r)});
    net.materials = {{1.6e5, 1.5e-2, 0.0, false}, {2.0e4, 3.0e-2, 0.0, false}};
    int count = 0;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            for (int across = 0; across < 2; ++across) {
                if (across == 0 ? c + 1 == side : r + 1 == side) continue;
                support::Cable cable{node(r, c), across == 0 ? node(r, c + 1) : node(r + 1, c),
                                     1 + count % 2};
                cable.state = count % 3;
                cable.cut = cable.state == 1 ? 0.002 : cable.state == 2 ? 150.0 : 0.0;
                net.cables.push_back(cable);
                ++count;
            }
    net.cables.push_back({node(2, 2), node(2, 3), 1, 1, 0.001});
    for (int c = 0; c < side; ++c) {
        support::fix(net, node(0, c));
        net.supports.push_back({node(side - 1, c), 3});
        net.supports.push_back({node(c, 0), 1});
        net.supports.push_back({node(c, 0), 2});
    }
    support::fix(net, node(side - 1, side - 1));
    return support::started(net);
}

TEST(NetStiffness, IsTheDerivativeOfTheGradient) {
    const model::Model model = saddle();
    const int n = model.variable_count;
    mechanics::Energy energy(model, 1);
    mechanics::StiffnessMatrix stiffness(model);
    NLP::Vector x(n);
    // As drawn no element is in compression, so the matrix is the exact one.
    NLP::Sparse h = stiffness.pattern();
    EXPECT_EQ(stiffness.hessian(n, x, h), 0);
    const auto a = dense(h);

    const double step = 1.0e-7;
    NLP::Vector plus(n);
    NLP::Vector minus(n);
    for (int j = 1; j <= n; ++j) {
        x(j) = step;
        energy(n, x, plus);
        x(j) = -step;
        energy(n, x, minus);
        x(j) = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double difference = (plus(i) - minus(i)) / (2.0 * step);
            EXPECT_NEAR(a[to_size(i - 1)][to_size(j - 1)], difference,
                        1.0e-4 + 1.0e-6 * std::fabs(difference))
                << "H(" << i << ", " << j << ")";
        }
    }
}

// An element pushed shorter than its rest length: the convex part keeps its material part
// only, the exact matrix its negative geometric part T / L across the chord too.
TEST(NetStiffness, LeavesOutTheGeometricPartOfACompressedElementFromTheConvexPart) {
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {3.0, 0.0, 4.0}};
    net.materials = {{1.0e4, 0.1, 0.0, false}};
    net.cables = {{1, 2, 1, 1, -0.5}};  // lengthened: compressed as drawn
    support::fix(net, 1);
    model::Model model = support::started(net);
    mechanics::StiffnessMatrix stiffness(model);
    const double n[3] = {0.6, 0.0, 0.8};
    const double axial = 1.0e4 * 0.1 / 5.5;
    const double across = (1.0e4 * 0.1 * (-0.5 / 5.5)) / 5.0;  // T / L, T = E A (5 - 5.5) / 5.5
    for (const NLP::Curvature curvature : {NLP::Curvature::convex, NLP::Curvature::exact}) {
        NLP::Sparse h = stiffness.pattern();
        EXPECT_EQ(stiffness.hessian(3, model.variables, h, curvature), 1);
        const auto a = dense(h);
        const double geometric = curvature == NLP::Curvature::exact ? across : 0.0;
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t s = 0; s < 3; ++s)
                EXPECT_NEAR(a[r][s],
                            axial * n[r] * n[s] + geometric * ((r == s ? 1.0 : 0.0) - n[r] * n[s]),
                            1.0e-9)
                    << r << s;
    }
}

}  // namespace
