// The total potential energy of the net and its gradient over the free displacements.
#include "mechanics/objective.hpp"

#include "mechanics/cable.hpp"

namespace mechanics {

// Pi(x) = sum of element energies - sum over free dofs of load * x.
// g(v) = -load(v) + the end forces of the elements meeting at dof v, in element order, end 1
// before end 2. Every free dof is one (node, direction), so the load pass sets every g(v)
// before the element pass adds to it; g is never read before that. A fixed dof (v > n) adds
// no load work: its displacement is constant.
double objective(const driver::Model& model, int n, const NLP::Vector& x, NLP::Vector& g) {
    double f = 0.0;
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            const int v = model.dof(i, k);
            if (v <= n) {
                f = f - model.load(i, k) * x(v);
                g(v) = -model.load(i, k);
            }
        }
    }

    // One response and one end-force array, reused for every element: no allocation.
    EndForces end_forces;
    for (int e = 1; e <= model.element_count; ++e) {
        const driver::Element& element = model.elements(e);
        const ElementResponse response = cableobj(model, element, x, end_forces);
        f = f + response.element_energy;
        for (int j = 1; j <= 2; ++j) {
            const int node = element.end_nodes(j);
            for (int k = 1; k <= 3; ++k) {
                const int v = model.dof(node, k);
                if (v <= n) g(v) = g(v) + end_forces(j, k);
            }
        }
    }
    return f;
}

}  // namespace mechanics
