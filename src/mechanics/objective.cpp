// The total potential energy of the net and its gradient over the free displacements.
#include "mechanics/objective.hpp"

#include "mechanics/energy.hpp"

namespace mechanics {

// For a single evaluation (the initial state); the minimiser keeps one Energy for all of its.
double objective(const model::Model& model, int n, const NLP::Vector& x, NLP::Vector& g) {
    Energy energy(model);
    return energy(n, x, g);
}

}  // namespace mechanics
