// How finely the arithmetic resolves the out-of-balance forces of a net.
#pragma once

#include "model/model.hpp"

namespace mechanics {

// The smallest largest out-of-balance force that rounding lets a point near the free
// displacements x reach. Two limits add up at each free dof. Its force is a sum of element
// forces and a load, formed to within the last bits of the sum of their sizes: DBL_EPSILON
// times that sum. And the displacements move by their last bits at least: the stiffness
// times the last bits of the displacements of the elements' ends. The largest over the free
// dofs; at the starting point, where nothing is displaced yet, the first limit alone.
double force_rounding(const model::Model& model, const NLP::Vector& x);

// The tolerance factor that makes the model's allowable residue at least residue (the factor
// scales the force scale, or the largest starting out-of-balance force, as it does now), rounded
// up to two significant digits: a figure to type in. The allowable residue must be above 0.
double tolerance_factor_for(const model::Model& model, double residue);

}  // namespace mechanics
