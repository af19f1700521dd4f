// The run after reading: initial state, minimisation, console summary, drawing and report.
#pragma once

#include <cstdint>

#include "model/model.hpp"

namespace app {

void run(model::Model& model);

// Whole seconds of a signed nanosecond difference, halves rounded away from zero.
int elapsed_seconds(std::int64_t nanoseconds);

}  // namespace app
