// The limited-memory BFGS minimiser: the direction -H*g comes from the two-loop recursion over
// the latest max(memory_size, 1) correction pairs.
//
// k counts line searches. The first, steepest-descent step is iteration 1 and is always taken;
// each further iteration is one direction, one line search and one memory update, while
// k < iteration_limit and norm(g) > tolerance. The pair of iteration k is stored at its end and
// first used by the direction of iteration k + 1; pairs are stored whatever their curvature.
#pragma once

#include "nlp/nlp.hpp"
#include "nlp/ring.hpp"

namespace NLP {

template <Objective F>
Outcome Instance<F>::lbfgs(int memory_size, int n, int iteration_limit, int line_search_limit,
                           double tolerance, double curvature_factor, Vector& x, Vector& g) {
    Vector d(n);
    Vector s(n);
    Vector y(n);
    Ring ring;

    int k = 1;
    double f = objective_(n, x, g);
    for (int i = 1; i <= n; ++i) d(i) = -g(i);
    for (int i = 1; i <= n; ++i) {
        s(i) = x(i);
        y(i) = g(i);
    }
    f = linesearch(n, line_search_limit, curvature_factor, f, x, g, d);
    for (int i = 1; i <= n; ++i) {
        s(i) = x(i) - s(i);
        y(i) = g(i) - y(i);
    }
    create(ring.first, ring.last, n, s, y);

    while (k < iteration_limit && norm(n, g) > tolerance) {
        k = k + 1;
        direction(ring.first, ring.last, n, g, d);
        for (int i = 1; i <= n; ++i) {
            s(i) = x(i);
            y(i) = g(i);
        }
        f = linesearch(n, line_search_limit, curvature_factor, f, x, g, d);
        for (int i = 1; i <= n; ++i) {
            s(i) = x(i) - s(i);
            y(i) = g(i) - y(i);
        }
        // The ring grows to memory_size pairs, then the oldest is overwritten; with
        // memory_size <= 1 the one pair is replaced from iteration 2 on.
        if (k > memory_size) {
            rotate(ring.first, ring.last, n, s, y);
        } else {
            insert(ring.first, ring.last, n, s, y);
        }
    }

    const bool optimal = norm(n, g) <= tolerance;
    destroy(ring.first, ring.last);
    return Outcome{k, f, optimal};
}

}  // namespace NLP
