// Sliding cables: the chains of elements of a sliding material, each one frictionless cable
// with one force along its whole length (law.hpp), and their evaluation.
#pragma once

#include <vector>

#include "mechanics/law.hpp"
#include "model/model.hpp"

namespace mechanics {

// Finds the model's sliding cables into model.sliding and model.sliding_of, once its elements
// are measured (start). A chain runs on through every node where exactly two elements of its
// material meet and ends at a node where one, three or more do; a chain of nodes where two
// meet throughout closes on itself. Cables in the order of their lowest-numbered element; each
// runs from the end reached going back along the chain from end 1 of that element (a closed
// one from that end 1 itself).
void find_sliding_cables(model::Model& model);

// The chains alone, of a model as read or through start: their elements, nodes and materials
// (the law's constants left 0), and per element its cable (sliding_of, as model.sliding_of).
std::vector<model::SlidingCable> sliding_chains(const model::Model& model,
                                                std::vector<int>& sliding_of);

// For form finding, which prescribes forces element by element: every element of a sliding
// cable one of whose elements has a prescribed stress (state 2) is given that stress (the first
// one's along the cable), so that the form has one force along the whole chain. A model as
// read; nothing changes without sliding cables.
void prescribe_along_chains(model::Model& model);

// The cable the element belongs to, or nullptr; place is its stretch along the cable (0-based).
// element is one of model.elements or a copy of one.
const model::SlidingCable* sliding_cable(const model::Model& model, const model::Element& element,
                                         int& place);

// The law of a whole sliding cable at the node displacements u(node, k), k = 1..3; its
// stretches, one per element along the cable, into stretches. Written once for the energy, the
// stiffness matrix and the report alike, so that they agree to the last bit.
template <class Displacement>
LawOutput cable_law(const model::Model& model, const model::SlidingCable& cable, Displacement u,
                    std::vector<Stretch>& stretches) {
    stretches.resize(cable.elements.size());
    const model::Material& material = model.materials(cable.material);
    double elongation = 0.0;
    for (std::size_t i = 0; i < cable.elements.size(); ++i) {
        const model::Element& element = model.elements(cable.elements[i]);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        const LawInput in{element.initial_length,
                          element.initial_direction(1),
                          element.initial_direction(2),
                          element.initial_direction(3),
                          0.0,
                          0.0,
                          material.modulus,
                          material.area,
                          u(b, 1) - u(a, 1),
                          u(b, 2) - u(a, 2),
                          u(b, 3) - u(a, 3)};
        stretches[i] = stretch(in);
        elongation = elongation + element.initial_length * stretches[i].strain;
    }
    const LawInput whole = whole_cable(cable.length, cable.state, cable.cut, material.modulus,
                                       material.area, elongation, material.bar);
    return model.tension_only ? law<true>(whole) : law(whole);
}

}  // namespace mechanics
