// The design checks of a finished run: each member's resistance and utilisation from the design
// data (design.txt), its axial load in the report and its material in the model.
//
// A cable resists its breaking load over its partial factor, R = F_break / gamma; its
// utilisation is N / R, negative for a cable that pushes, which is flagged.
// A bar resists A f_y / gamma in tension. In compression it resists the buckling resistance of
// its straight member, chi A f_y / gamma, on the column curve of its imperfection factor alpha:
//   N_cr   = pi^2 E I / (K L)^2
//   lambda = sqrt(A f_y / N_cr)
//   phi    = 0.5 (1 + alpha (lambda - 0.2) + lambda^2)
//   chi    = 1 / (phi + sqrt(phi^2 - lambda^2)), at most 1
// with E and A of the material's line of input.txt and L the length of the straight member in
// the equilibrium found. Its utilisation is |N| over the resistance of the way it is loaded.
#pragma once

#include <vector>

#include "model/design.hpp"
#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace post {

// Bar elements of one material meeting at a node where only two of them meet are one straight
// member when the one runs on from the other bent by less than this.
inline constexpr double straight_degrees = 1.0;

// A bar's buckling, step by step as the column curve has it.
struct Buckling {
    double critical;     // N_cr
    double slenderness;  // lambda
    double phi;
    double reduction;   // chi
    double resistance;  // chi A f_y / gamma
};

// The buckling of a bar of modulus E, area A and design data d whose straight member is length
// L long.
Buckling buckling(double modulus, double area, const model::MaterialDesign& d, double length);

// The resistance of a cable of design data d: F_break / gamma.
double cable_resistance(const model::MaterialDesign& d);

// The resistance of a bar of area A and design data d in tension: A f_y / gamma.
double tension_resistance(double area, const model::MaterialDesign& d);

// The straight member of each element in the geometry x, y, z: elements 1..element_count hold
// the length of the member they belong to, the element lengths summed from 0.0 in the order of
// the elements; an element not of a material marked bar holds NaN.
NLP::Vector member_lengths(const model::Model& model, const NLP::Vector& x, const NLP::Vector& y,
                           const NLP::Vector& z);

// An element's design check in one run.
struct Check {
    double resistance;     // of the way it is loaded; NaN where its material has no design data
    double utilisation;    // its axial load over that resistance, |N| / R for a bar in
                           // compression; NaN where its material has no design data
    double member_length;  // L of a designed bar; NaN otherwise
    bool pushing;          // a designed cable whose axial load is below 0
    // Of a designed bar, in tension or compression, its buckling step by step (for a report that
    // shows the working); NaN otherwise.
    Buckling buckling;
};

// The checks of the elements 1..element_count (at index e - 1) of the report's equilibrium.
std::vector<Check> checks(const model::Model& model, const model::Design& design,
                          const results::Report& report);

}  // namespace post
