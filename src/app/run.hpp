// The run after reading: initial state, minimisation, console summary, drawing and report.
#pragma once

#include <cstdint>

#include "model/model.hpp"

namespace app {

// What the command line chose; the default is the program's standard run.
struct Options {
    bool newton = false;        // Newton's method instead of L-BFGS
    bool tension_only = false;  // cables that go slack instead of pushing (model::Model)
};

void run(model::Model& model, const Options& options = {});

// Whole seconds of a signed nanosecond difference, halves rounded away from zero.
int elapsed_seconds(std::int64_t nanoseconds);

}  // namespace app
