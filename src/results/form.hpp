// The console summary of a form finding: how far the net moved from the geometry as drawn, the
// forces of the found form, and how closely the prescribed forces were met.
#pragma once

#include <string>

#include "mechanics/form.hpp"
#include "model/model.hpp"

namespace results {

// Lines ending in '\n'. model is the net as drawn (as read), form what was found for it.
std::string form_summary(const model::Model& model, const mechanics::Form& form,
                         const mechanics::FormOptions& options);

}  // namespace results
