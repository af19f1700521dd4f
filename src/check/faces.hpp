// The panels of a net found from its elements, for cablenet-check --panels: the triangles and
// quadrilaterals of elements that bound a face, as a :Panels section of cases.txt.
//
// The face rule. The elements join pairs of nodes; an element from a node to itself, or naming
// a node the net lacks, joins nothing, and elements between the same two nodes count once.
// - Every three nodes joined pairwise form a triangle.
// - Every four nodes joined in a ring a-b-c-d-a form a quadrilateral, unless a diagonal of the
//   ring (a-c or b-d) is an element: the ring then bounds two triangles.
// - Where both diagonals are elements that cross seen along the ring's normal, without a node
//   where they cross (an X-braced cell), the ring is one quadrilateral and none of the four
//   triangles of its corners is a panel: they would cover the cell twice. A ring warped beyond
//   kWarpLimit is no cell: its four nodes bound a body, whose triangles are its faces.
// - A triangle or quadrilateral that encloses a smaller one is no face: it is dropped when a
//   node other than its corners, joined to one of them, lies inside its outline seen along its
//   normal (a node at the centre of a square joined to its corners makes four triangles and no
//   square; the rings of a radial net of four spokes enclose the rings within them).
// The rule takes a hole bounded by three or four elements for a panel when nothing inside it
// is joined to its corners (the inner ring of a radial net of three or four spokes).
// Corners are ordered from the panel's smallest node, in the direction whose right-hand normal
// points up (+Z). Where the panel stands vertical (the normal within 1e-6 of horizontal) or has
// no area, the smallest node is followed by the smaller of its two neighbours around the panel.
// The panels are numbered in the order of their corner numbers sorted, compared first to first:
// by their smallest node, then their next smallest, and so on (a net numbered row by row gives
// its panels row by row).
//
// The search looks only at the neighbours of each node and theirs: its work grows with the
// number of nodes times the square of their number of neighbours.
#pragma once

#include <string>
#include <vector>

#include "check/check.hpp"
#include "model/cases.hpp"

namespace check {

// The panels of the net, each with line 0.
std::vector<model::Panel> faces(const Model& model);

// ":Panels", the count, and when there are panels a header line and one line per panel: its
// number, then its four nodes (a fourth of 0 for a triangle), each line ended by a line feed.
std::string section(const std::vector<model::Panel>& panels);

}  // namespace check
