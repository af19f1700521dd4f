// The errors of cablenet: the kinds every program of the family ends by, and every call of the
// library throws. Each carries the name under which the programs' one failure path reports it
// ("raised DATA_ERROR : ..."); the message says where and what, in the same words as the
// programs. A program's layers know them by their old names too (NLP::Error, model::DataError).
#pragma once

#include <stdexcept>
#include <string>

namespace cablenet {

class Error : public std::runtime_error {
  public:
    Error(const char* name, const std::string& message)
        : std::runtime_error(message), name_(name) {}
    // "DATA_ERROR", "CONSTRAINT_ERROR", ...: the kind's name, as the failure path reports it.
    const char* name() const noexcept { return name_; }

  private:
    const char* name_;
};

// An index, direction or state out of range, a table used before it exists, an integer
// overflow, an element of a tension-only run with no rest length.
class ConstraintError : public Error {
  public:
    explicit ConstraintError(const std::string& message) : Error("CONSTRAINT_ERROR", message) {}
};

// The argument of an elementary function outside its domain (the square root of a negative).
class ArgumentError : public Error {
  public:
    explicit ArgumentError(const std::string& message) : Error("ARGUMENT_ERROR", message) {}
};

// A model file cannot be opened or read.
class NameError : public Error {
  public:
    explicit NameError(const std::string& message) : Error("NAME_ERROR", message) {}
};

// The model file ends before something it still needs.
class EndError : public Error {
  public:
    explicit EndError(const std::string& message) : Error("END_ERROR", message) {}
};

// A value in a file is not a well-formed number of the expected kind, or the data of the model
// cannot be used as they stand (a cable pushing as drawn, a tolerance beyond the arithmetic).
class DataError : public Error {
  public:
    explicit DataError(const std::string& message) : Error("DATA_ERROR", message) {}
};

// No form of the model exists to working precision: form finding's own failure, the model's
// data being sound in themselves.
class FormError : public Error {
  public:
    explicit FormError(const std::string& message) : Error("FORM_ERROR", message) {}
};

// An output file cannot be created or written, or a command cannot be carried out as asked.
class UseError : public Error {
  public:
    explicit UseError(const std::string& message) : Error("USE_ERROR", message) {}
};

}  // namespace cablenet
