// Building and reading library vectors in tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "nlp/vector.hpp"

namespace support {

// A vector with bounds 1..values.size() holding the values in order.
inline NLP::Vector vector_of(std::initializer_list<double> values) {
    NLP::Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values) v(++i) = value;
    return v;
}

// The same from a std::vector, for values kept in tables of cases.
inline NLP::Vector vector_of(const std::vector<double>& values) {
    NLP::Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values) v(++i) = value;
    return v;
}

// Elements 1..length() of v.
inline std::vector<double> values_of(const NLP::Vector& v) {
    std::vector<double> values;
    for (int i = 1; i <= v.length(); ++i) values.push_back(v(i));
    return values;
}

}  // namespace support
