// The dense BFGS minimiser. It keeps the inverse-Hessian approximation H, symmetric, as its
// packed lower triangle, starts it from the identity, and before each new direction applies
// the self-scaling BFGS update with the latest step:
//   H+ = gamma (H - (H y)(H y)' / (y.H.y) + w w') + s s' / (s.y),
//   gamma = s.y / y.H.y,  w = sqrt(y.H.y) (s / (s.y) - H y / (y.H.y)).
// The new direction is -H+ g. There is no guard on s.y or y.H.y: a step that ended on the
// line search's trial limit may give infinities or NaN, or a negative y.H.y, whose square root
// fails with ArgumentError.
#pragma once

#include "nlp/arithmetic.hpp"
#include "nlp/frame.hpp"
#include "nlp/nlp.hpp"

namespace NLP {

// Position of entry (i, j), i >= j, of an n by n symmetric matrix stored by diagonals: the
// main diagonal at 1..n, the first subdiagonal (2,1), (3,2), ... at n+1..2n-1, and so on, the
// last position n(n+1)/2 holding (n,1). With e = i - j:
//   pos = j + e (2n - e + 1) / 2,
// every intermediate checked; the halving is exact since e (2n - e + 1) is even.
inline int pos(int n, int i, int j) {
    const int e = checked_subtract(i, j, "i - j");
    const int twice = checked_multiply(2, n, "2 * n");
    int width = checked_add(twice, j, "2 * n + j");
    width = checked_subtract(width, i, "2 * n + j - i");
    width = checked_add(width, 1, "2 * n + j - i + 1");
    const int product = checked_multiply(e, width, "(i - j) * (2 * n + j - i + 1)");
    return checked_add(j, product / 2, "pos");
}

// Row i of H v from the stored triangle: H(i,i) v(i) first, then H(i,j) v(j) for j < i, then
// H(j,i) v(j) for j > i, each read at its place below the diagonal.
inline double row(int n, const Vector& h, const Vector& v, int i) {
    double t = h(pos(n, i, i)) * v(i);
    for (int j = 1; j < i; ++j) t = t + h(pos(n, i, j)) * v(j);
    for (int j = i + 1; j <= n; ++j) t = t + h(pos(n, j, i)) * v(j);
    return t;
}

// The packed triangle and the product H y of the current update, as the frame's rule.
struct BfgsRule {
    Vector h;   // H at positions 1..n(n+1)/2
    Vector hy;  // H y

    // H = I. The count n(n+1) must fit before anything is allocated or evaluated.
    explicit BfgsRule(int n)
        : h(checked_multiply(n, checked_add(n, 1, "n + 1"), "n * (n + 1)") / 2), hy(n) {
        identity(n);
    }

    void identity(int n) {
        for (int i = 1; i <= n; ++i) {
            h(pos(n, i, i)) = 1.0;
            for (int j = i + 1; j <= n; ++j) h(pos(n, j, i)) = 0.0;
        }
    }

    // Forgets what H had learnt: H = I again, as at the start.
    void restart(int, int n, const Vector&, const Vector&) { identity(n); }

    void start(int, const Vector&, const Vector&) {}

    // Updates H with the pair (s, y), then d = -H g. Between the two, d holds w.
    void direction(int n, const Vector& s, const Vector& y, const Vector& g, Vector& d) {
        for (int i = 1; i <= n; ++i) hy(i) = row(n, h, y, i);
        double sy = 0.0;
        double yhy = 0.0;
        for (int i = 1; i <= n; ++i) {
            sy = sy + s(i) * y(i);
            yhy = yhy + y(i) * hy(i);
        }
        // w = sqrt(y.H.y) s / (s.y) - H y / sqrt(y.H.y)
        const double r = root(yhy);
        const double q = r / sy;
        Vector& w = d;
        for (int i = 1; i <= n; ++i) w(i) = q * s(i) - hy(i) / r;
        const double gamma = sy / yhy;
        // H(i,j) = ((H(i,j) - hy(i) hy(j) / y.H.y) + w(i) w(j)) gamma + s(i) s(j) / s.y; each
        // entry depends only on its own old value.
        for (int i = 1; i <= n; ++i) {
            const double a = hy(i) / yhy;
            const double b = s(i) / sy;
            for (int j = 1; j <= i; ++j) {
                const int p = pos(n, i, j);
                h(p) = ((h(p) - a * hy(j)) + w(i) * w(j)) * gamma + b * s(j);
            }
        }
        for (int i = 1; i <= n; ++i) d(i) = -row(n, h, g, i);
    }

    void update(int, int, const Vector&, const Vector&) {}
};

template <Objective F>
Outcome Instance<F>::bfgs(int n, int iteration_limit, int line_search_limit, double tolerance,
                          double curvature_factor, Vector& x, Vector& g) {
    BfgsRule rule(n);
    return frame(rule, n, iteration_limit, line_search_limit, tolerance, curvature_factor, x, g);
}

}  // namespace NLP
