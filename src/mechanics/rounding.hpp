// How finely the arithmetic resolves the out-of-balance forces of a net.
#pragma once

#include "model/model.hpp"

namespace mechanics {

// The smallest largest out-of-balance force that rounding lets a point near x reach: each
// free dof's force is a sum of element forces and a load, formed to within a few units of the
// last place of the sum of their sizes, so no step resolves a force below the rounding of the
// largest such sum, DBL_EPSILON times it. x holds the free displacements, variable_count of
// them.
double force_rounding(const model::Model& model, const NLP::Vector& x);

}  // namespace mechanics
