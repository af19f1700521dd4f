#include "app/methods.hpp"

#include <cmath>

#include "mechanics/rounding.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/number.hpp"

namespace app {

namespace {

// The energy with the stiffness matrix beside it: what Newton's method works on.
struct NewtonProblem {
    mechanics::Energy& energy;
    mechanics::StiffnessMatrix& stiffness;

    double operator()(int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); }
    NLP::Sparse pattern() { return stiffness.pattern(); }
    int hessian(int n, const NLP::Vector& x, NLP::Sparse& h, NLP::Curvature curvature) {
        return stiffness.hessian(n, x, h, curvature);
    }
};

}  // namespace

NLP::Rounding force_rounding(const model::Model& model) {
    NLP::Rounding rounding;
    rounding.level = [&model](int, const NLP::Vector& x) {
        return mechanics::force_rounding(model, x);
    };
    return rounding;
}

std::string rounding_note(const model::Model& model, const char* method, int iterations,
                          const char* steps, const char* where) {
    const double largest = NLP::norm(model.variable_count, model.gradient);
    const double level = mechanics::force_rounding(model, model.variables);
    const double resolved = NLP::Rounding::reach * level;
    std::string note =
        std::string(method) + ": stopped after " + std::to_string(iterations) + " " + steps + " " +
        where + ": the largest out-of-balance force reached is " + model::scientific(largest, 3) +
        ", and rounding resolves forces of this net's size to about " + model::scientific(level, 3);
    // The least residue the run reaches: its own, where that is above what rounding resolves.
    const double least = largest > resolved ? largest : resolved;
    // A relative residue may be tiny for a start already near balance (a found form under the
    // loads it was found with): a force scale is the cure there.
    if (model.allowable_residue < least && model.allowable_residue > 0.0)
        note += "; the allowable residue " + model::scientific(model.allowable_residue, 3) +
                " is below what the run can reach: give a tolerance factor of " +
                model::general(mechanics::tolerance_factor_for(model, least), 2) + " or more" +
                (model.force_scale > 0.0 ? "" : ", or a force scale of the order of the loads");
    return note + "\n";
}

bool finite(int n, const NLP::Vector& v) {
    // Entries count from 1, and an n of 0 gives true.
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(v(i))) return false;
    return true;
}

Minimised minimise(model::Model& model, const Options& options, mechanics::Energy& energy,
                   Progress& progress, NLP::Cholesky* analysed) {
    if (!options.newton)
        return standard(
            model,
            [&energy](int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); },
            progress, options.plain() ? Ending::plain : Ending::at_rounding);
    mechanics::StiffnessMatrix stiffness(model);
    return newton(model, NewtonProblem{energy, stiffness}, progress, analysed);
}

}  // namespace app
