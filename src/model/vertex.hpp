// The displaced geometry: where a node stands for the current displacements.
#pragma once

#include "model/model.hpp"

namespace model {

// Input coordinates of the node plus its displacement, indexed 1..3 (X, Y, Z): variables(v) for
// a free dof v, the prescribed displacement for a fixed one. Needs the dof numbering of start.
Fixed<double, 3> vertex(const Model& model, int node);

}  // namespace model
