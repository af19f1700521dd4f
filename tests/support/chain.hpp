// Small model files for the tests of form finding: a hanging chain, and text replaced in a
// model file.
#pragma once

#include <string>

namespace support {

inline std::string parameters() { return "title\n:Run\n0.9 20 1.0E-3 0 500 5\n"; }

// A straight cable of n equal segments along X from 0 to n * h, both ends held, every segment
// in state 2 at the given stress (area 0.01: force 0.01 * stress), load p on each inner node in
// Z (downward when negative).
inline std::string chain(int n, double h, double stress, double p) {
    std::string t = parameters() + ":Nodes\n" + std::to_string(n + 1) + "\nNo. X Y Z\n";
    for (int i = 0; i <= n; ++i)
        t += std::to_string(i + 1) + " " + std::to_string(i * h) + " 0 0\n";
    t += ":Materials\n1\nNo. E A W\n1 1.0E5 0.01 0\n:Elements\n" + std::to_string(n) +
         "\nNo. 1 2 M\n";
    for (int e = 1; e <= n; ++e)
        t += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1\n";
    t += ":States\n" + std::to_string(n) + "\nNo. State Cut\n";
    for (int e = 1; e <= n; ++e) t += std::to_string(e) + " 2 " + std::to_string(stress) + "\n";
    t += ":Supports\n6\nNode Dir Disp\n";
    for (const int node : {1, n + 1})
        for (int k = 1; k <= 3; ++k) t += std::to_string(node) + " " + std::to_string(k) + " 0\n";
    t += ":Loads\n" + std::to_string(n - 1) + "\nNode Dir Force\n";
    for (int i = 2; i <= n; ++i) t += std::to_string(i) + " 3 " + std::to_string(p) + "\n";
    return t;
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Two segments prescribed 2 and 2.5 under a load of 2: the load turns the difference of their
// forces (of the two vertical parts, the one of the weaker is 0.4375, of the stronger 1.5625). The
// densities as drawn (equal lengths) miss it; the rounds meet it.
inline std::string unequal() {
    return replaced(chain(2, 1.0, 200.0, -2.0), "2 2 200.000000\n", "2 2 250\n");
}

}  // namespace support
