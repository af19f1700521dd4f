// The reader's test model: the cable example as a model file, edits of it, and what reading it
// must give, for the tests that read it in many layouts.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/model.hpp"

namespace support {

inline const std::string kCableExample =
    "Cable net example\n"
    ":Run parameters\n"
    "0.9 20 1.0E-3 0 500 5\n"
    ":Nodes\n"
    "3\n"
    "No.  X  Y  Z\n"
    "1  0.0  0.0  0.0\n"
    "2  10.0 0.0  0.0\n"
    "3  5.0  0.0  -1.0\n"
    ":Materials\n"
    "1\n"
    "No.  Modulus  Area  Weight\n"
    "1  1.6E8  1.0E-4  0.01\n"
    ":Elements\n"
    "2\n"
    "No.  End1  End2  Material\n"
    "1  1  3  1\n"
    "2  3  2  1\n"
    ":States\n"
    "1\n"
    "No.  State  Cut\n"
    "2  1  0.05   shortened by 0.05\n"
    ":Supports\n"
    "6\n"
    "Node  Direction  Displacement\n"
    "1 1 0.0\n"
    "1 2 0.0\n"
    "1 3 0.0\n"
    "2 1 0.0\n"
    "2 2 0.0\n"
    "2 3 0.0\n"
    ":Loads\n"
    "0\n";

// The example with the first occurrence of `from` replaced by `to`.
inline std::string example_with(const std::string& from, const std::string& to) {
    std::string text = kCableExample;
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("not in the example: " + from);
    return text.replace(at, from.size(), to);
}

// The text with a carriage return (or the given ends) before every line feed.
inline std::string with_crlf(const std::string& text, const std::string& ends = "\r") {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += ends;
        result += c;
    }
    return result;
}

// Checks that the model holds what the example says.
inline void expect_example(const model::Model& m) {
    EXPECT_EQ(m.curvature_factor, 0.9);
    EXPECT_EQ(m.line_search_limit, 20);
    EXPECT_EQ(m.tolerance_factor, 1.0E-3);
    EXPECT_EQ(m.force_scale, 0.0);
    EXPECT_EQ(m.iteration_limit, 500);
    EXPECT_EQ(m.memory_size, 5);
    ASSERT_EQ(m.node_count, 3);
    EXPECT_EQ(m.coord_x(2), 10.0);
    EXPECT_EQ(m.coord_z(3), -1.0);
    ASSERT_EQ(m.materials.length(), 1);
    EXPECT_EQ(m.materials(1).modulus, 1.6E8);
    EXPECT_EQ(m.materials(1).area, 1.0E-4);
    EXPECT_EQ(m.materials(1).weight, 0.01);
    ASSERT_EQ(m.element_count, 2);
    EXPECT_EQ(m.elements(1).end_nodes(1), 1);
    EXPECT_EQ(m.elements(1).end_nodes(2), 3);
    EXPECT_EQ(m.elements(2).material, 1);
    EXPECT_EQ(m.elements(1).state, 0);
    EXPECT_EQ(m.elements(1).cut, 0.0);
    EXPECT_EQ(m.elements(2).state, 1);
    EXPECT_EQ(m.elements(2).cut, 0.05);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(m.supported(1, k));
        EXPECT_TRUE(m.supported(2, k));
        EXPECT_FALSE(m.supported(3, k));
        EXPECT_EQ(m.load(3, k), 0.0);
    }
}

}  // namespace support
