// The report output.txt.
#pragma once

#include "model/model.hpp"
#include "results/textfile.hpp"

namespace results {

// Writes output.txt of the working directory.
void output(const model::Model& model);

// Writes the report into file, leaving it open: a run closes it together with its drawing script.
void output(TextFile& file, const model::Model& model);

// Writes the character count times to the file; nothing when count <= 0. The report's rules
// and runs of blanks.
void putchar(TextFile& file, char character, int count);

}  // namespace results
