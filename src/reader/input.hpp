// The model file reader: fills the input fields of an empty Model from input.txt.
#pragma once

#include <cstdio>
#include <string>

#include "model/model.hpp"
#include "reader/sources.hpp"

namespace reader {

// Reads input.txt of the working directory into the empty model, telling the observer, when
// one is given, of the lines it reads as far as the reading gets.
void input(model::Model& model);
void input(model::Model& model, Observer& observer);

// Reads an open model file; name is how messages refer to it ("input.txt").
void input(model::Model& model, std::FILE* file, const std::string& name);
void input(model::Model& model, std::FILE* file, const std::string& name, Observer& observer);

}  // namespace reader
