// The report output.txt.
#pragma once

#include <cstdio>

#include "driver/model.hpp"

namespace results {

// Writes output.txt of the working directory; turns load into the reported node forces.
void output(driver::Model& model);

}  // namespace results
