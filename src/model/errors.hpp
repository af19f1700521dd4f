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

// A value in a file is not a well-formed number of the expected kind, or the data of the model
// cannot be used as they stand (a cable pushing as drawn, a tolerance beyond the arithmetic).
class DataError : public NLP::Error {
  public:
    explicit DataError(const std::string& message) : Error("DATA_ERROR", message) {}
};

// No form of the model exists to working precision: form finding's own failure, the model's
// data being sound in themselves.
class FormError : public NLP::Error {
  public:
    explicit FormError(const std::string& message) : Error("FORM_ERROR", message) {}
};

// An output file cannot be created or written.
class UseError : public NLP::Error {
  public:
    explicit UseError(const std::string& message) : Error("USE_ERROR", message) {}
};

}  // namespace model
