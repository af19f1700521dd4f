// The errors that end a run. Each kind carries the name under which the program's one
// failure path reports it; the message says where and what.
#pragma once

#include <stdexcept>
#include <string>

namespace NLP {

class Error : public std::runtime_error {
  public:
    Error(const char* name, const std::string& message)
        : std::runtime_error(message), name_(name) {}
    const char* name() const noexcept { return name_; }

  private:
    const char* name_;
};

// An index, direction or state out of range, a table used before it exists, an integer overflow.
class ConstraintError : public Error {
  public:
    explicit ConstraintError(const std::string& message) : Error("CONSTRAINT_ERROR", message) {}
};

// The argument of an elementary function outside its domain (the square root of a negative).
class ArgumentError : public Error {
  public:
    explicit ArgumentError(const std::string& message) : Error("ARGUMENT_ERROR", message) {}
};

// The line search found no descent direction. The library's only exception of its own.
class HALT : public Error {
  public:
    HALT() : Error("NLP.HALT", "nlp:126 instantiated at quorvane:361") {}
};

// The failure paths of the checks are kept out of line so that a checked access stays one
// compare and one branch that is never taken.

// Throws ConstraintError for an index outside low..high, naming the place of the check.
[[noreturn, gnu::noinline, gnu::cold]] inline void index_failure(const char* file, int line,
                                                                 long long index, long long low,
                                                                 long long high) {
    throw ConstraintError(std::string(file) + ":" + std::to_string(line) + ": index " +
                          std::to_string(index) + " outside " + std::to_string(low) + ".." +
                          std::to_string(high));
}

// Throws ConstraintError for a table that has not been created yet.
[[noreturn, gnu::noinline, gnu::cold]] inline void absent_failure(const char* file, int line) {
    throw ConstraintError(std::string(file) + ":" + std::to_string(line) +
                          ": table used before it was created");
}

// Throws ConstraintError for a signed 32-bit result that does not fit.
[[noreturn, gnu::noinline, gnu::cold]] inline void overflow_failure(const char* file, int line,
                                                                    const std::string& what) {
    throw ConstraintError(std::string(file) + ":" + std::to_string(line) + ": " + what +
                          " overflows a signed 32-bit integer");
}

}  // namespace NLP
