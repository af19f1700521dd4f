// Whether two models are the same model, in the parts their caller names: the one comparison of
// models, for a folder's input.txt against the model of its run and a folder's net against the
// net of the envelope's input.txt.
#pragma once

#include "model/model.hpp"

namespace model {

// The parts of a model a comparison looks at besides the net (the node count, the nodes'
// coordinates, the element count, the elements' end nodes) and the supported directions, which
// it always compares.
struct Compared {
    bool parameters = false;  // the run parameters
    bool materials = false;   // the material count and each material's figures and bar
    bool states = false;      // each element's state, material and cut
    bool prescribed = false;  // the prescribed displacements
    bool loads = false;       // the nodal loads
};

// The part in which two models first differ.
enum class Part {
    none,
    parameters,
    node_count,
    material_count,
    element_count,
    node,      // its coordinates
    material,  // its modulus, area, weight or bar
    element,   // its end nodes, or (with states) its state, material or cut
    support,   // whether the direction is supported, or (with prescribed) its displacement
    load,
};

struct Difference {
    Part part = Part::none;
    int index = 0;      // the node, material or element
    int direction = 0;  // of a support or a load
    explicit operator bool() const { return part != Part::none; }
};

// The first part in which a and b differ, in this order: the run parameters, the node, material
// and element counts, node by node, material by material, element by element, then node by node
// and direction by direction the support and the load. Reals compare by value, two NaN as the
// same; the cut of an element stress-free as drawn is no datum of it (a model file written
// again leaves it out).
Difference first_difference(const Model& a, const Model& b, const Compared& compared);

}  // namespace model
