// The initial state: dof numbering, element geometry, self-weight, the solution vectors and the
// equilibrium tolerance.
#pragma once

#include "model/model.hpp"

namespace mechanics {

// Moves a model as read to the starting point of the minimisation. Runs once per model.
void start(model::Model& model);

// The allowable residue of a model through start, for the loads it holds now: the tolerance
// factor times the force scale where one is given, else times the largest out-of-balance force
// at the current displacements (model.energy and model.gradient are then theirs). start sets it
// for the loads as read; a run whose loads change with the net's position sets it again for
// those at its start.
void tolerate(model::Model& model);

}  // namespace mechanics
