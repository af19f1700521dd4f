// What a run refuses of a model through start before it minimises, each told at the line of
// input.txt that makes it: what no minimisation could turn into a report that means anything.
#pragma once

#include <functional>

#include "model/model.hpp"
#include "reader/sources.hpp"

namespace check {

// Throws for a model through start (its tension_only set) where, under the tension-only law,
// an element of state 0 or 1 has no positive rest length (NLP::ConstraintError); an element in
// state 2 has a stress that no rest length gives it (a modulus of 0, or a stress of minus the
// modulus); or the allowable residue is beyond every number (model::DataError). The lines of
// the model file are made for the message, on these paths alone, by lines where given (a caller
// with no file gives lines that name none), else read again from input.txt in the working
// directory.
void require_solvable(const model::Model& model,
                      const std::function<reader::Sources()>& lines = {});

}  // namespace check
