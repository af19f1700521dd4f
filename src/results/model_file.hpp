// A model as a model file: what the reader reads, written so that reading it again gives the
// same model to the last bit. For programs that make a model for cablenet (the form finder).
#pragma once

#include <string>

#include "model/model.hpp"
#include "reader/sources.hpp"
#include "results/textfile.hpp"

namespace results {

// Writes the model as read (start has not run on it: dof holds 1 for a fixed direction, load
// the loads without self-weight), the title on the first line and the seven sections after it.
// Reals are written in their shortest exact form; loads of 0 are left out, as a line of no
// force adds nothing. Each material's remark is kept. drawn, where given, is the reading of the
// file the model was made from, whose words are kept too: the lines between its title and its
// first marker, what follows each marker's ':', each header line, and the comment lines after
// each section's data; without it, the markers and headers name the columns. Throws
// model::UseError when the file cannot be written.
void model_file(TextFile& file, const model::Model& model, const std::string& title,
                const reader::Sources* drawn = nullptr);

}  // namespace results
