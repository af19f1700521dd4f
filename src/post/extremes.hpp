// What the console line of a solved run tells of its results: the extremes of its axial loads
// and of its nodes' displacements.
#pragma once

#include "model/model.hpp"

namespace post {

struct Extremes {
    double largest_load = 0.0;
    double smallest_load = 0.0;
    double displacement = 0.0;  // the largest length of a node's displacement
};

// The extremes of a model through start at its displacements: the largest and smallest axial
// load (those of element 1 first, a NaN never replacing one), and the largest length of a
// node's displacement, sqrt(ux*ux + uy*uy + uz*uz), 0 for a net that does not move.
Extremes extremes(const model::Model& model);

}  // namespace post
