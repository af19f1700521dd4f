/*
 * Chooses the minimiser for the net's energy. Without options.newton, standard gets the value and
 * gradient alone; with it, newton gets a NewtonProblem, which forwards those to the energy and the
 * matrix calls to the stiffness.
 */
#include "app/methods.hpp"

#include <cmath>

#include "mechanics/stiffness_matrix.hpp"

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

bool finite(int n, const NLP::Vector& v) {
    // Entries count from 1, and an n of 0 gives true.
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(v(i))) return false;
    return true;
}

Method minimise(model::Model& model, const Options& options, mechanics::Energy& energy,
                Progress& progress, NLP::Cholesky* analysed) {
    if (!options.newton)
        return standard(
            model,
            [&energy](int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); },
            progress);
    // Built only for Newton's method; it must outlive the call below, as NewtonProblem keeps just
    // a reference.
    mechanics::StiffnessMatrix stiffness(model);
    return newton(model, NewtonProblem{energy, stiffness}, progress, analysed);
}

}  // namespace app
