// The references of an element to its end nodes and its material. The reader takes them as
// they stand, so that a model checker can read a model whole; whatever uses an element first
// asks here, and every program words a wrong reference the same way.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"

namespace model {

// What element e names that the model does not hold, one text per wrong reference in the order
// end node 1, end node 2, material: "element 4: end node 2 is node 9 outside 1..6",
// "element 4: material 3 outside 1..2". Empty when every reference exists.
std::vector<std::string> unknown_references(const Model& model, int e);

// Whether every end node and the material of element e exist.
bool known_references(const Model& model, int e);

// Throw NLP::ConstraintError with the first such text for the end nodes, or for the material,
// after where, which tells the line of the model file when it is known ("input.txt:18: ").
void require_end_nodes(const Model& model, int e, const std::string& where = "");
void require_material(const Model& model, int e, const std::string& where = "");

// Both, end nodes first.
void require_references(const Model& model, int e);

}  // namespace model
