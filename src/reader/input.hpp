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

// The title of a model file: the first line that is not blank when one stands before the first
// marker, otherwise the text after that marker's ':', without its line end and outer blanks;
// empty when there is none. The reader passes over it: it is no datum of the model.
std::string title(const char* name);

}  // namespace reader
