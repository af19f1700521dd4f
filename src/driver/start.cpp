// The initial state of the minimisation, and the current position of a node.
#include "driver/start.hpp"

#include <cmath>
#include <string>

#include "mechanics/objective.hpp"
#include "nlp/norm.hpp"

namespace driver {

namespace {

// Free dofs: 3 * node_count less the fixed ones (dof = 1 as read).
int count(const Model& model) {
    int result;
    if (__builtin_mul_overflow(3, model.node_count, &result))
        NLP::overflow_failure(__builtin_FILE(), __builtin_LINE(), "3 * node_count");
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            if (model.dof(i, k) == 1) result = result - 1;
        }
    }
    return result;
}

// Free dofs get 1..variable_count and fixed ones the numbers after, each group in node then
// direction order: one test, v <= variable_count, then tells them apart everywhere.
void number(Model& model) {
    int free = 0;
    int fixed = model.variable_count;
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            if (model.dof(i, k) == 0) {
                free = free + 1;
                model.dof(i, k) = free;
            } else {
                fixed = fixed + 1;
                model.dof(i, k) = fixed;
            }
        }
    }
}

// The reader leaves end nodes and materials unchecked; the table checks would stop the run as
// well, but an engineer is better told which element of the model file is wrong.
[[noreturn]] void unknown(int element, const std::string& what, int number, int count) {
    throw NLP::ConstraintError("element " + std::to_string(element) + ": " + what + " " +
                               std::to_string(number) + " outside 1.." + std::to_string(count));
}

// Chord from end 1 to end 2 in the input geometry: L = |b - a|, direction (b - a) / L.
// Coincident ends are left to IEEE arithmetic: L = 0 and a 0/0 (NaN) direction.
void measure(Model& model) {
    for (int e = 1; e <= model.element_count; ++e) {
        Element& element = model.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        if (a < 1 || a > model.node_count) unknown(e, "end node 1 is node", a, model.node_count);
        if (b < 1 || b > model.node_count) unknown(e, "end node 2 is node", b, model.node_count);
        Fixed<double, 3>& direction = element.initial_direction;
        direction(1) = model.coord_x(b) - model.coord_x(a);
        direction(2) = model.coord_y(b) - model.coord_y(a);
        direction(3) = model.coord_z(b) - model.coord_z(a);
        double squares = 0.0;
        for (int k = 1; k <= 3; ++k) squares = squares + direction(k) * direction(k);
        const double length = std::sqrt(squares);
        for (int k = 1; k <= 3; ++k) direction(k) = direction(k) / length;
        element.initial_length = length;
    }
}

// Half of each element's weight, w = L * weight * 0.5, hangs downward on each end node,
// whether or not that node's Z is fixed (a fixed Z passes it on to the support reaction).
void weigh(Model& model) {
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        const int count = model.materials.length();
        if (element.material < 1 || element.material > count)
            unknown(e, "material", element.material, count);
        const double w = (element.initial_length * model.materials(element.material).weight) * 0.5;
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        model.load(a, 3) = model.load(a, 3) - w;
        model.load(b, 3) = model.load(b, 3) - w;
    }
}

}  // namespace

void start(Model& model) {
    model.variable_count = count(model);
    number(model);
    measure(model);
    // After every length is known: the weights use them.
    weigh(model);

    // The input geometry is the starting point: every free displacement 0.0 (the table comes
    // zeroed), every fixed one at its prescribed value.
    model.variables = Vector(model.variable_count);
    model.gradient = Vector(model.variable_count);

    // An absolute tolerance when a reference force is given; otherwise relative to the
    // largest out-of-balance force of the starting point, self-weight included. A NaN
    // force_scale takes the second way.
    if (model.force_scale > 0.0) {
        model.allowable_residue = model.tolerance_factor * model.force_scale;
    } else {
        model.energy =
            mechanics::objective(model, model.variable_count, model.variables, model.gradient);
        model.allowable_residue =
            NLP::norm(model.variable_count, model.gradient) * model.tolerance_factor;
    }
}

Fixed<double, 3> vertex(const Model& model, int node) {
    Fixed<double, 3> position;
    position(1) = model.coord_x(node);
    position(2) = model.coord_y(node);
    position(3) = model.coord_z(node);
    for (int k = 1; k <= 3; ++k) {
        const int d = model.dof(node, k);
        if (d <= model.variable_count) {
            position(k) = position(k) + model.variables(d);
        } else {
            position(k) = position(k) + model.prescribed(node, k);
        }
    }
    return position;
}

}  // namespace driver
