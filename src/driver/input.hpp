// The model file reader: fills the input fields of an empty Model from input.txt.
#pragma once

#include <cstdio>
#include <string>

#include "driver/model.hpp"
#include "driver/sources.hpp"

namespace driver {

// Reads input.txt of the working directory into the empty model. When sources is given it is
// filled, as far as the reading got, with the lines of what was read.
void input(Model& model, Sources* sources = nullptr);

// Reads an open model file; name is how messages refer to it ("input.txt").
void input(Model& model, std::FILE* file, const std::string& name, Sources* sources = nullptr);

}  // namespace driver
