// The design data reader: fills a model::Design from design.txt beside the model file, for the
// materials of a model as read. The file is written in the model file's style (a title line,
// then sections opened by their markers, each a count, a header line and one line a material,
// free-format numbers) and read by the same scanner; its markers are read by name:
//
//   Design data of the roof
//   :Cables
//   2
//   Material  Breaking_load  Partial_factor  Manufacturing_force  End_allowance
//   1  280.0  1.65  10.0  0.000
//   :Bars
//   1
//   Material  Yield_strength  Second_moment  Length_factor  Imperfection  Partial_factor
//   4  355000.0  6.65E-5  1.0  0.21  1.0
//
// Either section may be left out. A later line for a material replaces the earlier one.
#pragma once

#include <cstdio>
#include <string>

#include "model/design.hpp"
#include "model/model.hpp"

namespace reader {

// Reads an open design file for the model's materials; name is how messages refer to it. A
// number out of place or not well formed, a material outside the model's, a cable's line for a
// material marked bar or a bar's for one that is not, and a value that cannot be designed with
// (a breaking load, strength, second moment, length factor or partial factor not above 0, a
// manufacturing force, end allowance or imperfection below 0) are model::DataError at their
// line and column; the file ending within a line is model::EndError.
void design(model::Design& design, const model::Model& model, std::FILE* file,
            const std::string& name);

// Reads design.txt (model::design_name) of the working directory where there is one; leaves design
// not given where there is none.
void design(model::Design& design, const model::Model& model);

}  // namespace reader
