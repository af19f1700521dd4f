// The checker's view of the sliding cables: each one found, and the chains that will not do
// what their engineer most likely meant.
#pragma once

#include <vector>

#include "check/check.hpp"

namespace check {

// The model through start. A note per sliding cable at its first element's line (its elements,
// its length, its ends); a warning where one closes on itself, as nothing then holds it along
// its length, and where one runs through a node fixed in every direction (an anchor), which it
// slides through unheld.
void sliding_cables(std::vector<Finding>& out, const Model& model, const Sources& sources);

}  // namespace check
