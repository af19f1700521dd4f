#include "mechanics/rounding.hpp"

#include <cfloat>
#include <cmath>

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "nlp/norm.hpp"

namespace mechanics {

double force_rounding(const model::Model& model, const NLP::Vector& x) {
    const int n = model.variable_count;
    NLP::Vector sizes(n);  // the sum of the sizes of the forces at each free dof
    NLP::Vector steps(n);  // the change of its force by the last bits of the displacements
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            const int v = model.dof_number(i, k);
            if (v <= n) sizes(v) = sizes(v) + std::fabs(model.load(i, k));
        }
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const LawInput in = law_input(model, element, x);
        const LawOutput out = model.tension_only ? law<true>(in) : law(in);
        const StiffnessBlock block = stiffness_block(in, out);
        const double force[3] = {out.f1, out.f2, out.f3};
        // The last bits of the relative displacement of the ends, by direction; a fixed
        // direction does not move.
        double bits[3] = {0.0, 0.0, 0.0};
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k) {
                const int v = model.dof_number(element.end_nodes(j), k);
                if (v <= n) bits[k - 1] = bits[k - 1] + DBL_EPSILON * std::fabs(x(v));
            }
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k) {
                const int v = model.dof_number(element.end_nodes(j), k);
                if (v > n) continue;
                sizes(v) = sizes(v) + std::fabs(force[k - 1]);
                double step = 0.0;
                for (int m = 1; m <= 3; ++m) step = step + std::fabs(block(k, m)) * bits[m - 1];
                steps(v) = steps(v) + step;
            }
    }
    for (int v = 1; v <= n; ++v) sizes(v) = DBL_EPSILON * sizes(v) + steps(v);
    return NLP::norm(n, sizes);
}

double tolerance_factor_for(const model::Model& model, double residue) {
    const double factor = model.tolerance_factor * (residue / model.allowable_residue);
    const double unit = std::pow(10.0, std::floor(std::log10(factor)) - 1.0);
    return std::ceil(factor / unit) * unit;
}

}  // namespace mechanics
