// The errors that end a run. Each kind carries the name under which the program's one
// failure path reports it; the message says where and what.
#pragma once

#include <string>

#include "cablenet/errors.hpp"

namespace NLP {

// The kinds are the library's (include/cablenet/errors.hpp), so that a caller of the library
// catches what the programs report.
using cablenet::ArgumentError;
using cablenet::ConstraintError;
using cablenet::Error;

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
