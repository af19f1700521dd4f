// A guyed hypar as a model file: a square net of 6 x 6 nodes, spacing 2, with edge cables at a
// prescribed force, two low corners held and the two high corners on the heads of leaning
// masts, each held back by two guys to anchors. Drawn flat (the heads raised to give the masts
// a length), or at given coordinates.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace support {

struct Guyed {
    // Nodes 1..36 the net (node j * 6 + i + 1 at (2 i, 2 j)), the heads nodes 6 and 31; 37, 38
    // the mast feet; 39, 40 the anchors of head 6, 41, 42 those of head 31.
    std::vector<std::array<double, 3>> at;  // where every node is drawn; empty: flat
    bool heads_held = false;  // the heads supported where drawn, the masts and guys stress-free
    double mast = -60.0;      // the force of each mast (a compression)
    double guys[2] = {30.0, 30.0};  // the force of each head's two guys
    double edge = 40.0;             // the force of the edge cables
    bool weighs = false;            // the materials weigh
};

// Elements 1..60 the net cables (1..20 the edge), 61, 62 the masts of heads 6 and 31, 63..66
// the guys (63, 64 of head 6). Reals written to the last bit.
std::string guyed(const Guyed& guyed);

// The forces f of three members meeting at a node, along the unit vectors u[m] from it, that
// balance the force r on it: sum of f[m] u[m] + r = 0, by Cramer's rule.
std::array<double, 3> balance(const std::array<double, 3>& r,
                              const std::array<std::array<double, 3>, 3>& u);

}  // namespace support
