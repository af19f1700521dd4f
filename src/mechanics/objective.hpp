// Total potential energy of the net and its gradient: the function the minimiser works on.
#pragma once

#include "model/model.hpp"

namespace mechanics {

// Energy at the free displacements x(1..n); writes g(1..n), never reading it.
double objective(const model::Model& model, int n, const NLP::Vector& x, NLP::Vector& g);

}  // namespace mechanics
