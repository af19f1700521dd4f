// Dense symmetric eigen-analysis. The matrix is first scaled to entries of at most 1 in size,
// so that no square below overflows; every sum runs in a fixed order, so that the same matrix
// gives the same numbers on every run.
#include "check/eigen.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace check {

double dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum = sum + a[i] * b[i];
    return sum;
}

namespace {

using check::dot;  // beside the dot of entry ranges below
using std::size_t;

// sqrt(a * a + b * b) without overflow.
double pythag(double a, double b) {
    a = std::fabs(a);
    b = std::fabs(b);
    if (a > b) {
        const double q = b / a;
        return a * std::sqrt(1.0 + q * q);
    }
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return b * std::sqrt(1.0 + q * q);
}

// x[from..to) . y[from..to) as four running sums, over the entries 0, 1, 2, 3 modulo 4 from
// from, added in that order at the end: an order the processor can keep in its vector lanes.
double dot(const double* x, const double* y, size_t from, size_t to) {
    double s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    size_t j = from;
    for (; j + 4 <= to; j += 4) {
        s0 = s0 + x[j] * y[j];
        s1 = s1 + x[j + 1] * y[j + 1];
        s2 = s2 + x[j + 2] * y[j + 2];
        s3 = s3 + x[j + 3] * y[j + 3];
    }
    if (j < to) s0 = s0 + x[j] * y[j];
    if (j + 1 < to) s1 = s1 + x[j + 1] * y[j + 1];
    if (j + 2 < to) s2 = s2 + x[j + 2] * y[j + 2];
    return ((s0 + s1) + s2) + s3;
}

// The tridiagonal matrix T = Q^T A Q, diagonal d, off-diagonal e (e[i] couples i and i + 1),
// and Q = H_0 H_1 ... H_(n-3) as its reflections H_k = I - beta[k] v v^T, v kept in column k of
// the matrix below the diagonal.
struct Tridiagonal {
    std::vector<double> d, e, beta;
};

// A reflection H = I - beta v v^T that zeroes column k below its first subdiagonal entry,
// which becomes alpha; beta 0 when the column is zero there already.
struct Reflection {
    double alpha = 0.0;
    double beta = 0.0;
};

// From column k of the matrix as it stands: v (entries k + 1..n - 1) and the reflection.
Reflection reflect(const Symmetric& a, int k, std::vector<double>& v) {
    const int n = a.size;
    double squares = 0.0;
    for (int i = k + 1; i < n; ++i) squares = squares + a(i, k) * a(i, k);
    if (squares == 0.0) return Reflection{};
    const double x = a(k + 1, k);
    Reflection r;
    r.alpha = x > 0.0 ? -std::sqrt(squares) : std::sqrt(squares);
    for (int i = k + 1; i < n; ++i) v[static_cast<size_t>(i)] = a(i, k);
    v[static_cast<size_t>(k + 1)] = x - r.alpha;
    // v^T v = squares - 2 alpha x + alpha^2, with alpha^2 = squares.
    r.beta = 2.0 / ((squares + squares) - (r.alpha + r.alpha) * x);
    return r;
}

// Adds row i's share of A v over the block from column `from`, to p: its entries below the
// diagonal to p_j by symmetry, and to p_i as a dot product.
void gather(const double* ai, const std::vector<double>& v, size_t from, size_t i,
            std::vector<double>& p) {
    const double vi = v[i];
    for (size_t j = from; j < i; ++j) p[j] = p[j] + ai[j] * vi;
    p[i] = p[i] + (dot(ai, v.data(), from, i) + ai[i] * vi);
}

// Householder reduction. Each step forms p = A v over the trailing block, w = beta p -
// (beta^2 v^T p / 2) v, and the block less v w^T + w v^T. The block is the bulk of the work and
// of the memory traffic, so one pass over it both takes off step k's update and forms step
// k + 1's product: step k + 1's column is updated first, on its own, to give its v.
Tridiagonal reduce(Symmetric& a) {
    const int n = a.size;
    Tridiagonal t;
    t.d.assign(static_cast<size_t>(n), 0.0);
    t.e.assign(static_cast<size_t>(n), 0.0);
    t.beta.assign(static_cast<size_t>(n), 0.0);
    std::vector<double> v(static_cast<size_t>(n), 0.0);
    std::vector<double> p(static_cast<size_t>(n), 0.0);
    std::vector<double> next_v(static_cast<size_t>(n), 0.0);
    std::vector<double> next_p(static_cast<size_t>(n), 0.0);
    Reflection r;
    if (n >= 3) {
        r = reflect(a, 0, v);
        if (r.beta != 0.0)
            for (size_t i = 1; i < static_cast<size_t>(n); ++i)
                gather(&a(static_cast<int>(i), 0), v, 1, i, p);
    }
    for (int k = 0; k + 2 < n; ++k) {
        const size_t first = static_cast<size_t>(k + 1);
        t.d[static_cast<size_t>(k)] = a(k, k);
        t.e[static_cast<size_t>(k)] = r.beta != 0.0 ? r.alpha : a(k + 1, k);
        t.beta[static_cast<size_t>(k)] = r.beta;
        const bool more = k + 3 < n;  // step k + 1 reflects too
        if (r.beta != 0.0) {
            double vp = 0.0;
            for (size_t i = first; i < static_cast<size_t>(n); ++i) {
                p[i] = r.beta * p[i];
                vp = vp + v[i] * p[i];
            }
            const double half = 0.5 * r.beta * vp;
            for (size_t i = first; i < static_cast<size_t>(n); ++i) p[i] = p[i] - half * v[i];
            for (size_t i = first; i < static_cast<size_t>(n); ++i)
                a(static_cast<int>(i), k) = v[i];
            const size_t update_from = more ? first + 1 : first;
            if (more) {
                // Column k + 1, the diagonal entry included, ahead of the rest.
                for (size_t i = first; i < static_cast<size_t>(n); ++i) {
                    double& entry = a(static_cast<int>(i), k + 1);
                    entry = entry - (v[i] * p[first] + p[i] * v[first]);
                }
            }
            if (!more) {
                for (size_t i = first; i < static_cast<size_t>(n); ++i) {
                    double* const ai = &a(static_cast<int>(i), 0);
                    for (size_t j = update_from; j <= i; ++j)
                        ai[j] = ai[j] - (v[i] * p[j] + p[i] * v[j]);
                }
            }
        }
        if (!more) break;
        const Reflection following = reflect(a, k + 1, next_v);
        const size_t from = first + 1;
        std::fill(next_p.begin(), next_p.end(), 0.0);
        for (size_t i = from; i < static_cast<size_t>(n); ++i) {
            double* const ai = &a(static_cast<int>(i), 0);
            if (r.beta != 0.0) {
                const double vi = v[i];
                const double wi = p[i];
                for (size_t j = from; j <= i; ++j) ai[j] = ai[j] - (vi * p[j] + wi * v[j]);
            }
            if (following.beta != 0.0) gather(ai, next_v, from, i, next_p);
        }
        std::swap(v, next_v);
        std::swap(p, next_p);
        r = following;
    }
    if (n >= 2) {
        t.d[static_cast<size_t>(n - 2)] = a(n - 2, n - 2);
        t.e[static_cast<size_t>(n - 2)] = a(n - 1, n - 2);
    }
    if (n >= 1) t.d[static_cast<size_t>(n - 1)] = a(n - 1, n - 1);
    return t;
}

// The eigenvalues of the tridiagonal matrix by implicit QL with Wilkinson's shift, into d;
// false when an eigenvalue takes more than 60 sweeps (a NaN never settles).
bool diagonalise(std::vector<double> d, std::vector<double> e, std::vector<double>& values) {
    const int n = static_cast<int>(d.size());
    for (int l = 0; l < n; ++l) {
        int sweeps = 0;
        for (;;) {
            int m = l;
            for (; m + 1 < n; ++m) {
                const double dd =
                    std::fabs(d[static_cast<size_t>(m)]) + std::fabs(d[static_cast<size_t>(m + 1)]);
                if (std::fabs(e[static_cast<size_t>(m)]) + dd == dd) break;
            }
            if (m == l) break;
            if (++sweeps > 60) return false;
            double g = (d[static_cast<size_t>(l + 1)] - d[static_cast<size_t>(l)]) /
                       (2.0 * e[static_cast<size_t>(l)]);
            double r = pythag(g, 1.0);
            g = d[static_cast<size_t>(m)] - d[static_cast<size_t>(l)] +
                e[static_cast<size_t>(l)] / (g + (g < 0.0 ? -r : r));
            double s = 1.0;
            double c = 1.0;
            double p = 0.0;
            bool split = false;
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e[static_cast<size_t>(i)];
                const double b = c * e[static_cast<size_t>(i)];
                r = pythag(f, g);
                e[static_cast<size_t>(i + 1)] = r;
                if (r == 0.0) {
                    // The rotation underflowed: the matrix splits here.
                    d[static_cast<size_t>(i + 1)] = d[static_cast<size_t>(i + 1)] - p;
                    e[static_cast<size_t>(m)] = 0.0;
                    split = true;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d[static_cast<size_t>(i + 1)] - p;
                r = (d[static_cast<size_t>(i)] - g) * s + 2.0 * c * b;
                p = s * r;
                d[static_cast<size_t>(i + 1)] = g + p;
                g = c * r - b;
            }
            if (split) continue;
            d[static_cast<size_t>(l)] = d[static_cast<size_t>(l)] - p;
            e[static_cast<size_t>(l)] = g;
            e[static_cast<size_t>(m)] = 0.0;
        }
    }
    values = std::move(d);
    std::sort(values.begin(), values.end());
    return true;
}

// Solves (T - shift I) x = b in place by Gaussian elimination with row exchanges; a pivot of
// zero is taken as tiny, as inverse iteration wants.
void solve(const Tridiagonal& t, double shift, double tiny, std::vector<double>& x) {
    const size_t n = t.d.size();
    // Row i of the band: lower l, diagonal u0, first and second upper u1, u2.
    std::vector<double> u0(n), u1(n), u2(n), l(n);
    std::vector<char> swapped(n);
    for (size_t i = 0; i < n; ++i) {
        u0[i] = t.d[i] - shift;
        u1[i] = i + 1 < n ? t.e[i] : 0.0;
        u2[i] = 0.0;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const double below = t.e[i];  // entry (i + 1, i)
        if (std::fabs(below) > std::fabs(u0[i])) {
            // Row i + 1 becomes the pivot row.
            swapped[i] = 1;
            const double d1 = u0[i + 1];
            const double e1 = u1[i + 1];
            l[i] = u0[i] / below;
            u0[i + 1] = u1[i] - l[i] * d1;
            u1[i + 1] = -l[i] * e1;
            u0[i] = below;
            u1[i] = d1;
            u2[i] = e1;
        } else {
            if (u0[i] == 0.0) u0[i] = tiny;
            l[i] = below / u0[i];
            u0[i + 1] = u0[i + 1] - l[i] * u1[i];
        }
    }
    if (n > 0 && u0[n - 1] == 0.0) u0[n - 1] = tiny;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (swapped[i]) {
            const double top = x[i];
            x[i] = x[i + 1];
            x[i + 1] = top - l[i] * x[i];
        } else {
            x[i + 1] = x[i + 1] - l[i] * x[i];
        }
    }
    for (size_t k = n; k-- > 0;) {
        double sum = x[k];
        if (k + 1 < n) sum = sum - u1[k] * x[k + 1];
        if (k + 2 < n) sum = sum - u2[k] * x[k + 2];
        x[k] = sum / u0[k];
    }
}

// Scales x to unit length; false when it has none.
bool normalise(std::vector<double>& x) {
    const double length = std::sqrt(dot(x, x));
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    for (double& xi : x) xi = xi / length;
    return true;
}

}  // namespace

Eigen eigen(Symmetric& a, double small) {
    Eigen result;
    const int n = a.size;
    double scale = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            if (!std::isfinite(a(i, j))) return result;
            scale = std::max(scale, std::fabs(a(i, j)));
        }
    }
    if (scale == 0.0) scale = 1.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) a(i, j) = a(i, j) / scale;

    const Tridiagonal t = reduce(a);
    std::vector<double> values;
    if (!diagonalise(t.d, t.e, values)) return result;
    double largest = 0.0;
    for (const double value : values) largest = std::max(largest, std::fabs(value));
    const double bound = small * largest;

    // Inverse iteration from a fixed pseudo-random start, each vector kept orthogonal to those
    // before it: the eigenvalues wanted lie far closer to their shift than any other, so three
    // solves leave the rest of the spectrum below rounding.
    const double tiny = largest > 0.0 ? 1e-16 * largest : 1e-300;
    std::uint64_t seed = 88172645463325252ull;
    std::vector<std::vector<double>> found;  // the vectors so far, in the basis of T
    for (const double value : values) {
        if (std::fabs(value) > bound) continue;
        std::vector<double> x(static_cast<size_t>(n));
        for (double& xi : x) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            xi = static_cast<double>(seed >> 11) * 0x1.0p-53 - 0.5;
        }
        bool good = true;
        for (int round = 0; round < 3 && good; ++round) {
            solve(t, value, tiny, x);
            for (const std::vector<double>& y : found) {
                const double along = dot(x, y);
                for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] - along * y[i];
            }
            good = normalise(x);
        }
        if (!good) continue;
        found.push_back(x);
        // Back to the basis of the matrix: Q x = H_0 (H_1 (... H_(n-3) x)).
        for (int k = n - 3; k >= 0; --k) {
            const double beta = t.beta[static_cast<size_t>(k)];
            if (beta == 0.0) continue;
            double along = 0.0;
            for (int i = k + 1; i < n; ++i) along = along + a(i, k) * x[static_cast<size_t>(i)];
            along = beta * along;
            for (int i = k + 1; i < n; ++i)
                x[static_cast<size_t>(i)] = x[static_cast<size_t>(i)] - along * a(i, k);
        }
        result.null.push_back(std::move(x));
    }
    for (double& value : values) value = value * scale;
    result.values = std::move(values);
    result.largest = largest * scale;
    result.found = true;
    return result;
}

// Cyclic Jacobi rotations: each zeroes one off-diagonal entry, and the sum of their squares
// falls quadratically once small. The sweeps stop when it is below 1e-30 of the whole matrix's
// (entries off the diagonal about 1e-15 of the largest, so the eigenvalues are as good as the
// matrix's own rounding).
Small jacobi(std::vector<std::vector<double>> a, Order order) {
    const size_t m = a.size();
    std::vector<std::vector<double>> v(m, std::vector<double>(m, 0.0));
    double whole = 0.0;
    for (size_t i = 0; i < m; ++i) {
        v[i][i] = 1.0;
        for (size_t j = 0; j < m; ++j) whole = whole + a[i][j] * a[i][j];
    }
    for (int sweep = 1; sweep <= 50; ++sweep) {
        double off = 0.0;
        for (size_t p = 0; p < m; ++p)
            for (size_t q = p + 1; q < m; ++q) off = off + a[p][q] * a[p][q];
        if (!(off > 1e-30 * whole)) break;
        for (size_t p = 0; p < m; ++p) {
            for (size_t q = p + 1; q < m; ++q) {
                if (a[p][q] == 0.0) continue;
                // The angle that zeroes a[p][q]: t = tan, from theta = (aqq - app) / (2 apq),
                // the smaller root of t*t + 2 theta t - 1 = 0.
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                double t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                if (std::fabs(theta) > 1e150) t = 0.5 / std::fabs(theta);
                if (theta < 0.0) t = -t;
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (size_t k = 0; k < m; ++k) {
                    const double kp = a[k][p];
                    const double kq = a[k][q];
                    a[k][p] = c * kp - s * kq;
                    a[k][q] = s * kp + c * kq;
                }
                for (size_t k = 0; k < m; ++k) {
                    const double pk = a[p][k];
                    const double qk = a[q][k];
                    a[p][k] = c * pk - s * qk;
                    a[q][k] = s * pk + c * qk;
                }
                for (size_t k = 0; k < m; ++k) {
                    const double kp = v[k][p];
                    const double kq = v[k][q];
                    v[k][p] = c * kp - s * kq;
                    v[k][q] = s * kp + c * kq;
                }
            }
        }
    }
    // In increasing order of the eigenvalues, ties by position; or by position alone.
    std::vector<size_t> by(m);
    for (size_t i = 0; i < m; ++i) by[i] = i;
    if (order == Order::increasing)
        std::stable_sort(by.begin(), by.end(),
                         [&](size_t x, size_t y) { return a[x][x] < a[y][y]; });
    Small result;
    result.values.resize(m);
    result.vectors.assign(m, std::vector<double>(m, 0.0));
    for (size_t j = 0; j < m; ++j) {
        result.values[j] = a[by[j]][by[j]];
        for (size_t i = 0; i < m; ++i) result.vectors[i][j] = v[i][by[j]];
    }
    return result;
}

}  // namespace check
