// The memoryless BFGS minimiser: the direction is -H g with H the BFGS update of gamma I by
// the latest pair alone, gamma = s.y / y.y,
//   H = (I - rho s y') (gamma I) (I - rho y s') + rho s s',  rho = 1 / s.y,
// computed in closed form from four dot products; H is never formed. It is the direction of
// the limited-memory minimiser with a memory of one pair. No guard on s.y or y.y.
#pragma once

#include "nlp/frame.hpp"
#include "nlp/nlp.hpp"

namespace NLP {

// The frame's rule: only the latest pair, which the frame keeps anyway.
struct MbfgsRule {
    void start(int, const Vector&, const Vector&) {}

    void direction(int n, const Vector& s, const Vector& y, const Vector& g, Vector& d) {
        double sy = 0.0;
        double yy = 0.0;
        double sg = 0.0;
        double yg = 0.0;
        for (int i = 1; i <= n; ++i) {
            sy = sy + s(i) * y(i);
            yy = yy + y(i) * y(i);
            sg = sg + s(i) * g(i);
            yg = yg + y(i) * g(i);
        }
        // d = cs s + cy y - gamma g
        const double gamma = sy / yy;
        const double cs = yg / yy - (sg + sg) / sy;
        const double cy = sg / yy;
        for (int i = 1; i <= n; ++i) d(i) = (cs * s(i) + cy * y(i)) - gamma * g(i);
    }

    void update(int, int, const Vector&, const Vector&) {}
    // Nothing is kept beyond the latest pair, which the restart's step has just made.
    void restart(int, int, const Vector&, const Vector&) {}
};

template <Objective F>
Outcome Instance<F>::mbfgs(int n, int iteration_limit, int line_search_limit, double tolerance,
                           double curvature_factor, Vector& x, Vector& g) {
    MbfgsRule rule;
    return frame(rule, n, iteration_limit, line_search_limit, tolerance, curvature_factor, x, g);
}

}  // namespace NLP
