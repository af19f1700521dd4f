// The dense symmetric eigen-analysis: the spectrum of matrices whose eigenvalues are known by
// construction, and the null space where there is one.
#include "check/eigen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Q diag(values) Q^T with Q a product of reflections that mixes every coordinate: a full
// matrix with the given spectrum.
check::Symmetric built(const std::vector<double>& values) {
    const int n = static_cast<int>(values.size());
    std::vector<std::vector<double>> q(static_cast<size_t>(n), std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) q[i][i] = 1.0;
    for (int r = 0; r < 3; ++r) {
        std::vector<double> u(static_cast<size_t>(n));
        double squares = 0.0;
        for (int i = 0; i < n; ++i) {
            u[i] = std::sin(1.0 + i * (r + 1.3)) + 0.1 * r;
            squares = squares + u[i] * u[i];
        }
        for (int j = 0; j < n; ++j) {
            double along = 0.0;
            for (int i = 0; i < n; ++i) along = along + u[i] * q[i][j];
            for (int i = 0; i < n; ++i) q[i][j] = q[i][j] - 2.0 * along / squares * u[i];
        }
    }
    check::Symmetric a(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum = sum + q[i][k] * values[k] * q[j][k];
            a(i, j) = sum;
        }
    }
    return a;
}

// a x, from the lower triangle.
std::vector<double> times(const check::Symmetric& a, const std::vector<double>& x) {
    std::vector<double> y(x.size(), 0.0);
    for (int i = 0; i < a.size; ++i) {
        for (int j = 0; j <= i; ++j) {
            y[i] = y[i] + a(i, j) * x[j];
            if (j < i) y[j] = y[j] + a(i, j) * x[i];
        }
    }
    return y;
}

TEST(Eigen, FindsTheSpectrumOfAFullMatrix) {
    const std::vector<double> values = {-3.0, 0.5, 1.0, 2.0, 2.0, 7.0, 11.0, 40.0};
    check::Symmetric a = built(values);
    const check::Eigen e = check::eigen(a, 1e-12);
    ASSERT_TRUE(e.found);
    ASSERT_EQ(e.values.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(e.values[i], values[i], 1e-12);
    EXPECT_NEAR(e.largest, 40.0, 1e-12);
    EXPECT_TRUE(e.null.empty());
}

// Three zero eigenvalues among others from 1e-6 to 1e3: the three null vectors, orthonormal,
// each mapped to zero.
TEST(Eigen, GivesABasisOfTheNullSpace) {
    const std::vector<double> values = {1e3, 0.0, 5.0, 1e-6, 0.0, 20.0, 0.0, 3.0, 1.0};
    check::Symmetric a = built(values);
    const check::Symmetric copy = a;
    const check::Eigen e = check::eigen(a, 1e-12);
    ASSERT_TRUE(e.found);
    ASSERT_EQ(e.null.size(), 3u);
    for (size_t x = 0; x < 3; ++x) {
        for (const double entry : times(copy, e.null[x])) EXPECT_NEAR(entry, 0.0, 1e-11);
        for (size_t y = 0; y < 3; ++y) {
            double along = 0.0;
            for (size_t i = 0; i < e.null[x].size(); ++i)
                along = along + e.null[x][i] * e.null[y][i];
            EXPECT_NEAR(along, x == y ? 1.0 : 0.0, 1e-12);
        }
    }
}

TEST(Eigen, SmallSizes) {
    for (int n = 1; n <= 3; ++n) {
        std::vector<double> values;
        for (int i = 0; i < n; ++i) values.push_back(i - 1.0);
        check::Symmetric a = built(values);
        const check::Eigen e = check::eigen(a, 1e-12);
        ASSERT_TRUE(e.found) << n;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(e.values[i], i - 1.0, 1e-14) << n;
        EXPECT_EQ(e.null.size(), n >= 2 ? 1u : 0u) << n;
    }
}

TEST(Eigen, NotANumberIsNotFound) {
    check::Symmetric a(3);
    a(0, 0) = 1.0;
    a(2, 1) = std::nan("");
    EXPECT_FALSE(check::eigen(a, 1e-12).found);
}

TEST(Jacobi, OrdersTheEigenvalues) {
    const check::Small s = check::jacobi({{2.0, 1.0, 0.0}, {1.0, 2.0, 0.0}, {0.0, 0.0, -1.0}});
    ASSERT_EQ(s.values.size(), 3u);
    EXPECT_NEAR(s.values[0], -1.0, 1e-15);
    EXPECT_NEAR(s.values[1], 1.0, 1e-15);
    EXPECT_NEAR(s.values[2], 3.0, 1e-15);
    EXPECT_NEAR(std::fabs(s.vectors[0][1]), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(s.vectors[0][1], -s.vectors[1][1], 1e-15);
}

}  // namespace
