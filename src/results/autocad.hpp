// The drawing script autocad.scr.
#pragma once

#include "model/model.hpp"

namespace results {

// Writes autocad.scr of the working directory: the net as read and in equilibrium.
void autocad(const model::Model& model);

}  // namespace results
