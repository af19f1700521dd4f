// The iteration frame the three minimisers share. They differ only in the rule that turns the
// latest step into the next direction; the frame makes every objective call, every line search
// and every stopping test.
//
// k counts line searches. The first, steepest-descent step is iteration 1 and is always taken;
// each further iteration is one direction, one line search and one update, while
// k < iteration_limit and norm(g) > tolerance, and, given a rounding level, while the descent
// has not stuck (Plateau).
//
// A rule offers, with s the last step and y the matching gradient change:
//   start(n, s, y)            after the first line search;
//   direction(n, s, y, g, d)  d from the current gradient g, at the start of iteration k >= 2;
//   update(k, n, s, y)        after the line search of iteration k >= 2.
// Its storage is made before the frame runs and released when the rule goes out of scope.
#pragma once

#include <cmath>
#include <optional>

#include "nlp/linesearch.hpp"
#include "nlp/nlp.hpp"

namespace NLP {

template <Objective F>
template <class Rule>
Outcome Instance<F>::frame(Rule& rule, int n, int iteration_limit, int line_search_limit,
                           double tolerance, double curvature_factor, Vector& x, Vector& g) {
    Vector d(n);
    Vector s(n);
    Vector y(n);
    double* dv = d.upto(n);
    double* sv = s.upto(n);
    double* yv = y.upto(n);
    const double* xv = x.upto(n);
    const double* gv = g.upto(n);

    // One step along d: s and y keep the point and gradient before it (s is also the point the
    // line search returns to for every trial), then become s = x_new - x_old, y = g_new - g_old.
    double f = 0.0;
    auto step = [&] {
        for (int i = 0; i < n; ++i) {
            sv[i] = xv[i];
            yv[i] = gv[i];
        }
        f = search(n, line_search_limit, curvature_factor, f, x, g, d, s);
        for (int i = 0; i < n; ++i) {
            sv[i] = xv[i] - sv[i];
            yv[i] = gv[i] - yv[i];
        }
    };

    int k = 1;
    bool at_rounding = false;
    bool uphill = false;
    std::optional<Plateau> plateau;
    if (rounding_.level) plateau.emplace(rounding_);
    f = objective_(n, x, g);
    for (int i = 0; i < n; ++i) dv[i] = -gv[i];
    step();
    rule.start(n, s, y);
    if (watch_) watch_(k, g);

    while (k < iteration_limit && norm(n, g) > tolerance) {
        k = k + 1;
        rule.direction(n, s, y, g, d);
        // Guarded: a direction that is not finite (a pair whose gradient did not change, as
        // where every element of a net hangs slack, divides 0 by 0) restarts the rule from
        // steepest descent and the step it takes, as the first iteration does.
        bool restart = false;
        if (guarded_) {
            for (int i = 0; i < n; ++i) restart = restart || !std::isfinite(dv[i]);
            if (restart)
                for (int i = 0; i < n; ++i) dv[i] = -gv[i];
        }
        // A direction that does not descend ends the descent where it is, short of the line
        // search that would halt on it: at the rounding level it is rounding's doing.
        if (plateau && slope(n, d, g) >= 0.0) {
            k = k - 1;
            at_rounding = plateau->within(n, x, norm(n, g));
            uphill = !at_rounding;
            break;
        }
        step();
        if (restart) {
            rule.restart(k, n, s, y);
            restarts_ = restarts_ + 1;
        } else {
            rule.update(k, n, s, y);
        }
        if (watch_) watch_(k, g);
        if (plateau) {
            const double largest = norm(n, g);
            if (largest > tolerance && plateau->stuck(n, x, f, largest)) {
                at_rounding = true;
                break;
            }
        }
    }

    const bool optimal = norm(n, g) <= tolerance;
    return Outcome{k, f, optimal, at_rounding, uphill};
}

}  // namespace NLP
