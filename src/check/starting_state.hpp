// What the starting geometry tells, once every element can be built: coincident ends, cuts too
// long or too large, compression in a cable and the slack it means to a tension-only run, bars
// that never push, parts the supports do not hold, motions without stiffness and whether the
// pretension will stiffen them, an allowable residue too large for the loads. Over a model
// after start; each appends its findings to out.
#pragma once

#include <vector>

#include "check/check.hpp"

namespace check {

// The elements after start, each with its starting axial load.
struct Starting {
    std::vector<bool> sound;  // those with a sound starting state, by element
    std::vector<double> load;
};

// The elements after start: those with a sound starting state, the others reported.
Starting elements(std::vector<Finding>& out, const Model& model, const Sources& sources);

// A material marked bar whose elements all start in tension.
void idle_bars(std::vector<Finding>& out, const Model& model, const Sources& sources,
               const Starting& starting);

// The motions without stiffness at the start, and how the run will fare where the net is a
// mechanism.
void mechanisms(std::vector<Finding>& out, const Model& model, const Sources& sources,
                const std::vector<std::vector<int>>& touching, const std::vector<bool>& sound);

// An allowable residue above a tenth of the largest load on a free direction, or below what
// rounding resolves of the starting forces.
void residue(std::vector<Finding>& out, const Model& model, const Sources& sources);

}  // namespace check
