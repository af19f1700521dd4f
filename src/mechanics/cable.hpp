// The cable element: strain, axial load, energy and end forces of one element.
#pragma once

#include "mechanics/law.hpp"
#include "model/model.hpp"

namespace mechanics {

struct ElementResponse {
    double strain;          // chord length / initial_length - 1
    double elastic_strain;  // strain from the rest length; cut / modulus in state 2
    double axial_load;      // positive in tension
    double element_energy;
    // Shorter than its rest length in a tension-only run: all of the above is 0 but the strain.
    bool slack;
};

// Derivatives of element_energy by the displacement of end j (1, 2) along direction k (1..3).
struct EndForces {
    NLP::Fixed<NLP::Fixed<double, 3>, 2> rows;
    double& operator()(int j, int k, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
        return rows(j, file, line)(k, file, line);
    }
    double operator()(int j, int k, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) const {
        return rows(j, file, line)(k, file, line);
    }
};

// The length of an element between its end nodes at the points x, y, z of the nodes: the chord
// from end 1 to end 2, as start measures it.
inline double element_length(const NLP::Vector& x, const NLP::Vector& y, const NLP::Vector& z,
                             const model::Element& element) {
    const int a = element.end_nodes(1);
    const int b = element.end_nodes(2);
    return chord(x(b) - x(a), y(b) - y(a), z(b) - z(a));
}

// The length of an element as drawn: between its end nodes as input.txt gives them.
inline double drawn_length(const model::Model& model, const model::Element& element) {
    return element_length(model.coord_x, model.coord_y, model.coord_z, element);
}

// The law's input for the element at the free displacements x (entries 1..variable_count).
LawInput law_input(const model::Model& model, const model::Element& element, const NLP::Vector& x);

// Evaluates the element at the free displacements x (entries 1..variable_count) by the law of
// the model's run (tension-only or not); fills all six end forces.
ElementResponse cableobj(const model::Model& model, const model::Element& element,
                         const NLP::Vector& x, EndForces& end_forces);

// How many elements are slack at the free displacements x: 0 unless the run is tension-only.
int slack_count(const model::Model& model, const NLP::Vector& x);

// The elements that carry a compression (an axial load below 0), counted apart by what their
// material says they are: bars, meant to push, and cables, which push only in a run that lets
// every element push and then make the energy non-convex.
struct Compressed {
    int bars = 0;
    int cables = 0;
};

// The elements in compression at the free displacements x.
Compressed compressed(const model::Model& model, const NLP::Vector& x);

// The rate of the axial load with the chord length, dT / d(chord), after start, of the bar: a
// constant of the element, the law being linear. modulus * area over the rest length
// (initial_length in state 0, initial_length - cut in state 1); 0 in state 2, whose load ignores
// the length. (A slack element of a tension-only run has none.)
double axial_stiffness(const model::Model& model, const model::Element& element);

}  // namespace mechanics
