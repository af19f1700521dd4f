// The displacements of supports in a run's load cases (settlements, a mast head moved on
// purpose), applied to a model as read.
#pragma once

#include "model/cases.hpp"
#include "model/model.hpp"

namespace loading {

// Adds factor x displacement to the prescribed displacement of each supported node and direction
// a case of the run moves: the run's factors in their order, a later line of a case for the same
// node and direction replacing the earlier one. Throws model::DataError, naming cases.txt's line,
// where a direction is not supported or a prescribed displacement is not a finite number.
void apply_settlements(model::Model& model, const model::Cases& cases, const model::Run& run);

}  // namespace loading
