/*
 * Recomputes each axial load at the model's current variables instead of reading a report, then
 * takes the longest displacement in a second pass over the nodes.
 */
#include "post/extremes.hpp"

#include <cmath>

#include "mechanics/cable.hpp"

namespace post {

Extremes extremes(const model::Model& model) {
    Extremes found;
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const double load =
            mechanics::cableobj(model, model.elements(e), model.variables, ends).axial_load;
        // Element 1 seeds both extremes, so a net wholly in compression does not show the initial
        // 0.0 as its largest load.
        if (e == 1 || load > found.largest_load) found.largest_load = load;
        if (e == 1 || load < found.smallest_load) found.smallest_load = load;
    }
    for (int i = 1; i <= model.node_count; ++i) {
        double squares = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const double u = model.displacement(i, k);
            squares = squares + u * u;
        }
        const double length = std::sqrt(squares);
        if (length > found.displacement) found.displacement = length;
    }
    return found;
}

}  // namespace post
