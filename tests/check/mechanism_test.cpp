// The starting stiffness of a node: along an element by its elasticity, across it by its
// tension, in the starting geometry; and the eigen-directions of its free block.
#include "check/mechanism.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/net.hpp"

namespace {

using check::Matrix;

// Node 1 fixed at the origin, moved by (u1x, u1y, 0); node 2 free at (2, 0, 0); one element of
// modulus 1000 and area 0.01 (stiffness 10 / length).
model::Model pair(int state, double cut, double u1x = 0.0, double u1y = 0.0) {
    support::Net net;
    net.nodes = {{0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    net.materials = {{1000.0, 0.01, 0.0}};
    net.cables = {{1, 2, 1, state, cut}};
    support::fix(net, 1, u1x, u1y, 0.0);
    return support::started(net);
}

void expect_matrix(const Matrix& k, const double (&want)[3][3]) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(k(i)(j), want[i - 1][j - 1], 1e-14) << "entry " << i << ", " << j;
}

TEST(Tangent, UnstressedElementIsStiffAlongItselfOnly) {
    const model::Model model = pair(0, 0.0);
    expect_matrix(check::tangent(model, 2, {1}),
                  {{5.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}});
}

// State 1 shortened by 0.4: rest length 1.6, stiffness 10 / 1.6 along; tension
// 10 * (0.4 / 1.6) = 2.5 over the length 2 across.
TEST(Tangent, ShortenedElementIsStiffAcrossByItsTension) {
    const model::Model model = pair(1, 0.4);
    expect_matrix(check::tangent(model, 2, {1}),
                  {{6.25, 0.0, 0.0}, {0.0, 1.25, 0.0}, {0.0, 0.0, 1.25}});
}

// A prescribed stress has no stiffness along the element. Node 1 prescribed to (2, -2, 0)
// turns the starting chord along Y, whatever the coordinates as read.
TEST(Tangent, TakesTheStartingGeometry) {
    const model::Model model = pair(2, 100.0, 2.0, -2.0);  // tension 1, length 2
    expect_matrix(check::tangent(model, 2, {1}),
                  {{0.5, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.5}});
}

TEST(Tangent, NoElementNoStiffness) {
    const model::Model model = pair(1, 0.4);
    expect_matrix(check::tangent(model, 2, {}),
                  {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}});
}

Matrix matrix(const double (&entries)[3][3]) {
    Matrix k{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) k(i)(j) = entries[i - 1][j - 1];
    return k;
}

// K v = lambda v and the vectors orthonormal, for a full symmetric matrix.
TEST(Spectrum, DecomposesAFullSymmetricMatrix) {
    const Matrix k = matrix({{4.0, -1.5, 0.3}, {-1.5, 2.0, 0.7}, {0.3, 0.7, 1e-3}});
    const check::Spectrum s = check::spectrum(k, {true, true, true});
    ASSERT_EQ(s.size, 3);
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) {
            double kv = 0.0;
            for (int m = 1; m <= 3; ++m) kv = kv + k(i)(m) * s.vectors(j)(m);
            EXPECT_NEAR(kv, s.values(j) * s.vectors(j)(i), 1e-14);
        }
        for (int l = 1; l <= 3; ++l) {
            double dot = 0.0;
            for (int m = 1; m <= 3; ++m) dot = dot + s.vectors(j)(m) * s.vectors(l)(m);
            EXPECT_NEAR(dot, j == l ? 1.0 : 0.0, 1e-14);
        }
    }
}

TEST(Spectrum, FindsTheNullDirectionOfASingularMatrix) {
    const check::Spectrum s = check::spectrum(
        matrix({{2.0, 2.0, 0.0}, {2.0, 2.0, 0.0}, {0.0, 0.0, 3.0}}), {true, true, true});
    int null = 0;
    for (int j = 1; j <= 3; ++j)
        if (std::fabs(s.values(j)) < 1e-15) null = j;
    ASSERT_NE(null, 0);
    EXPECT_NEAR(std::fabs(s.vectors(null)(1)), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(s.vectors(null)(1), -s.vectors(null)(2), 1e-15);
    EXPECT_EQ(s.vectors(null)(3), 0.0);
}

// The fixed direction is left out: its row and column do not count, its component is zero.
TEST(Spectrum, KeepsToTheFreeDirections) {
    const check::Spectrum s = check::spectrum(
        matrix({{2.0, 5.0, 0.0}, {5.0, 7.0, 0.0}, {0.0, 0.0, 3.0}}), {true, false, true});
    ASSERT_EQ(s.size, 2);
    EXPECT_EQ(std::min(s.values(1), s.values(2)), 2.0);
    EXPECT_EQ(std::max(s.values(1), s.values(2)), 3.0);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(s.vectors(j)(2), 0.0);
}

}  // namespace
