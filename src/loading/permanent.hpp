// What a combination does to the permanent part of a model as read: the factor of its load case
// 0 on the self-weight (its loads are combined_loads'), and its factors on the
// pretension, so that the model file writer writes the run's model as an ordinary one.
#pragma once

#include "model/cases.hpp"
#include "model/model.hpp"

namespace loading {

// Multiplies every material's weight per length by the run's permanent factor
// (that of its load case 0, model::permanent), so that the self-weight start hangs on the nodes is
// that factor times the drawn net's. A run that gives load case 0 no factor leaves the weights as
// read, to the bit. Throws model::DataError, naming cases.txt's line, where a weight is no longer a
// finite number.
void apply_weight_factor(model::Model& model, const model::Run& run);

// The prestress factor of each material in a run, entry m for materials 1..count: 1, or that of
// the last line of the combination for the material or for every material (material 0) in the
// file's order, as a line for panel 0 stands for every panel. Only a combination has any.
NLP::Vector prestress_factors(const model::Model& model, const model::Cases& cases,
                              const model::Run& run);

// Scales the pretension of every element of a material whose prestress factor f is not 1, with
// L its drawn length (mechanics::drawn_length):
//   state 0 (stress-free as drawn): unchanged, it has no pretension;
//   state 1 (cut c, force as drawn E A c / (L - c)): the cut f c L / ((L - c) + f c), whose
//     force as drawn is f times that;
//   state 2 (a prescribed stress c): the stress f c.
// The elements of the other materials are not touched. The model must be as read (before
// start), its references checked. Throws model::DataError, naming the line of the factor and
// the element, where the new rest length L - c' would not be a positive finite length.
void apply_prestress(model::Model& model, const model::Cases& cases, const model::Run& run);

}  // namespace loading
