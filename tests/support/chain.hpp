// Small model files for the tests of form finding: a hanging chain, and text replaced in a
// model file.
#pragma once

#include <cstdio>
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

// An edge cable of three segments from (-1, 0, 0) to (1, 0, 0), each prescribed a force of 1
// (state 2, area 0.01), its two inner nodes held in Y only and each tied back across it to a
// support at (+-1/3, -1, 0) by a tie of force density 1.5 (state 1, E A = 1000, drawn length
// 1), under a load p down on each inner node, the cable weighing w per length (the ties
// nothing). Its force holds the inner nodes along the cable, not its lengths: the load draws
// them along it towards its low middle, and only the ties across it hold them back. By hand,
// node 2 at (x, 0, z), L its outer segment's length: along X, 1 - (1 + x) / L = 1.5 (x + 1/3),
// along Z, z = -p / (1 / L + 1.5). The inner nodes meet (x = 0) where L = 2, z = -sqrt 3, at a
// load of 2 sqrt 3; below it a form has them apart, above it none does.
inline std::string sliding_edge(double p, double w = 0.0) {
    char load[32];
    std::snprintf(load, sizeof load, "%.17g", -p);
    char weight[32];
    std::snprintf(weight, sizeof weight, "%.17g", w);
    const std::string tie = "0.0014977533699450823\n";  // 1.5 / 1001.5: 1.5 in the drawn tie
    std::string t = parameters() +
                    ":Nodes\n6\nNo. X Y Z\n1 -1 0 0\n2 -0.3333333333333333 0 0\n"
                    "3 0.3333333333333333 0 0\n4 1 0 0\n5 -0.3333333333333333 -1 0\n"
                    "6 0.3333333333333333 -1 0\n"
                    ":Materials\n2\nNo. E A W\n1 1.0E5 0.01 " +
                    weight +
                    "\n2 1.0E5 0.01 0\n"
                    ":Elements\n5\nNo. 1 2 M\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 2 5 2\n5 3 6 2\n"
                    ":States\n5\nNo. State Cut\n1 2 100\n2 2 100\n3 2 100\n4 1 " +
                    tie + "5 1 " + tie + ":Supports\n14\nNode Dir Disp\n";
    for (const int node : {1, 4, 5, 6})
        for (int k = 1; k <= 3; ++k) t += std::to_string(node) + " " + std::to_string(k) + " 0\n";
    t += "2 2 0\n3 2 0\n:Loads\n2\nNode Dir Force\n2 3 " + std::string(load) + "\n3 3 " + load +
         "\n";
    return t;
}

}  // namespace support
