/*
 * Walks two models side by side and returns the first place where they differ, or an empty
 * Difference when they agree in the parts asked for. Counts are compared before the tables they
 * govern, so the later loops can index both models by the first one's counts. Real values go
 * through one equality rule, without a tolerance.
 */
#include "model/compare.hpp"

#include <cmath>

namespace model {

namespace {

// A plain == would call two NaN different, and a model holding one would then differ from its own
// copy.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool same_parameters(const Model& a, const Model& b) {
    return same(a.curvature_factor, b.curvature_factor) &&
           a.line_search_limit == b.line_search_limit &&
           same(a.tolerance_factor, b.tolerance_factor) && same(a.force_scale, b.force_scale) &&
           a.iteration_limit == b.iteration_limit && a.memory_size == b.memory_size;
}

bool same_material(const Material& x, const Material& y) {
    return same(x.modulus, y.modulus) && same(x.area, y.area) && same(x.weight, y.weight) &&
           x.bar == y.bar;
}

// End nodes compare in order: an element from 1 to 2 differs from one from 2 to 1. The cut counts
// only when the state, already found equal, is not 0.
bool same_element(const Element& x, const Element& y, bool states) {
    if (x.end_nodes(1) != y.end_nodes(1) || x.end_nodes(2) != y.end_nodes(2)) return false;
    return !states ||
           (x.state == y.state && x.material == y.material && (x.state == 0 || same(x.cut, y.cut)));
}

}  // namespace

Difference first_difference(const Model& a, const Model& b, const Compared& compared) {
    if (compared.parameters && !same_parameters(a, b)) return {Part::parameters, 0, 0};
    if (a.node_count != b.node_count) return {Part::node_count, 0, 0};
    if (compared.materials && a.materials.length() != b.materials.length())
        return {Part::material_count, 0, 0};
    if (a.element_count != b.element_count) return {Part::element_count, 0, 0};
    for (int i = 1; i <= a.node_count; ++i)
        if (!same(a.coord_x(i), b.coord_x(i)) || !same(a.coord_y(i), b.coord_y(i)) ||
            !same(a.coord_z(i), b.coord_z(i)))
            return {Part::node, i, 0};
    // The sliding mark is kept in the model and not in Material, so same_material cannot see it
    // and it is compared here.
    if (compared.materials)
        for (int m = 1; m <= a.materials.length(); ++m)
            if (!same_material(a.materials(m), b.materials(m)) ||
                a.sliding_material(m) != b.sliding_material(m))
                return {Part::material, m, 0};
    for (int e = 1; e <= a.element_count; ++e)
        if (!same_element(a.elements(e), b.elements(e), compared.states))
            return {Part::element, e, 0};
    for (int i = 1; i <= a.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            // Support is tested before load, so a direction differing in both is reported as a
            // support.
            if (a.supported(i, k) != b.supported(i, k) ||
                (compared.prescribed && !same(a.prescribed(i, k), b.prescribed(i, k))))
                return {Part::support, i, k};
            if (compared.loads && !same(a.load(i, k), b.load(i, k))) return {Part::load, i, k};
        }
    return {};
}

}  // namespace model
