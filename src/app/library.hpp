// What the library's calls (include/cablenet/cablenet.hpp) share: a model's records made the
// program's model, and the program's model made records again.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "app/run.hpp"
#include "cablenet/cablenet.hpp"
#include "cablenet/model.hpp"
#include "model/model.hpp"
#include "reader/open.hpp"
#include "reader/sources.hpp"

namespace app {

// The bytes of text as a file open for reading, so that the readers read it as they read one.
reader::File text_file(std::string_view text);

// The program's model of the records, as the reader would give it from their file (start has
// not run on it). An element naming a node or material the model does not hold is refused as
// the reader refuses it, at its line where the model keeps its text.
model::Model program_model(const cablenet::Model& model);

// The records of a model as read.
cablenet::Model records(const model::Model& model);

// The program's options of the library's; combination: a run of a job (cablenet --cases,
// --pressures), not the program's standard run.
Options program_options(const cablenet::Options& options, bool combination);

// The lines of the model's text, as the reader meets them; none where it keeps no text.
reader::Sources lines(const cablenet::Model& model);

}  // namespace app
