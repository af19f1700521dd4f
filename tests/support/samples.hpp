// Small solved models shared by the tests of the report and the drawing script.
#pragma once

#include "model/model.hpp"

namespace support {

// Four nodes and one element in each state, after start, with node 2 (the only free node)
// moved to (0.01, -0.02, 0.005) as a minimiser might leave it; 17 iterations, energy -0.75,
// allowable residue 0.001.
//   node 1 (0, 0, 0) fixed;  node 2 (4, 0, 1) free, load Z -1.5;
//   node 3 (0, 3, 0) fixed, prescribed X 0.01;  node 4 (4, 3, 1) fixed, load X 0.3.
//   element 1: 1-2 state 0, material 1 (1000, 0.01, weight 0.5)
//   element 2: 3-2 state 1, cut 0.05, material 1
//   element 3: 2-4 state 2, stress 200, material 2 (2000, 0.02, weight 0)
model::Model three_states();

// Five nodes, no elements, after start; allowable residue 0.001.
//   node 1 (1, 2, 3) fixed, prescribed (0.5, 0, -0.25), loads (2.5, 0.0004, -3);
//   node 2 (0, 0, 0) free, load X 100;
//   node 3 (5, 5, 5) fixed along Y only, load Y -7;
//   node 4 (0, 1, 0) fixed along X and Z, load X -0.001 (exactly the residue);
//   node 5 (1e100, 0, 0) fixed along Z, prescribed 1e-120, load Z -2e150.
model::Model unconnected();

}  // namespace support
