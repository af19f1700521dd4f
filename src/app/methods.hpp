// The two minimisers of a run, over the net's energy or over any objective of the same free
// displacements: what each returned and what it had to do that the engineer should know.
#pragma once

#include <cstdio>
#include <string>

#include "app/progress.hpp"
#include "app/run.hpp"
#include "mechanics/energy.hpp"
#include "model/number.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/nlp.hpp"
#include "nlp/norm.hpp"

namespace app {

// What a minimiser returned: how it ended, and the notes it has for the engineer.
struct Minimised {
    NLP::Outcome outcome;
    std::string notes;  // whole lines for the console, after the summary
};

// What Newton's matrices leave out where they are indefinite, in the words of its note.
struct LeftOut {
    const char* terms = "elements in compression";
    const char* stiffness = "their negative geometric stiffness";
};

// How the standard method ends: as the plain run's does, at the tolerance or the iteration
// limit alone (or in the line search); or, as every other run's does, also where rounding lets
// no step lower the out-of-balance forces any more.
enum class Ending { plain, at_rounding };

// The program's standard method, limited-memory BFGS, over objective(n, x, g), from and into
// the model's variables and gradient.
template <class Objective>
Minimised standard(model::Model& model, Objective objective, Progress& progress,
                   Ending ending = Ending::at_rounding);

// Newton's method over a problem that also gives its matrices (NLP::SecondOrder), factored
// into analysed where given (of the problem's pattern).
template <class Problem>
Minimised newton(model::Model& model, Problem problem, Progress& progress, NLP::Cholesky* analysed,
                 const LeftOut& left_out = {});

// The method the options choose over the net's energy alone.
Minimised minimise(model::Model& model, const Options& options, mechanics::Energy& energy,
                   Progress& progress, NLP::Cholesky* analysed);

// The rounding level of the net's out-of-balance forces at the point the minimiser asks about.
NLP::Rounding force_rounding(const model::Model& model);

// The note of a method that stopped where no step lowers the out-of-balance forces any more:
// "METHOD: stopped after N STEPS WHERE: " and the largest force reached against the rounding of
// forces of the net's size there, and, where the allowable residue is below both, the tolerance
// factor that is not.
std::string rounding_note(const model::Model& model, const char* method, int iterations,
                          const char* steps, const char* where);
// The WHERE of a method that stopped as no step lowered the forces or the energy.
inline constexpr const char* lowers_nothing =
    "where no step lowers the out-of-balance forces any more";

// Whether v(1..n) are all finite numbers.
bool finite(int n, const NLP::Vector& v);

// The templates' definitions.

// The program's standard method: limited-memory BFGS.
template <class Objective>
Minimised standard(model::Model& model, Objective objective, Progress& progress, Ending ending) {
    // The one instance of the library, bound to the objective.
    NLP::Instance qn(objective);
    qn.watch([&progress](int k, const NLP::Vector& g) { progress(k, g); });
    // A run says "Line Search Failure" where its sharing says (app::solve).
    qn.console(nullptr);
    // Any run but the plain one goes beyond the standard method: a direction that is not
    // finite (as where every cable hangs slack, or where rounding left a step that changed
    // nothing) restarts from steepest descent instead of running into NaN, and the method stops
    // where no step lowers the forces any more.
    if (ending == Ending::at_rounding) qn.rounding(force_rounding(model));
    qn.guard(model.tension_only || ending == Ending::at_rounding);
    Minimised method{qn.lbfgs(model.memory_size, model.variable_count, model.iteration_limit,
                              model.line_search_limit, model.allowable_residue,
                              model.curvature_factor, model.variables, model.gradient),
                     ""};
    if (qn.restarts() > 0)
        method.notes = "L-BFGS: " + std::to_string(qn.restarts()) +
                       " directions were not numbers (a step along which no force changed) and "
                       "restarted from steepest descent\n";
    const NLP::Outcome& end = method.outcome;
    if (end.at_rounding || end.uphill)
        method.notes +=
            rounding_note(model, "L-BFGS", end.iterations, "iterations",
                          end.uphill ? "at a direction that does not descend" : lowers_nothing);
    return method;
}

template <class Problem>
Minimised newton(model::Model& model, Problem problem, Progress& progress, NLP::Cholesky* analysed,
                 const LeftOut& left_out) {
    NLP::Instance solver(problem);
    if (analysed != nullptr) solver.analysed(*analysed);
    solver.watch([&progress](int k, const NLP::Vector& g) { progress(k, g); });
    solver.rounding(force_rounding(model));
    const NLP::NewtonOutcome result = solver.newton(
        model.variable_count, model.iteration_limit, model.line_search_limit,
        model.allowable_residue, model.curvature_factor, model.variables, model.gradient);
    Minimised method{result.outcome, ""};
    if (result.convex > 0)
        method.notes += "Newton: " + std::to_string(result.convex) + " of " +
                        std::to_string(result.factorisations) +
                        " stiffness matrices were indefinite with up to " +
                        std::to_string(result.most_left_out) + " " + left_out.terms + "; " +
                        left_out.stiffness + " was left out there\n";
    if (result.shifted > 0)
        method.notes += "Newton: " + std::to_string(result.shifted) + " of " +
                        std::to_string(result.factorisations) +
                        " stiffness matrices were factorised with the diagonal shifted (largest "
                        "shift " +
                        model::scientific(result.largest_shift, 3) +
                        "): a part of the net without stiffness there\n";
    if (result.backtracked > 0)
        method.notes += "Newton: " + std::to_string(result.backtracked) + " of " +
                        std::to_string(result.outcome.iterations) +
                        " steps were shortened to lower the energy\n";
    if (result.unfactorable)
        method.notes +=
            "Newton: stopped at a stiffness matrix that no shift makes positive definite (it "
            "holds values that are not numbers)\n";
    if (result.stalled || result.outcome.at_rounding)
        method.notes += rounding_note(
            model, "Newton", result.outcome.iterations, "steps",
            result.stalled ? "where no step along the Newton direction moves the net any more"
                           : lowers_nothing);
    return method;
}

}  // namespace app
