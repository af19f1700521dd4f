// The kinds of failure that come from the model file and the file system. Index and range
// failures are NLP::ConstraintError, shared with the tables.
#pragma once

#include <string>

#include "nlp/error.hpp"

namespace model {

// input.txt cannot be opened or read.
class NameError : public NLP::Error {
  public:
    explicit NameError(const std::string& message) : Error("NAME_ERROR", message) {}
};

// The model file ends before something it still needs.
class EndError : public NLP::Error {
  public:
    explicit EndError(const std::string& message) : Error("END_ERROR", message) {}
};

// A value in the model file is not a well-formed number of the expected kind.
class DataError : public NLP::Error {
  public:
    explicit DataError(const std::string& message) : Error("DATA_ERROR", message) {}
};

// An output file cannot be created or written.
class UseError : public NLP::Error {
  public:
    explicit UseError(const std::string& message) : Error("USE_ERROR", message) {}
};

}  // namespace model
