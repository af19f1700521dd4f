// The dense symmetric eigen-analysis: the spectrum of matrices whose eigenvalues are known by
// construction, and the null space where there is one.
#include "check/eigen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nlp/index.hpp"

namespace {

// Q diag(values) Q^T with Q a product of reflections that mixes every coordinate: a full
// matrix with the given spectrum.
check::Symmetric built(const std::vector<double>& values) {
    const std::size_t n = values.size();
    std::vector<std::vector<double>> q(n, std::vector<double>(n, 0.0));
    // From the identity, three reflections are applied from the left. Each keeps Q orthogonal, so
    // Q diag(values) Q^T has exactly the given eigenvalues, up to rounding.
    for (std::size_t i = 0; i < n; ++i) q[i][i] = 1.0;
    for (int r = 0; r < 3; ++r) {
        std::vector<double> u(n);
        double squares = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The first entry is sin(1) + 0.1 r, at least 0.84, so squares is positive even for n
            // = 1 and the division below is defined.
            u[i] = std::sin(1.0 + static_cast<double>(i) * (r + 1.3)) + 0.1 * r;
            squares = squares + u[i] * u[i];
        }
        for (std::size_t j = 0; j < n; ++j) {
            double along = 0.0;
            for (std::size_t i = 0; i < n; ++i) along = along + u[i] * q[i][j];
            // Column j becomes q - 2 (u.q / u.u) u. The product along must be complete before this
            // loop, which overwrites the entries it was summed from.
            for (std::size_t i = 0; i < n; ++i) q[i][j] = q[i][j] - 2.0 * along / squares * u[i];
        }
    }
    check::Symmetric a(static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        // Only entries with j <= i are written, the triangle that times() reads.
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < n; ++k) sum = sum + q[i][k] * values[k] * q[j][k];
            a(static_cast<int>(i), static_cast<int>(j)) = sum;
        }
    }
    return a;
}

// a x, from the lower triangle.
std::vector<double> times(const check::Symmetric& a, const std::vector<double>& x) {
    std::vector<double> y(x.size(), 0.0);
    for (int i = 0; i < a.size; ++i) {
        const std::size_t r = NLP::to_size(i);
        for (int j = 0; j <= i; ++j) {
            const std::size_t c = NLP::to_size(j);
            y[r] = y[r] + a(i, j) * x[c];
            // An entry below the diagonal also stands for its mirror image (j, i). A diagonal
            // entry has none and would count twice without the test.
            if (j < i) y[c] = y[c] + a(i, j) * x[r];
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
    // Compared by position: the values are listed in ascending order, with 2.0 twice, so a
    // repeated eigenvalue must appear twice.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(e.values[i], values[i], 1e-12);
    EXPECT_NEAR(e.largest, 40.0, 1e-12);
    EXPECT_TRUE(e.null.empty());
}

// Three zero eigenvalues among others from 1e-6 to 1e3: the three null vectors, orthonormal,
// each mapped to zero.
TEST(Eigen, GivesABasisOfTheNullSpace) {
    const std::vector<double> values = {1e3, 0.0, 5.0, 1e-6, 0.0, 20.0, 0.0, 3.0, 1.0};
    check::Symmetric a = built(values);
    // Taken before the call, so that times() works on the matrix as built, whatever eigen does to
    // its argument.
    const check::Symmetric copy = a;
    const check::Eigen e = check::eigen(a, 1e-12);
    ASSERT_TRUE(e.found);
    // The eigenvalue 1e-6, a billionth of the largest, must not count as zero: three vectors, not
    // four.
    ASSERT_EQ(e.null.size(), 3u);
    for (size_t x = 0; x < 3; ++x) {
        for (const double entry : times(copy, e.null[x])) EXPECT_NEAR(entry, 0.0, 1e-11);
        for (size_t y = 0; y < 3; ++y) {
            double along = 0.0;
            for (size_t i = 0; i < e.null[x].size(); ++i)
                along = along + e.null[x][i] * e.null[y][i];
            // A basis of a three-dimensional null space is not unique, so the test checks dot
            // products, not entries.
            EXPECT_NEAR(along, x == y ? 1.0 : 0.0, 1e-12);
        }
    }
}

TEST(Eigen, SmallSizes) {
    for (int n = 1; n <= 3; ++n) {
        std::vector<double> values;
        // The spectra are {-1}, {-1, 0} and {-1, 0, 1}, so zero is an eigenvalue from n = 2 on.
        for (int i = 0; i < n; ++i) values.push_back(i - 1.0);
        check::Symmetric a = built(values);
        const check::Eigen e = check::eigen(a, 1e-12);
        ASSERT_TRUE(e.found) << n;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(e.values[i], values[i], 1e-14) << n;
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
    // The upper block has eigenvalues 2 - 1 and 2 + 1; the -1, last on the diagonal, must come
    // first.
    const check::Small s = check::jacobi({{2.0, 1.0, 0.0}, {1.0, 2.0, 0.0}, {0.0, 0.0, -1.0}});
    ASSERT_EQ(s.values.size(), 3u);
    EXPECT_NEAR(s.values[0], -1.0, 1e-15);
    EXPECT_NEAR(s.values[1], 1.0, 1e-15);
    EXPECT_NEAR(s.values[2], 3.0, 1e-15);
    // The second index picks the eigenvalue: column 1 belongs to 1.0 and is (1, -1, 0) / sqrt(2),
    // with either sign.
    EXPECT_NEAR(std::fabs(s.vectors[0][1]), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(s.vectors[0][1], -s.vectors[1][1], 1e-15);
}

}  // namespace
