// The initial state: dof numbering, element geometry, self-weight, the solution vectors and the
// equilibrium tolerance.
#pragma once

#include "model/model.hpp"

namespace mechanics {

// Moves a model as read to the starting point of the minimisation. Runs once per model.
void start(model::Model& model);

}  // namespace mechanics
