// What design.txt gives the materials of a model, for the checker: the values that do not fit
// the units of input.txt, and the summary.
#pragma once

#include <string>
#include <vector>

#include "check/check.hpp"
#include "check/units.hpp"
#include "model/design.hpp"
#include "model/model.hpp"

namespace check {

struct DesignCheck {
    std::vector<Finding> findings;  // at the lines of design.txt, in their order
    int cables = 0;                 // materials designed as cables
    int bars = 0;
    std::vector<int> undesigned;  // materials with elements and no design data
    int warnings = 0;
    int notes = 0;
};

// The design data weighed against the materials of input.txt in the units taken: a yield
// strength over the modulus, a second moment over the area squared or a breaking load over the
// axial stiffness far from any structure's (a thousand times off is another unit), and a partial
// factor below 1, which raises the resistance it divides.
DesignCheck check_design(const model::Model& model, const model::Design& design,
                         const UnitSystem& units);

// The findings, then "design.txt: N cable materials, N bar materials designed, in UNITS as the
// materials of input.txt are", "; materials 3, 5 have none: their members have no utilisation"
// where materials with elements have no design data, and "; N warnings, N notes".
std::string report(const DesignCheck& check, const UnitSystem& units);

}  // namespace check
