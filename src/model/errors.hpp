// The kinds of failure that come from the model file and the file system. Index and range
// failures are NLP::ConstraintError, shared with the tables.
#pragma once

#include <string>

#include "nlp/error.hpp"

namespace model {

using cablenet::DataError;  // a value not a number of its kind, or data that cannot be used
using cablenet::EndError;   // the model file ends before something it still needs
using cablenet::FormError;  // no form of the model exists to working precision
using cablenet::NameError;  // a model file cannot be opened or read
using cablenet::UseError;   // an output file cannot be created or written

}  // namespace model
