// The end of a descent that rounding stops: where the arithmetic resolves the gradient no
// further, no step can lower its max-norm, and a tolerance below that level is never met.
#pragma once

#include <functional>
#include <limits>

#include "nlp/vector.hpp"

namespace NLP {

// How a minimiser learns that it has reached the rounding of its arithmetic. level(n, x) is the
// rounding level of the gradient at x: about the smallest max-norm of g the objective's
// arithmetic resolves near x. The minimiser stops once norm(g) has found no new low for
// patience iterations while within reach times that level; or, whatever the level, once
// neither norm(g) nor the value has found a new low for ten times as many (a line search that
// compares values no longer tells them apart, or no step moves x). Without a level (the
// default) it never asks, and runs as it always did.
struct Rounding {
    std::function<double(int n, const Vector& x)> level;
    int patience = 10;
    // At the rounding level a max-norm wanders within a few times the level as the point moves
    // by its last bits; beyond this many it is still a descent that has not finished.
    static constexpr double reach = 8.0;
    // A descent that lowers neither for this many times patience iterations has stopped: a
    // slow one on a hard net finds a new low of one or the other far more often.
    static constexpr int stagnation = 10;
};

// The watch over norm(g) and the value, one per minimiser call.
class Plateau {
  public:
    explicit Plateau(const Rounding& rounding) : rounding_(rounding) {}

    // After an iteration that ended at x with value f and norm(g) = largest: whether the descent
    // is stuck there. The level is asked for only every patience iterations without a new low
    // of norm(g), so a descent that is still making progress never pays for it.
    bool stuck(int n, const Vector& x, double f, double largest) {
        values_since_ = f < lowest_value_ ? 0 : values_since_ + 1;
        if (f < lowest_value_) lowest_value_ = f;
        if (largest < lowest_) {
            lowest_ = largest;
            since_ = 0;
            return false;
        }
        since_ = since_ + 1;
        const int patience = rounding_.patience;
        if (since_ >= Rounding::stagnation * patience &&
            values_since_ >= Rounding::stagnation * patience)
            return true;
        return since_ % patience == 0 && within(n, x, largest);
    }

    // Whether norm(g) = largest at x is within reach of the rounding level there.
    bool within(int n, const Vector& x, double largest) const {
        return largest <= Rounding::reach * rounding_.level(n, x);
    }

  private:
    const Rounding& rounding_;
    double lowest_ = std::numeric_limits<double>::infinity();
    double lowest_value_ = std::numeric_limits<double>::infinity();
    int since_ = 0;         // iterations since the last new low of norm(g)
    int values_since_ = 0;  // and of the value
};

}  // namespace NLP
