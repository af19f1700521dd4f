#include "mechanics/rounding.hpp"

#include <cfloat>
#include <cmath>

#include "mechanics/cable.hpp"
#include "nlp/norm.hpp"

namespace mechanics {

double force_rounding(const model::Model& model, const NLP::Vector& x) {
    const int n = model.variable_count;
    NLP::Vector sizes(n);
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            const int v = model.dof(i, k);
            if (v <= n) sizes(v) = sizes(v) + std::fabs(model.load(i, k));
        }
    EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        cableobj(model, element, x, ends);
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k) {
                const int v = model.dof(element.end_nodes(j), k);
                if (v <= n) sizes(v) = sizes(v) + std::fabs(ends(j, k));
            }
    }
    return DBL_EPSILON * NLP::norm(n, sizes);
}

}  // namespace mechanics
