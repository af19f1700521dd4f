// The stiffness of one node in the starting geometry, and the directions in which it has none:
// where the net is a mechanism until it moves.
#pragma once

#include <vector>

#include "model/model.hpp"

namespace check {

using model::Model;
using NLP::Fixed;

// A symmetric 3 x 3 matrix, row and column by direction 1..3 (X, Y, Z).
using Matrix = Fixed<Fixed<double, 3>, 3>;

// The tangent stiffness that the given elements give the node in the starting geometry, after
// start (variables all zero): for each element, with n the unit vector along its starting
// chord of length l, T its starting axial load and k the rate of T with the chord,
//   K = sum of k * n n^T + (T / l) * (I - n n^T),
// stiff along the element by its elasticity and across it by its tension.
Matrix tangent(const Model& model, int node, const std::vector<int>& elements);

// The stiffness restricted to the directions marked free, as its eigenvalues and unit
// eigenvectors (components X, Y, Z, zero along the other directions).
struct Spectrum {
    int size = 0;  // the number of free directions; entries 1..size below
    Fixed<double, 3> values{};
    Fixed<Fixed<double, 3>, 3> vectors{};
};

Spectrum spectrum(const Matrix& stiffness, const Fixed<bool, 3>& free);

}  // namespace check
