// What design.txt gives the materials of a model, for the checker's summary.
#pragma once

#include <string>

#include "model/design.hpp"
#include "model/model.hpp"

namespace check {

// "design.txt: N cable materials, N bar materials designed in UNITS", and, where materials with
// elements have no design data, "; materials 3, 5 have none: their members have no utilisation".
std::string design_report(const model::Model& model, const model::Design& design,
                          const char* units);

}  // namespace check
