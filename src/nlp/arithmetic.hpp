// Arithmetic that fails instead of going wrong in silence: signed 32-bit integer operations
// that throw ConstraintError on overflow, and the square root that throws ArgumentError for a
// negative argument. Each failure names the place of the operation.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

#include "nlp/error.hpp"

namespace NLP {

// Signed 32-bit arithmetic that fails with ConstraintError instead of wrapping.
inline int checked_add(int a, int b, const char* what, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
    int result;
    if (__builtin_add_overflow(a, b, &result)) [[unlikely]]
        overflow_failure(file, line, what);
    return result;
}
inline int checked_subtract(int a, int b, const char* what, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE()) {
    int result;
    if (__builtin_sub_overflow(a, b, &result)) [[unlikely]]
        overflow_failure(file, line, what);
    return result;
}
inline int checked_multiply(int a, int b, const char* what, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE()) {
    int result;
    if (__builtin_mul_overflow(a, b, &result)) [[unlikely]]
        overflow_failure(file, line, what);
    return result;
}

// A 64-bit value as a signed 32-bit one, failing with ConstraintError where it does not fit.
inline int checked_narrow(long long value, const char* what, const char* file = __builtin_FILE(),
                          int line = __builtin_LINE()) {
    int result;
    if (__builtin_add_overflow(value, 0, &result)) [[unlikely]]
        overflow_failure(file, line, what);
    return result;
}

// Throws ArgumentError for the square root of a negative value, naming the place and value.
[[noreturn, gnu::noinline, gnu::cold]] inline void root_failure(const char* file, int line,
                                                                double value) {
    char digits[32];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 8);
    std::string text(digits, end.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    throw ArgumentError(std::string(file) + ":" + std::to_string(line) + ": square root of " +
                        text);
}

// The square root whose argument must not be negative; a NaN passes through as NaN.
inline double root(double value, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (value < 0.0) [[unlikely]]
        root_failure(file, line, value);
    return std::sqrt(value);
}

}  // namespace NLP
