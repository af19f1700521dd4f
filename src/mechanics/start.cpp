// The initial state of the minimisation, and the current position of a node.
#include "mechanics/start.hpp"

#include <cmath>

#include "mechanics/law.hpp"
#include "mechanics/objective.hpp"
#include "mechanics/sliding.hpp"
#include "model/references.hpp"
#include "nlp/arithmetic.hpp"
#include "nlp/norm.hpp"

namespace mechanics {

using model::Element;
using model::Model;
using NLP::Fixed;
using NLP::Vector;

namespace {

// Free dofs: 3 * node_count less the supported directions.
int count(const Model& model) {
    int result = NLP::checked_multiply(3, model.node_count, "3 * node_count");
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            if (model.supported(i, k)) result = result - 1;
        }
    }
    return result;
}

// Free dofs get 1..variable_count and supported directions the numbers after, each group in
// node then direction order: one test, v <= variable_count, then tells a number's x from a
// prescribed displacement (Model::displacement); whether a direction is supported is
// Model::supported's.
void number(Model& model) {
    model.dof_number = model::NodeTable<int>(model.node_count);
    int free = 0;
    int held = model.variable_count;
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            if (!model.supported(i, k)) {
                free = free + 1;
                model.dof_number(i, k) = free;
            } else {
                held = held + 1;
                model.dof_number(i, k) = held;
            }
        }
    }
}

// Chord from end 1 to end 2 in the input geometry: L = |b - a|, direction (b - a) / L.
// Coincident ends are left to IEEE arithmetic: L = 0 and a 0/0 (NaN) direction.
void measure(Model& model) {
    for (int e = 1; e <= model.element_count; ++e) {
        Element& element = model.elements(e);
        model::require_end_nodes(model, e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        Fixed<double, 3>& direction = element.initial_direction;
        direction(1) = model.coord_x(b) - model.coord_x(a);
        direction(2) = model.coord_y(b) - model.coord_y(a);
        direction(3) = model.coord_z(b) - model.coord_z(a);
        // drawn_length's chord, of the differences the direction needs too.
        const double length = chord(direction(1), direction(2), direction(3));
        for (int k = 1; k <= 3; ++k) direction(k) = direction(k) / length;
        element.initial_length = length;
    }
}

// Half of each element's weight, w = L * weight * 0.5, hangs downward on each end node,
// whether or not that node's Z is fixed (a fixed Z passes it on to the support reaction).
void weigh(Model& model) {
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        model::require_material(model, e);
        const double w =
            weight_share(element.initial_length, model.materials(element.material).weight);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        model.load(a, 3) = model.load(a, 3) - w;
        model.load(b, 3) = model.load(b, 3) - w;
    }
}

}  // namespace

void start(model::Model& model) {
    model.variable_count = count(model);
    number(model);
    measure(model);
    // After every length is known: the weights use them, and a sliding cable is as long as
    // its elements together.
    weigh(model);
    find_sliding_cables(model);

    // The input geometry is the starting point: every free displacement 0.0 (the table comes
    // zeroed), every fixed one at its prescribed value.
    model.variables = Vector(model.variable_count);
    model.gradient = Vector(model.variable_count);
    tolerate(model);
}

void tolerate(model::Model& model) {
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

}  // namespace mechanics
