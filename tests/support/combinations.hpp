// Folders of solved combinations as a run of load cases leaves them (cases/K/input.txt, solved by
// cablenet there), and a net whose envelope is worked by hand.
#pragma once

#include <string>
#include <vector>

#include "support/program.hpp"

namespace support {

// Two nodes that slide, each between two fixed nodes on two elements of equal stiffness:
//   node 2 (1, 0, 0) moves along X only, between node 1 (0, 0, 0) and node 3 (2, 0, 0) on
//   elements 1 (1-2) and 2 (2-3), E A = 100, length 1: under a load x along X it moves x / 200,
//   element 1 carries x / 2 and element 2 -x / 2;
//   node 4 (2, 0, 1) moves along Z only, between node 3 and node 5 (2, 0, 2) on elements 3 (3-4)
//   and 4 (4-5), E A = 200, length 1: under a load z along Z it moves z / 400, element 3 carries
//   z / 2 and element 4 -z / 2.
// Nodes 1, 3 and 5 are fixed in all directions (13 fixed directions in all); the support
// reactions are -x / 2 along X at nodes 1 and 3, and -z / 2 along Z at nodes 3 and 5.
// Under --tension-only the element that would push goes slack, and the other carries the whole
// load: x at a stiffness of 100, z at 200.
// The iteration limit is that of the run parameters.
std::string sliding_nodes(double x, double z, int iteration_limit = 500);

// Writes the model text as folder/input.txt of the working directory, making the folder, and runs
// cablenet there with the arguments.
Run solve_in(const std::string& folder, const std::string& text,
             const std::vector<std::string>& arguments = {});

}  // namespace support
