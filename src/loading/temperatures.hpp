// The temperatures of a run's load cases, applied to a model as read: the rest length of a
// material's elements grows with the temperature's change, through the elements' cuts, so that
// the model file writer writes the run's model as an ordinary one.
#pragma once

#include "model/cases.hpp"
#include "model/model.hpp"

namespace loading {

// The growth of each material's rest lengths in a run, entry m for materials 1..count: the sum
// from 0.0 over the run's factors in their order of expansion x (factor x change), a later line
// of a case for the same material replacing the earlier one. Throws model::DataError, naming
// cases.txt's line, where a sum is not a finite number or shrinks a rest length to nothing
// (a growth of -1 or less).
NLP::Vector temperature_growths(const model::Model& model, const model::Cases& cases,
                                const model::Run& run);

// Lets the rest length of every element of a material with a growth g other than 0 grow by
// g x (rest length), with L the element's drawn length (law.hpp's chord between its end nodes
// as input.txt gives them):
//   state 0 (stress-free as drawn, rest L): becomes state 1 with cut -(g x L), rest L (1 + g);
//   state 1 (rest L - c): cut c - g x (L - c), the rest length (L - c)(1 + g);
//   state 2 (a prescribed stress): unchanged, its force owing nothing to a length.
// The elements of a material without a growth are not touched, so that a run without
// temperatures leaves the model as read to the last bit. The model must be as read (before
// start), its references checked. Throws model::DataError, naming the element, where a cut is
// not a finite number.
void apply_temperatures(model::Model& model, const model::Cases& cases, const model::Run& run);

}  // namespace loading
