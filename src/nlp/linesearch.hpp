// The line search shared by the minimisers, and its cubic interpolation step.
//
// Along the line the point is x0 + t*d. A unit trial comes first; the step is then doubled
// while the value keeps falling with a negative slope; then safeguarded cubic interpolation
// places trials inside the bracket [a, b], which shrinks by the sign of the slope alone. There
// is no sufficient-decrease constant: a trial is accepted when it is no higher than either end
// and its slope has shrunk enough. Comparisons are written so that a NaN fails every test.
#pragma once

#include <cmath>
#include <cstdio>

#include "nlp/nlp.hpp"

namespace NLP {

// The slope along d at the point whose gradient is g: d.g, summed in increasing i from 0.0.
inline double slope(int n, const Vector& d, const Vector& g) {
    const double* dv = d.upto(n);
    const double* gv = g.upto(n);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum = sum + dv[i] * gv[i];
    return sum;
}

// x = t * d + x0, the trial point at step t.
inline void trial(int n, double t, const Vector& d, const Vector& x0, Vector& x) {
    const double* dv = d.upto(n);
    const double* x0v = x0.upto(n);
    double* xv = x.upto(n);
    for (int i = 0; i < n; ++i) xv[i] = t * dv[i] + x0v[i];
}

template <Objective F>
double Instance<F>::linesearch(int n, int line_search_limit, double curvature_factor, double f,
                               Vector& x, Vector& g, const Vector& d) {
    Vector x0(n);
    const double* xv = x.upto(n);
    double* x0v = x0.upto(n);
    for (int i = 0; i < n; ++i) x0v[i] = xv[i];
    return search(n, line_search_limit, curvature_factor, f, x, g, d, x0);
}

template <Objective F>
double Instance<F>::search(int n, int line_search_limit, double curvature_factor, double f,
                           Vector& x, Vector& g, const Vector& d, const Vector& x0, double* step) {
    const double dg0 = slope(n, d, g);

    // A zero slope fails too: a stationary start is not accepted. A NaN slope goes on.
    if (dg0 >= 0.0) {
        if (console_ != nullptr) {
            std::fputs("Line Search Failure\n", console_);
            std::fflush(console_);
        }
        throw HALT();
    }
    const double bound = -(dg0 * curvature_factor);

    {
        const double* dv = d.upto(n);
        const double* x0v = x0.upto(n);
        double* xv = x.upto(n);
        for (int i = 0; i < n; ++i) xv[i] = x0v[i] + dv[i];
    }
    double fb = objective_(n, x, g);
    double gb = slope(n, d, g);
    double a = 0.0;
    double fa = f;
    double ga = dg0;
    double b = 1.0;

    // Doubling without a count limit, while the value falls with a negative slope.
    while (gb < 0.0 && fb < fa) {
        a = b;
        fa = fb;
        ga = gb;
        b = b + b;
        trial(n, b, d, x0, x);
        fb = objective_(n, x, g);
        gb = slope(n, d, g);
    }

    // At least one interpolation trial, even when the limit is below 1. The trial that reaches
    // the limit is returned, accepted or not.
    int k = 1;
    for (;;) {
        const double t = cubic(a, b, fa, fb, ga, gb);
        trial(n, t, d, x0, x);
        const double fnew = objective_(n, x, g);
        const double dg = slope(n, d, g);
        if (step != nullptr) *step = t;
        if (fnew <= fa && fnew <= fb && std::fabs(dg) <= bound) return fnew;
        if (!(k < line_search_limit)) return fnew;
        k = k + 1;
        // A zero or NaN slope makes the trial the upper end.
        if (dg < 0.0) {
            a = t;
            fa = fnew;
            ga = dg;
        } else {
            b = t;
            fb = fnew;
            gb = dg;
        }
    }
}

template <Objective F>
double Instance<F>::cubic(double a, double b, double fa, double fb, double ga, double gb) {
    if (ga == 0.0) return a;
    if (gb == 0.0) return b;
    const double theta = 3.0 * (fa - fb) / (b - a) + ga + gb;
    // s = sqrt(|ga * gb|) without forming the product, which may overflow.
    const double s = std::sqrt(std::fabs(ga)) * std::sqrt(std::fabs(gb));
    const double size = std::fabs(theta);
    // gamma = sqrt(theta^2 - ga * gb), scaled by the larger of |theta| and s.
    double gamma;
    if ((ga < 0.0 && gb > 0.0) || (ga > 0.0 && gb < 0.0)) {
        if (s <= size) {
            const double r = s / size;
            gamma = size * std::sqrt(1.0 + r * r);
        } else {
            const double r = size / s;
            gamma = s * std::sqrt(1.0 + r * r);
        }
    } else {
        // Equal signs: no real minimiser when s > |theta| (or a value is NaN).
        if (!(s <= size)) return (a + b) * 0.5;
        const double r = s / size;
        gamma = size * std::sqrt(1.0 - r * r);
    }
    // p = gamma - theta; for theta > 0 the equal -(ga * gb) / (theta + gamma) avoids cancellation.
    double p;
    if (theta > 0.0) {
        p = -(ga * gb) / (theta + gamma);
    } else {
        p = gamma - theta;
    }
    const double t = b - (b - a) * (gb + p) / ((gb - ga) + 2.0 * gamma);
    if (a <= t && t <= b) return t;
    return (a + b) * 0.5;
}

}  // namespace NLP
