// Newton's method with a sparse Cholesky factorisation and the library's line search.
#pragma once

#include <cmath>
#include <optional>

#include "nlp/cholesky.hpp"
#include "nlp/nlp.hpp"

namespace NLP {

namespace newton_detail {

// The largest absolute diagonal entry of h, or 1.0 where there is none: the measure of the
// matrix the first shift is taken from.
inline double diagonal_scale(const Sparse& h) {
    double largest = 0.0;
    for (int j = 0; j < h.n; ++j) {
        const int first = h.start[j];
        if (first < h.start[j + 1] && h.row[first] == j) {
            const double a = std::fabs(h.value[first]);
            if (a > largest) largest = a;
        }
    }
    return largest > 0.0 ? largest : 1.0;
}

inline bool finite(const Sparse& h) {
    for (const double v : h.value)
        if (!std::isfinite(v)) return false;
    return true;
}

// The first shift tried, as a share of the diagonal scale, and the last before the matrix is
// taken for one no shift can help: by then the step is a steepest-descent step shorter than any
// the line search could use.
constexpr double first_shift = 1.0e-10;
constexpr double last_shift = 1.0e10;

// A factorisation serves the step after its own when the line search took that step nearly
// whole, t within this of 1: the quadratic model of the energy the matrix makes held along the
// step, and the matrix at the new point differs little. It goes on serving while each step cuts
// the largest out-of-balance force at least reuse_contraction times. A solve with the factor in
// hand costs a small share of a new factorisation (a hundredth on a large net): a pretensioned
// saddle under load is solved with a single factorisation.
constexpr double whole_step = 0.1;
constexpr double reuse_contraction = 10.0;

}  // namespace newton_detail

template <Objective F>
NewtonOutcome Instance<F>::newton(int n, int iteration_limit, int line_search_limit,
                                  double tolerance, double curvature_factor, Vector& x,
                                  Vector& g) requires SecondOrder<F> {
    NewtonOutcome result;
    // Made at the first step: a start within tolerance needs neither.
    Sparse h;
    std::optional<Cholesky> cholesky;
    Vector d(n);
    Vector x0(n);
    double* dv = d.upto(n);
    const double* xv = x.upto(n);
    double* x0v = x0.upto(n);

    double f = objective_(n, x, g);
    int k = 0;
    auto unfactorable = [&] {
        result.unfactorable = true;
        result.outcome = Outcome{k, f, false};
        return result;
    };
    double largest = norm(n, g);
    bool reuse = false;  // the factor in hand serves this step
    while (k < iteration_limit && largest > tolerance) {
        if (!cholesky) {
            h = objective_.pattern();
            cholesky.emplace(h);
        }
        if (!reuse) {
            objective_.hessian(n, x, h);
            if (!newton_detail::finite(h)) return unfactorable();
            // Without a shift first: near an equilibrium of a pretensioned net the matrix is
            // positive definite, and the exact step converges fastest.
            double shift = 0.0;
            if (!cholesky->factor(shift)) {
                const double scale = newton_detail::diagonal_scale(h);
                shift = newton_detail::first_shift * scale;
                while (!cholesky->factor(shift)) {
                    shift = shift * 10.0;
                    if (!(shift <= newton_detail::last_shift * scale) || !std::isfinite(shift))
                        return unfactorable();
                }
                result.shifted = result.shifted + 1;
                if (shift > result.largest_shift) result.largest_shift = shift;
            }
            result.factorisations = result.factorisations + 1;
        }
        k = k + 1;
        cholesky->solve(g, d);
        for (int i = 0; i < n; ++i) {
            dv[i] = -dv[i];
            x0v[i] = xv[i];
        }
        double t = 0.0;
        f = search(n, line_search_limit, curvature_factor, f, x, g, d, x0, &t);
        const double before = largest;
        largest = norm(n, g);
        reuse = reuse ? largest * newton_detail::reuse_contraction <= before
                      : std::fabs(t - 1.0) <= newton_detail::whole_step;
        if (watch_) watch_(k, g);
    }
    result.outcome = Outcome{k, f, largest <= tolerance};
    return result;
}

}  // namespace NLP
