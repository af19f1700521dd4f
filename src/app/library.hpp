// What the library's calls (include/cablenet/cablenet.hpp) share: a model's records made the
// program's model, and the program's model made records again.
#pragma once

#include <cstdio>
#include <functional>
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

// The model checker on a model file and its cases file where cases opens one (a file not open:
// none), named as input.txt and cases.txt, as cablenet-check checks them: the cases file is
// opened once the model file is read, and both are read before either is checked. sources gets
// the model file's lines as far as they are read, for a failure's explanation. with_design:
// design.txt in the working directory is read and checked too, where it is there.
struct Checked {
    cablenet::Check check;  // of both: the findings of the model file's, the others' counts added
    std::string report;     // as cablenet-check prints it
};

Checked check_files(std::FILE* input, const std::function<reader::File()>& cases,
                    reader::Sources& sources, bool with_design);

// The lines of the model's text, as the reader meets them; none where it keeps no text.
reader::Sources lines(const cablenet::Model& model);

}  // namespace app
