// The initial state: dof numbering, element geometry, self-weight, the solution vectors and the
// equilibrium tolerance; and the current position of a node.
#pragma once

#include "driver/model.hpp"

namespace driver {

// Moves a model as read to the starting point of the minimisation. Runs once per model.
void start(Model& model);

// Input coordinates of the node plus its displacement, indexed 1..3 (X, Y, Z).
Fixed<double, 3> vertex(const Model& model, int node);

}  // namespace driver
