// The end of a descent that rounding stops: where the arithmetic resolves the gradient no
// further, no step can lower its max-norm, and a tolerance below that level is never met.
#pragma once

#include <functional>
#include <limits>

#include "nlp/vector.hpp"

namespace NLP {

// How a minimiser learns that it has reached the rounding of its gradient. level(n, x) is the
// rounding level of the gradient at x: about the smallest max-norm of g the objective's
// arithmetic resolves near x. The minimiser stops once norm(g) has found no new low for
// patience iterations while within reach times that level (or, for the quasi-Newton methods,
// once patience steps in a row have moved no x(i)). Without a level (the default) it never
// asks, and runs as it always did.
struct Rounding {
    std::function<double(int n, const Vector& x)> level;
    int patience = 10;
    // At the rounding level a max-norm wanders within a few times the level as the point moves
    // by its last bits; beyond this many it is still a descent that has not finished.
    static constexpr double reach = 8.0;
};

// The watch over norm(g), one per minimiser call.
class Plateau {
  public:
    explicit Plateau(const Rounding& rounding) : rounding_(rounding) {}

    // After an iteration that ended at x with norm(g) = largest: whether the descent is stuck at
    // the rounding level there. The level is asked for only after patience iterations without a
    // new low, so a descent that is still making progress never pays for it.
    bool stuck(int n, const Vector& x, double largest) {
        if (largest < lowest_) {
            lowest_ = largest;
            since_ = 0;
            return false;
        }
        since_ = since_ + 1;
        if (since_ < rounding_.patience) return false;
        since_ = 0;
        return within(n, x, largest);
    }

    // Whether norm(g) = largest at x is within reach of the rounding level there.
    bool within(int n, const Vector& x, double largest) const {
        return largest <= Rounding::reach * rounding_.level(n, x);
    }

  private:
    const Rounding& rounding_;
    double lowest_ = std::numeric_limits<double>::infinity();
    int since_ = 0;
};

}  // namespace NLP
