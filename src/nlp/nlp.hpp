// The optimisation library: unconstrained minimisers over one objective that is fixed when an
// instance is made. It knows nothing of what the objective computes. Including this header
// gives the whole library: the instance, its line search, the correction ring, the minimisers,
// the max-norm and the errors.
#pragma once

#include <concepts>
#include <cstdio>
#include <functional>
#include <utility>

#include "nlp/error.hpp"
#include "nlp/norm.hpp"
#include "nlp/rounding.hpp"
#include "nlp/sparse.hpp"
#include "nlp/vector.hpp"

namespace NLP {

class Cholesky;

// f(n, x, g) returns the value at x(1..n) and sets g(i) to the partial derivative with respect
// to x(i) for every i in 1..n, overwriting whatever g held.
template <class F>
concept Objective = requires(F& f, int n, const Vector& x, Vector& g) {
    { f(n, x, g) } -> std::same_as<double>;
};

// Which second derivatives an objective is asked for: its exact Hessian, or its convex part,
// the Hessian less the terms the objective knows can make it indefinite (the same matrix where
// it knows of none).
enum class Curvature { exact, convex };

// An objective that also gives its second derivatives: pattern() the fixed pattern of its
// Hessian, hessian(n, x, h, curvature) its values at x into a matrix of that pattern,
// overwriting them, and returning how many terms the convex part leaves out there (0: the two
// matrices are one).
template <class F>
concept SecondOrder = Objective<F> &&
    requires(F& f, int n, const Vector& x, Sparse& h, Curvature curvature) {
    { f.pattern() } -> std::same_as<Sparse>;
    { f.hessian(n, x, h, curvature) } -> std::same_as<int>;
};

// What every minimiser returns.
struct Outcome {
    int iterations;  // line searches made, at least 1
    double value;    // objective value at the final point, as the last line search returned it
    bool optimal;    // norm(n, g) <= tolerance at the final point
    // Given a rounding level (Instance::rounding), it stopped short of the tolerance where no
    // step lowers norm(g) any more: norm(g) sat at that level, or neither it nor the value fell.
    bool at_rounding = false;
    // Given a rounding level, limited-memory BFGS and its kin stopped at a direction that does
    // not descend, short of that level: the line search would have halted there.
    bool uphill = false;
};

// Newton's method's strategies, as data so that a test can switch one off and compare.
struct NewtonOptions {
    // A factorisation serves the following steps while each cuts norm(g) reuse_contraction
    // times; false: a fresh matrix at every step. Four, not more: on a mesh of a million points a
    // factorisation costs some hundred solves, and a reused step that cuts the gradient fourfold
    // (on a loaded mesh the second step cuts it about sevenfold) saves one of two or three.
    bool reuse = true;
    double reuse_contraction = 4.0;
    // The exact Hessian tried first where it may be indefinite; false: its convex part only.
    bool exact_first = true;
};

// What Newton's method returns besides: what it had to do to keep every step a descent step.
struct NewtonOutcome {
    Outcome outcome;             // iterations are Newton steps, 0 for a start within tolerance
    int factorisations = 0;      // of the objective's matrix; a step may reuse the last one
    int exact = 0;               // of those, of the exact Hessian where it had terms to leave out
    int convex = 0;              // ... and of its convex part, the exact one being indefinite
    int shifted = 0;             // factorisations with a shift of the diagonal
    double largest_shift = 0.0;  // the largest shift of the diagonal a step needed
    int backtracked = 0;         // steps shorter than the whole Newton step
    int most_left_out = 0;       // the most terms the convex part left out at one point
    bool unfactorable = false;   // it stopped at a matrix no shift made positive definite
    bool stalled = false;        // it stopped where no step along its direction moved the point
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

    // Newton's method, globally convergent: each step solves (H + shift I) d = -g by a sparse
    // Cholesky factorisation (the pattern analysed once) and backtracks along d from the whole
    // step until the value falls enough; the shift persists between steps, grown where a
    // factorisation fails or a step falls short and shrunk where the whole step serves. Stops
    // when norm(n, g) <= tolerance and the value and every g(i) are numbers (before the first
    // step too), after iteration_limit steps, at a matrix that holds a value not a number or
    // that no shift makes positive definite, where no step along d moves x, or, given a
    // rounding level, where norm(n, g) sits at it: with the point and gradient of the last step.
    // The line-search arguments are not used: the backtracking has no trial limit but the point
    // that stops moving. newton.hpp gives the scheme.
    NewtonOutcome newton(int n, int iteration_limit, int line_search_limit, double tolerance,
                         double curvature_factor, Vector& x, Vector& g) requires SecondOrder<F>;

    // Newton's strategies for the calls after this one.
    void newton_options(NewtonOptions options) { newton_options_ = options; }

    // A factorisation already ordered and analysed for the pattern of the objective's matrices,
    // made once for many problems on one mesh: Newton's method then factors into it instead of
    // ordering and analysing a pattern of its own. The ordering depends on the pattern alone,
    // so the factors and every step are the same as with a fresh one. It must outlive the calls.
    void analysed(Cholesky& factorisation) { analysed_ = &factorisation; }

    // The objective the instance is bound to.
    F& objective() { return objective_; }

    // Guarded, the three quasi-Newton minimisers restart from steepest descent wherever their
    // direction is not finite, forgetting what they had learnt; unguarded (the default) they
    // run the arithmetic as it falls. restarts() counts the restarts of the calls so far.
    void guard(bool on) { guarded_ = on; }
    int restarts() const { return restarts_; }

    // Given a rounding level, every minimiser also stops where norm(g) has sat at that level for
    // a while without a new low, or has found none while the value found none either
    // (Outcome::at_rounding); limited-memory BFGS and its kin end at a direction that does not
    // descend (Outcome::uphill) instead of halting in the line search. Without one (the
    // default) they stop only as they always did.
    void rounding(Rounding rounding) { rounding_ = std::move(rounding); }

    // Every minimiser calls watch after each of its iterations.
    void watch(Watch watch) { watch_ = std::move(watch); }

    // Where the line search writes "Line Search Failure" before it throws HALT: standard output
    // unless told otherwise; nowhere when null (a caller that says it itself, or not at all).
    void console(std::FILE* stream) { console_ = stream; }

    // Moves x along d to a point no higher than either end of the bracket whose slope d.g has
    // shrunk to curvature_factor times the starting slope, or to the last of
    // max(line_search_limit, 1) interpolation trials. f is the value at x on entry.
    // x  In: the starting point.         Out: the last trial point.
    // g  In: the gradient at x.          Out: the gradient at the last trial point.
    // Returns the value at the last trial point. Writes "Line Search Failure" on the console
    // (console) and throws HALT when d.g >= 0 at the start, x and g then unchanged.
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
    std::FILE* console_ = stdout;
    Rounding rounding_;
    NewtonOptions newton_options_;
    Cholesky* analysed_ = nullptr;
    bool guarded_ = false;
    int restarts_ = 0;
};

}  // namespace NLP

#include "nlp/bfgs.hpp"
#include "nlp/frame.hpp"
#include "nlp/lbfgs.hpp"
#include "nlp/linesearch.hpp"
#include "nlp/mbfgs.hpp"
#include "nlp/newton.hpp"
