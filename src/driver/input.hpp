// The model file reader: fills the input fields of an empty Model from input.txt.
#pragma once

#include <cstdio>
#include <string>

#include "driver/model.hpp"

namespace driver {

// Reads input.txt of the working directory into the empty model.
void input(Model& model);

// Reads an open model file; name is how messages refer to it ("input.txt").
void input(Model& model, std::FILE* file, const std::string& name);

}  // namespace driver
