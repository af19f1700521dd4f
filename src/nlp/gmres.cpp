/*
 * Solves a x = b by building, in each cycle, an orthonormal basis from the residue and adding to x
 * the combination of it that makes the residue least. The matrix and the preconditioner enter only
 * as the two callbacks of g, and the basis and the triangle are overwritten by each cycle. Inside
 * a cycle the size of the residue is only tracked through the rotations; the value returned comes
 * from a fresh product with x.
 */
#include "nlp/gmres.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

namespace NLP {

namespace {

double dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum = sum + a[i] * b[i];
    return sum;
}

}  // namespace

double gmres(const Gmres& g, const std::vector<double>& b, std::vector<double>& x, int& products) {
    const std::size_t n = b.size();
    products = 0;
    x.assign(n, 0.0);
    const double size = std::sqrt(dot(b, b));
    if (!(size > 0.0)) return 0.0;
    g.precondition(b, x);
    std::vector<double> y(n);
    std::vector<double> r(n);
    const std::size_t m = static_cast<std::size_t>(g.restart);
    std::vector<std::vector<double>> v(m + 1, std::vector<double>(n));
    // The Hessenberg matrix by column, rotated to a triangle as it grows, and its rotations.
    std::vector<std::vector<double>> h(m, std::vector<double>(m + 1));
    std::vector<double> c(m), s(m), e(m + 1);
    for (;;) {
        g.multiply(x, y);
        products = products + 1;
        for (std::size_t i = 0; i < n; ++i) r[i] = b[i] - y[i];
        double beta = std::sqrt(dot(r, r));
        // One product is held back to measure the residue after the last update: with most = 24
        // and restart = 8, the cycles take 8, 8 and 4 steps, and 4 products measure.
        if (!(beta > g.tolerance * size) || products + 1 >= g.most) return beta / size;
        for (std::size_t i = 0; i < n; ++i) v[0][i] = r[i] / beta;
        std::fill(e.begin(), e.end(), 0.0);
        e[0] = beta;
        std::size_t k = 0;
        while (k < m && products + 1 < g.most) {
            // r is free as scratch here, as the residue already lives on, scaled, in v[0].
            g.precondition(v[k], r);
            g.multiply(r, v[k + 1]);
            products = products + 1;
            // Arnoldi, by modified Gram-Schmidt.
            for (std::size_t j = 0; j <= k; ++j) {
                h[k][j] = dot(v[k + 1], v[j]);
                for (std::size_t i = 0; i < n; ++i) v[k + 1][i] = v[k + 1][i] - h[k][j] * v[j][i];
            }
            h[k][k + 1] = std::sqrt(dot(v[k + 1], v[k + 1]));
            // A zero length leaves the vector unscaled; the rotation then makes e[k + 1] zero,
            // which ends the cycle before that vector is used.
            if (h[k][k + 1] > 0.0)
                for (std::size_t i = 0; i < n; ++i) v[k + 1][i] = v[k + 1][i] / h[k][k + 1];
            for (std::size_t j = 0; j < k; ++j) {
                const double upper = c[j] * h[k][j] + s[j] * h[k][j + 1];
                h[k][j + 1] = c[j] * h[k][j + 1] - s[j] * h[k][j];
                h[k][j] = upper;
            }
            const double hypotenuse = std::hypot(h[k][k], h[k][k + 1]);
            c[k] = hypotenuse > 0.0 ? h[k][k] / hypotenuse : 1.0;
            s[k] = hypotenuse > 0.0 ? h[k][k + 1] / hypotenuse : 0.0;
            h[k][k] = hypotenuse;
            h[k][k + 1] = 0.0;
            // Must precede the change of e[k]. A column (3, 4) gives c = 0.6 and s = 0.8, so e[k]
            // = 1 becomes 0.6 and leaves a residue of size 0.8.
            e[k + 1] = -s[k] * e[k];
            e[k] = c[k] * e[k];
            k = k + 1;
            if (!(std::fabs(e[k]) > g.tolerance * size) || !(h[k - 1][k - 1] > 0.0)) break;
        }
        // The least squares of the triangle, then x += m^-1 (V w).
        std::vector<double> w(k);
        // Back substitution from the last row; h[l][j] is row j of column l.
        for (std::size_t j = k; j-- > 0;) {
            double sum = e[j];
            for (std::size_t l = j + 1; l < k; ++l) sum = sum - h[l][j] * w[l];
            w[j] = h[j][j] > 0.0 ? sum / h[j][j] : 0.0;
        }
        std::fill(r.begin(), r.end(), 0.0);
        for (std::size_t j = 0; j < k; ++j)
            for (std::size_t i = 0; i < n; ++i) r[i] = r[i] + w[j] * v[j][i];
        g.precondition(r, y);
        for (std::size_t i = 0; i < n; ++i) x[i] = x[i] + y[i];
    }
}

}  // namespace NLP
