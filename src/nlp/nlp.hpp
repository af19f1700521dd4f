// The optimisation library: unconstrained minimisers over one objective that is fixed when an
// instance is made. It knows nothing of what the objective computes. Including this header
// gives the whole library: the instance, its line search, the correction ring, the minimisers,
// the max-norm and the errors.
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "nlp/error.hpp"
#include "nlp/norm.hpp"
#include "nlp/sparse.hpp"
#include "nlp/vector.hpp"

namespace NLP {

// f(n, x, g) returns the value at x(1..n) and sets g(i) to the partial derivative with respect
// to x(i) for every i in 1..n, overwriting whatever g held.
template <class F>
concept Objective = requires(F& f, int n, const Vector& x, Vector& g) {
    { f(n, x, g) } -> std::same_as<double>;
};

// An objective that also gives its second derivatives: pattern() the fixed pattern of its
// Hessian, hessian(n, x, h) its values at x into a matrix of that pattern, overwriting them. The
// matrix it gives may differ from the exact Hessian where that is not positive semi-definite
// (its own positive part, say); Newton's method adds a shift where it must.
template <class F>
concept SecondOrder = Objective<F> && requires(F& f, int n, const Vector& x, Sparse& h) {
    { f.pattern() } -> std::same_as<Sparse>;
    { f.hessian(n, x, h) } -> std::same_as<void>;
};

// What every minimiser returns.
struct Outcome {
    int iterations;  // line searches made, at least 1
    double value;    // objective value at the final point, as the last line search returned it
    bool optimal;    // norm(n, g) <= tolerance at the final point
};

// What Newton's method returns besides: what it had to do to keep every step a descent step.
struct NewtonOutcome {
    Outcome outcome;             // iterations are Newton steps, 0 for a start within tolerance
    int factorisations = 0;      // of the objective's matrix; a step may reuse the last one
    int shifted = 0;             // matrices not positive definite without a shift
    double largest_shift = 0.0;  // the largest shift of the diagonal a step needed
    bool unfactorable = false;   // it stopped at a matrix no shift made positive definite
};

// Called after every iteration of a minimiser with the iteration's number and the gradient at
// its end point: for a display of progress, which must not change x or g.
using Watch = std::function<void(int iteration, const Vector& g)>;

// One instance of the library, bound to its objective for its whole life. The objective is
// called once at the start of every minimiser call and once per trial point of every line
// search, never anywhere else, and nothing is cached.
template <Objective F>
class Instance {
  public:
    explicit Instance(F bound) : objective_(std::move(bound)) {}

    // The three minimisers propagate HALT from a line search, x and g then being where that
    // search started.

    // Limited-memory BFGS keeping the latest max(memory_size, 1) correction pairs.
    // x  In: the starting point.  Out: the final point.
    // g  In: storage only.        Out: the gradient at the final point.
    Outcome lbfgs(int memory_size, int n, int iteration_limit, int line_search_limit,
                  double tolerance, double curvature_factor, Vector& x, Vector& g);

    // Dense self-scaling BFGS on the packed lower triangle of the inverse Hessian, n(n+1)/2
    // reals. Throws ConstraintError when n(n+1) overflows, before the objective is called.
    // x  In: the starting point.  Out: the final point.
    // g  In: storage only.        Out: the gradient at the final point.
    Outcome bfgs(int n, int iteration_limit, int line_search_limit, double tolerance,
                 double curvature_factor, Vector& x, Vector& g);

    // Memoryless BFGS: the update of a scaled identity by the latest pair alone.
    // x  In: the starting point.  Out: the final point.
    // g  In: storage only.        Out: the gradient at the final point.
    Outcome mbfgs(int n, int iteration_limit, int line_search_limit, double tolerance,
                  double curvature_factor, Vector& x, Vector& g);

    // Newton's method: each step solves H d = -g by a sparse Cholesky factorisation of the
    // objective's matrix H (the same pattern throughout, analysed once), with H + shift * I
    // where H is not positive definite, the shift growing tenfold from a small share of H's
    // largest diagonal entry until it is; then the line search along d. A factorisation serves
    // the step after its own too where the search took its own step nearly whole, and the steps
    // after that as long as each cuts norm(g) tenfold. Stops when
    // norm(n, g) <= tolerance (before the first step too) or after iteration_limit steps, or at
    // a matrix no shift can make positive definite (a value not a number), with the point and
    // gradient of the last step.
    NewtonOutcome newton(int n, int iteration_limit, int line_search_limit, double tolerance,
                         double curvature_factor, Vector& x, Vector& g) requires SecondOrder<F>;

    // The objective the instance is bound to.
    F& objective() { return objective_; }

    // Every minimiser calls watch after each of its iterations.
    void watch(Watch watch) { watch_ = std::move(watch); }

    // Moves x along d to a point no higher than either end of the bracket whose slope d.g has
    // shrunk to curvature_factor times the starting slope, or to the last of
    // max(line_search_limit, 1) interpolation trials. f is the value at x on entry.
    // x  In: the starting point.         Out: the last trial point.
    // g  In: the gradient at x.          Out: the gradient at the last trial point.
    // Returns the value at the last trial point. Writes "Line Search Failure" on standard
    // output and throws HALT when d.g >= 0 at the start, x and g then unchanged.
    double linesearch(int n, int line_search_limit, double curvature_factor, double f, Vector& x,
                      Vector& g, const Vector& d);

    // The minimiser in [a, b] of the cubic through the values fa, fb and slopes ga, gb at a < b;
    // the midpoint when that cubic has no minimiser there or a value is not a number.
    static double cubic(double a, double b, double fa, double fb, double ga, double gb);

  private:
    // linesearch from a starting point x0 that the caller has already copied from x, so that a
    // minimiser's copy of its old point serves and no vector is made per search; step, when
    // given, receives the t of the point returned.
    double search(int n, int line_search_limit, double curvature_factor, double f, Vector& x,
                  Vector& g, const Vector& d, const Vector& x0, double* step = nullptr);

    // The iteration frame of the minimisers, with the rule that makes their directions.
    template <class Rule>
    Outcome frame(Rule& rule, int n, int iteration_limit, int line_search_limit, double tolerance,
                  double curvature_factor, Vector& x, Vector& g);

    F objective_;
    Watch watch_;
};

}  // namespace NLP

#include "nlp/bfgs.hpp"
#include "nlp/frame.hpp"
#include "nlp/lbfgs.hpp"
#include "nlp/linesearch.hpp"
#include "nlp/mbfgs.hpp"
#include "nlp/newton.hpp"
