// The limited-memory BFGS minimiser: the direction -H*g comes from the two-loop recursion over
// the latest max(memory_size, 1) correction pairs. The pair of iteration k is stored at its end
// and first used by the direction of iteration k + 1; pairs are stored whatever their
// curvature.
#pragma once

#include "nlp/frame.hpp"
#include "nlp/nlp.hpp"
#include "nlp/ring.hpp"

namespace NLP {

// The ring of pairs as the frame's rule. The ring is destroyed with the rule, on a normal
// return and when HALT unwinds the call alike.
class LbfgsRule {
  public:
    explicit LbfgsRule(int memory_size) : memory_size_(memory_size) {}

    void start(int n, const Vector& s, const Vector& y) {
        create(ring_.first, ring_.last, n, s, y);
    }

    void direction(int n, const Vector&, const Vector&, const Vector& g, Vector& d) {
        NLP::direction(ring_.first, ring_.last, n, g, d);
    }

    // The ring grows to memory_size pairs, then the oldest is overwritten; with memory_size <= 1
    // the one pair is replaced from iteration 2 on.
    void update(int k, int n, const Vector& s, const Vector& y) {
        if (k - restarted_ > memory_size_) {
            rotate(ring_.first, ring_.last, n, s, y);
        } else {
            insert(ring_.first, ring_.last, n, s, y);
        }
    }

    // The ring forgotten at iteration k, and begun anew with the pair of its steepest-descent
    // step, as the first iteration begins it: it then grows as it did from iteration 1.
    void restart(int k, int n, const Vector& s, const Vector& y) {
        destroy(ring_.first, ring_.last);
        create(ring_.first, ring_.last, n, s, y);
        restarted_ = k - 1;
    }

  private:
    int memory_size_;
    int restarted_ = 0;  // the iterations before the ring was last begun
    Ring ring_;
};

template <Objective F>
Outcome Instance<F>::lbfgs(int memory_size, int n, int iteration_limit, int line_search_limit,
                           double tolerance, double curvature_factor, Vector& x, Vector& g) {
    LbfgsRule rule(memory_size);
    return frame(rule, n, iteration_limit, line_search_limit, tolerance, curvature_factor, x, g);
}

}  // namespace NLP
