// The drawing script autocad.scr.
#pragma once

#include "model/model.hpp"
#include "results/textfile.hpp"

namespace results {

// Writes autocad.scr of the working directory: the net as read and in equilibrium.
void autocad(const model::Model& model);

// Writes the script into file, leaving it open: a run closes it together with its report.
void autocad(TextFile& file, const model::Model& model);

}  // namespace results
