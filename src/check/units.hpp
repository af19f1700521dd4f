// The units of a model: which system of force and length its numbers are in, inferred from its
// materials, and the numbers that do not fit it.
//
// A material's weight per length over its area is its density: steel's is 78.5 kN/m^3, that is
// 7.85E-5 N/mm^3 or 78500 N/m^3. The system taken is the one of kN and m, N and mm, or N and m
// in which most of the materials' densities, their moduli (steel's 2.1E8 kN/m^2) and the net's
// span fit a structure of steel, timber or aluminium; of systems that fit alike, the first in
// that order. Then each material whose density, modulus or area does not fit it is told at its
// line, with what the number would fit instead (an area in mm^2 among kN and m gives a density a
// million times too small), and so are loads that outweigh the net's self-weight by far more
// than any roof's do (snow in N/m^2 among kN).
#pragma once

#include <string>
#include <vector>

#include "check/check.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"
#include "reader/sources.hpp"

namespace check {

struct UnitSystem {
    const char* name;  // "kN and m"
    double force;      // its unit of force in kN
    double length;     // its unit of length in m
};

inline constexpr UnitSystem unit_systems[] = {
    {"kN and m", 1.0, 1.0}, {"N and mm", 1.0E-3, 1.0E-3}, {"N and m", 1.0E-3, 1.0}};

struct Units {
    int system = 0;                 // in unit_systems
    bool fitting = false;           // whether anything fits it: else it is taken for want of any
    std::vector<Finding> findings;  // of input.txt, each naming the system taken
    std::vector<Finding> cases;     // of cases.txt: its load cases that outweigh the net
};

// The units of the model as read, with the lines it was read from, and of its cases where given.
Units units(const Model& model, const Sources& sources, const model::Cases* cases);

// "name: units kN and m, in which ..." as the checker says which it takes, or that nothing fits
// any of them.
std::string units_line(const Units& units, const std::string& name);

// Adds findings told apart from the model's check (those of its units) to it: all of them in the
// order of their lines, counted again.
void add(Check& check, std::vector<Finding> findings);

}  // namespace check
