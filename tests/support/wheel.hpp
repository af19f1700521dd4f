// A wheel roof as a model file: an outer ring of bars in compression, a hub ring of cables in
// tension, and a radial cable from each outer node to its hub node, drawn flat and in
// equilibrium under the forces it prescribes.
#pragma once

#include <string>

namespace support {

struct Wheel {
    int n = 8;              // nodes on each ring
    double radius = 10.0;   // of the outer ring; the hub's is 2
    double radial = 10.0;   // the force of each radial cable
    double hub_load = 0.0;  // on each hub node in Z (downward when negative)
    // With posts: the hub raised by 1, a second hub ring 1 below the outer ring, the radials of
    // a second layer to it, and a post in compression between each pair of hub nodes.
    bool posts = false;
    // Other than 0: the force of the outer ring (a compression) and of the hub ring, in place
    // of those that balance the radials as drawn.
    double rings = 0.0;
    // Other than 0: the radials in state 1 with this cut, in place of state 2 at radial.
    double radial_cut = 0.0;
};

// The compression of the outer ring that balances the radial cables as drawn: the horizontal
// pull of the radials at an outer node (radial per layer) / (2 sin(pi / n)). Each hub ring
// carries that of one layer.
double ring_force(const Wheel& wheel);

// Nodes 1..n the outer ring at Z 0, n+1..2n the hub (2n+1..3n the lower hub); elements 1..n
// the outer ring (material 2, a bar, state 2 at a negative stress), n+1..2n the hub ring and
// 2n+1..3n the radials (material 1, cables, state 2), then the lower hub ring, its radials and
// the posts (bars). The outer nodes are held in Z, three of them also in X and Y: the
// fewest that fix the plan of a form found by force densities, which any affine map of the
// plan also balances. Reals written to the last bit.
std::string wheel(const Wheel& wheel);

}  // namespace support
