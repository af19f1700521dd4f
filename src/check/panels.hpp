// The panels of a cases file on the model's net: the geometry of a panel's corners, and what in
// a list of panels will not carry a pressure as the engineer meant, each finding at the line of
// its panel.
#pragma once

#include <vector>

#include "check/check.hpp"
#include "model/cases.hpp"

namespace check {

struct Point {
    double x, y, z;
};

Point position(const Model& model, int node);
Point minus(const Point& a, const Point& b);
Point cross(const Point& a, const Point& b);
double dot(const Point& a, const Point& b);
double length(const Point& a);

// Whether p and q lie on either side of the line through from and to, seen along n.
bool either_side(const Point& from, const Point& to, const Point& p, const Point& q,
                 const Point& n);

// Twice the vector area of the panel on corners (a, b, c, d), along the right-hand normal of
// their order: (b - a) x (c - a) for a triangle (d is 0), the cross product of the diagonals
// (c - a) x (d - b) for a quadrilateral, which is twice the area of its outline seen along it.
// The corners must be nodes of the net.
Point normal(const Model& model, const NLP::Fixed<int, 4>& corners);

// A quadrilateral is badly warped above this fraction (see panels).
constexpr double kWarpLimit = 0.1;

// How far the lines of a quadrilateral's diagonals a-c and b-d pass apart, and their mean
// length: apart / mean is its warp, 0 for a plane quadrilateral. n is its normal (normal).
struct Warp {
    double apart;
    double mean;
};
Warp warp(const Model& model, const NLP::Fixed<int, 4>& corners, const Point& n);
// A panel has no area below this fraction of the square of its longest side.
constexpr double kAreaLimit = 1e-6;

// Panels with a corner that is no node of the net (node 0 among the first three, a number
// outside 1..node_count, a node named twice); of the others, those without area (no more than
// kAreaLimit times the square of the longest side: corners on one line, or a quadrilateral whose
// diagonals are parallel), and warped quadrilaterals: the distance between the lines of the two
// diagonals over their mean length above kWarpLimit; and panels whose corners go round the
// other way to those of the panels beside them, the fewer of a surface, so that their normals
// point to its other side. Findings stand at each panel's line. A panel without corners at line
// 0, a number the file's lines left out, is passed over.
std::vector<Finding> panels(const Model& model, const std::vector<model::Panel>& panels);

}  // namespace check
