// A real as a model file written by a test gives it: every digit a double holds, so that the
// program reads back the very number the test computed.
#pragma once

#include <cstdio>
#include <string>

namespace support {

inline std::string figure(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

}  // namespace support
