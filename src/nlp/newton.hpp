// Newton's method with a sparse Cholesky factorisation, made globally convergent by a shift of
// the diagonal that persists from step to step (a Levenberg-Marquardt regularisation) and by
// backtracking along each step until the value falls enough.
//
// The scheme, one step:
//  1. The matrix. The objective's exact Hessian H first, where it says H has terms that may make
//     it indefinite (so that convergence stays quadratic wherever H is positive definite); where
//     H + shift I does not factorise, its convex part instead, the same shift first. While the
//     convex part does not factorise either, the shift grows: from a floor (a share of the
//     largest diagonal entry, never below the smallest normal double, so it cannot underflow to
//     0 and loop) tenfold at a time, a bounded number of times.
//  2. The direction d = -(H + shift I)^-1 g. It is a descent direction: H + shift I was
//     factorised as L L^T with positive pivots, so it is positive definite, so is its inverse,
//     and g.d = -g^T (H + shift I)^-1 g < 0 for every g != 0. Where rounding leaves g.d not
//     negative (a nearly singular matrix), the shift grows and the convex part is factorised
//     again; a factor kept from an earlier step is simply dropped.
//  3. The step. Trials x + t d from t = 1, halved until the value falls by at least
//     1e-4 t |g.d| (Armijo's condition, which a descent direction meets for a t small enough):
//     every step lowers the value. Where the fall the model predicts is below what the value can
//     resolve in rounding (near an equilibrium at a tight tolerance), a trial that lowers norm(g)
//     without raising the value beyond that resolution is taken instead. A trial that no longer
//     moves x (t d below the last bit of every x(i)) ends the method: it has stalled, and says
//     so. A shortened step is then refined between the trial taken and the one refused after it,
//     where the slope changes sign, by a few safeguarded secant trials on the slope, keeping the
//     lowest point that meets the same condition: where the function is nearly flat (a net whose
//     cables hang slack, say) the Newton step is far too long, and the minimum along it is worth
//     several halvings.
//  4. The shift. Shrunk tenfold after a whole step (to 0 below its floor), so that the exact
//     Newton step comes back as soon as it serves; grown fourfold after a shortened one (from
//     its floor where it was 0): along a direction without curvature the step is g over the
//     shift, so the shift is what makes such a step the right length.
//  5. Reuse. After a whole step with a fresh factor, the factor serves the next step, and goes on
//     serving while each step cuts norm(g) reuse_contraction times: near an equilibrium the
//     matrix barely changes and a solve costs a small share of a factorisation. A kept factor is
//     still positive definite, so its direction is still a descent direction; its whole step is
//     taken only where it meets the step's test, and where it does not, the point stays and a
//     fresh matrix is factorised there.
#pragma once

#include <cfloat>
#include <cmath>
#include <optional>

#include "nlp/cholesky.hpp"
#include "nlp/index.hpp"
#include "nlp/linesearch.hpp"
#include "nlp/nlp.hpp"

namespace NLP {

namespace newton_detail {

// The largest absolute diagonal entry of h, or 1.0 where there is none: the measure of the
// matrix the shifts are taken from.
inline double diagonal_scale(const Sparse& h) {
    double largest = 0.0;
    for (int j = 0; j < h.n; ++j) {
        const int first = h.start[to_size(j)];
        if (first < h.start[to_size(j + 1)] && h.row[to_size(first)] == j) {
            const double a = std::fabs(h.value[to_size(first)]);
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

inline bool finite(int n, const Vector& v) {
    const double* p = v.upto(n);
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

// The smallest shift, as a share of the diagonal scale, and how many tenfold growths from it
// are tried before the matrix is taken for one no shift helps: by then the step is a
// steepest-descent step shorter than any that could move the point.
constexpr double first_shift = 1.0e-10;
constexpr int growths = 40;

// Armijo's share of the fall the slope predicts.
constexpr double sufficient = 1.0e-4;
// The growth of the shift after a shortened step, and its shrinking after a whole one.
constexpr double growth = 4.0;
constexpr double shrinking = 0.1;
// The refinement of a shortened step: at most this many trials, ending once the slope is
// within this share of the slope at the start, each trial kept this share of the bracket away
// from its ends.
constexpr int refinements = 8;
constexpr double flat_enough = 0.1;
constexpr double margin = 0.1;
// The share of the value below which a change of it is taken for rounding.
constexpr double resolution = 1.0e-10;

}  // namespace newton_detail

template <Objective F>
NewtonOutcome Instance<F>::newton(int n, int iteration_limit, int /*line_search_limit*/,
                                  double tolerance, double /*curvature_factor*/, Vector& x,
                                  Vector& g) requires SecondOrder<F> {
    using namespace newton_detail;
    const NewtonOptions options = newton_options_;
    NewtonOutcome result;
    // Made at the first step: a start within tolerance needs neither.
    Sparse h;
    std::optional<Cholesky> own;
    Cholesky* cholesky = nullptr;
    Vector d(n);
    Vector x0(n);
    Vector g0(n);
    Vector best_x(n);
    Vector best_g(n);
    double* dv = d.upto(n);
    double* xv = x.upto(n);
    double* gv = g.upto(n);
    double* x0v = x0.upto(n);
    double* g0v = g0.upto(n);
    double* bxv = best_x.upto(n);
    double* bgv = best_g.upto(n);
    auto keep = [&](double* to_x, double* to_g, const double* from_x, const double* from_g) {
        for (int i = 0; i < n; ++i) {
            to_x[i] = from_x[i];
            to_g[i] = from_g[i];
        }
    };

    double f = objective_(n, x, g);
    double largest = norm(n, g);
    auto settled = [&] { return largest <= tolerance && std::isfinite(f) && finite(n, g); };
    int k = 0;
    double shift = 0.0;
    double floor = DBL_MIN;
    bool reuse = false;        // the factor in hand serves this step
    bool convex_only = false;  // the exact matrix gave no descent at this point
    int exact_failures = 0;    // exact matrices in a row that did not factorise

    // Factorises the matrix at x: false where its values are not numbers or no shift makes it
    // positive definite.
    auto factorise = [&]() -> bool {
        if (cholesky == nullptr) {
            h = objective_.pattern();
            cholesky = analysed_ != nullptr ? analysed_ : &own.emplace(h);
        }
        // After two failures in a row the exact matrix is tried only at every fourth
        // factorisation: a problem whose minimum is indefinite would otherwise pay for two
        // factorisations a step.
        const bool try_exact = options.exact_first && !convex_only &&
                               (exact_failures < 2 || result.factorisations % 4 == 0);
        const int left_out =
            objective_.hessian(n, x, h, try_exact ? Curvature::exact : Curvature::convex);
        if (left_out > result.most_left_out) result.most_left_out = left_out;
        if (!finite(h)) return false;
        const double scaled = first_shift * diagonal_scale(h);
        floor = scaled >= DBL_MIN ? scaled : DBL_MIN;
        bool exact = try_exact && left_out > 0;
        if (exact && !cholesky->factor(h, shift)) {
            exact_failures = exact_failures + 1;
            exact = false;
            objective_.hessian(n, x, h, Curvature::convex);
            if (!finite(h)) return false;
        }
        if (!exact) {
            int grown = 0;
            while (!cholesky->factor(h, shift)) {
                if (grown == growths) return false;
                shift = shift > 0.0 ? shift * 10.0 : floor;
                grown = grown + 1;
            }
        } else {
            exact_failures = 0;
        }
        if (left_out > 0) {
            if (exact)
                result.exact = result.exact + 1;
            else
                result.convex = result.convex + 1;
        }
        result.factorisations = result.factorisations + 1;
        if (shift > 0.0) result.shifted = result.shifted + 1;
        if (shift > result.largest_shift) result.largest_shift = shift;
        return true;
    };

    std::optional<Plateau> plateau;
    if (rounding_.level) plateau.emplace(rounding_);
    bool at_rounding = false;
    int refused = 0;  // fresh directions in a row that rounding left uphill
    while (k < iteration_limit && !settled()) {
        // A point whose value or forces are not numbers gives nothing to descend from.
        if (!std::isfinite(f) || !finite(n, g)) {
            result.unfactorable = true;
            break;
        }
        const bool fresh = !reuse;
        if (fresh && !factorise()) {
            result.unfactorable = true;
            break;
        }
        cholesky->solve(g, d);
        for (int i = 0; i < n; ++i) dv[i] = -dv[i];
        const double slope0 = slope(n, d, g);
        if (!(slope0 < 0.0)) {
            reuse = false;
            if (!fresh) continue;
            refused = refused + 1;
            if (refused > growths) {
                result.stalled = true;
                break;
            }
            shift = shift > 0.0 ? shift * 10.0 : floor;
            convex_only = true;
            continue;
        }
        refused = 0;

        // Backtracking from the whole step.
        keep(x0v, g0v, xv, gv);
        const double f0 = f;
        const double largest0 = largest;
        auto acceptable = [&](double t, double ft) { return ft <= f0 + sufficient * (t * slope0); };
        double t = 1.0;
        double refused_t = 0.0;  // the trial refused just before the one taken
        double refused_slope = 0.0;
        bool taken = false;
        for (;;) {
            bool moved = false;
            for (int i = 0; i < n; ++i) {
                xv[i] = t * dv[i] + x0v[i];
                moved = moved || xv[i] != x0v[i];
            }
            if (!moved) break;
            const double ft = objective_(n, x, g);
            const double largest_t = norm(n, g);
            const double resolved = resolution * std::fmax(std::fabs(f0), std::fabs(ft));
            const bool polishes = -(t * slope0) <= resolved && ft <= f0 + resolved &&
                                  largest_t < largest0 && finite(n, g);
            if (acceptable(t, ft) || polishes) {
                f = ft;
                largest = largest_t;
                taken = true;
                break;
            }
            // A kept factor gets no second trial: a fresh one is made here.
            if (!fresh) break;
            refused_t = t;
            refused_slope = slope(n, d, g);
            t = 0.5 * t;
        }
        if (!taken) {
            keep(xv, gv, x0v, g0v);
            f = f0;
            largest = largest0;
            reuse = false;
            if (!fresh) continue;
            result.stalled = true;
            break;
        }

        // A shortened step refined where the slope changes sign in [t, refused_t].
        double low_slope = slope(n, d, g);
        if (refused_t > t && refused_slope > 0.0 && low_slope < 0.0) {
            double low = t;
            double high = refused_t;
            double high_slope = refused_slope;
            double best = f;
            keep(bxv, bgv, xv, gv);
            for (int r = 0; r < refinements; ++r) {
                if (!(std::fabs(low_slope) > flat_enough * std::fabs(slope0))) break;
                const double width = high - low;
                double trial_t = low - low_slope * (width / (high_slope - low_slope));
                if (!(trial_t >= low + margin * width)) trial_t = low + margin * width;
                if (!(trial_t <= high - margin * width)) trial_t = high - margin * width;
                for (int i = 0; i < n; ++i) xv[i] = trial_t * dv[i] + x0v[i];
                const double ft = objective_(n, x, g);
                const double st = slope(n, d, g);
                if (ft < best && acceptable(trial_t, ft)) {
                    best = ft;
                    t = trial_t;
                    keep(bxv, bgv, xv, gv);
                }
                if (st < 0.0) {
                    low = trial_t;
                    low_slope = st;
                } else if (st > 0.0) {
                    high = trial_t;
                    high_slope = st;
                } else {
                    break;
                }
            }
            keep(xv, gv, bxv, bgv);
            f = best;
            largest = norm(n, g);
        }

        k = k + 1;
        convex_only = false;
        if (fresh) {
            if (t == 1.0) {
                shift = shift * shrinking;
                if (shift < floor) shift = 0.0;
            } else {
                result.backtracked = result.backtracked + 1;
                shift = (shift > floor ? shift : floor) * growth;
            }
            reuse = options.reuse && t == 1.0;
        } else {
            reuse = largest * options.reuse_contraction <= largest0;
        }
        if (watch_) watch_(k, g);
        if (plateau && !settled() && plateau->stuck(n, x, f, largest)) {
            at_rounding = true;
            break;
        }
    }
    result.outcome = Outcome{k, f, settled(), at_rounding, false};
    return result;
}

}  // namespace NLP
