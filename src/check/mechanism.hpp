// The stiffness of the net in the starting geometry, and the motions it does not resist: of one
// node, of a group of nodes, of a whole part of the net as a rigid body. Where the net is a
// mechanism until it moves.
#pragma once

#include <vector>

#include "model/model.hpp"

namespace check {

using model::Model;
using NLP::Fixed;

// A symmetric 3 x 3 matrix, row and column by direction 1..3 (X, Y, Z).
using Matrix = Fixed<Fixed<double, 3>, 3>;

// An element in the starting geometry (after start, variables all zero), as its tangent
// stiffness sees it.
struct Chord {
    int a, b;            // end nodes 1 and 2
    Fixed<double, 3> n;  // unit vector from a to b
    double length;       // of the chord
    double axial;        // k, the rate of the axial load with the chord (the element law's)
    double load;         // T, the axial load (the element law's)
};

Chord starting_chord(const Model& model, int element);

// The stiffness an element gives either end against a motion of that end alone, for an axial
// load T: k n n^T + (T / l) (I - n n^T), stiff along the element by its elasticity and across
// it by its tension.
Matrix block(const Chord& chord, double load);

// The tangent stiffness that the given elements give the node in the starting geometry, each
// with its starting load: the sum of their blocks.
Matrix tangent(const Model& model, int node, const std::vector<int>& elements);

// The stiffness restricted to the directions marked free, as its eigenvalues and unit
// eigenvectors (components X, Y, Z, zero along the other directions).
struct Spectrum {
    int size = 0;  // the number of free directions; entries 1..size below
    Fixed<double, 3> values{};
    Fixed<Fixed<double, 3>, 3> vectors{};
};

Spectrum spectrum(const Matrix& stiffness, const Fixed<bool, 3>& free);

// A displacement of some nodes, node by node.
struct Shift {
    int node;
    Fixed<double, 3> by;
};
using Motion = std::vector<Shift>;

// Orthonormal vectors spanning the given ones, in their order, by Gram-Schmidt twice; a vector
// that keeps less than 1e-6 of its length is taken as dependent and left out.
std::vector<std::vector<double>> orthonormal(std::vector<std::vector<double>> vectors);

// The parts of the net: the nodes joined through the chords, each part's nodes in increasing
// order, the parts in the order of their first nodes. Nodes on no chord belong to none.
std::vector<std::vector<int>> parts(int node_count, const std::vector<Chord>& chords);

// The rigid-body motions of a part that the fixed directions of its nodes do not stop: three
// translations and three turns, less the turn about the line when the nodes lie on one, less
// those a fixed direction stops.
struct Rigid {
    int fixed = 0;                        // the fixed directions of the part's nodes
    std::vector<Motion> motions;          // a basis of the free motions, over the part's nodes
    std::vector<Fixed<double, 3>> along;  // orthonormal: the free translations
    std::vector<Fixed<double, 3>> about;  // orthonormal: the axes of the free turns
    std::vector<int> still;               // the part's nodes that no free motion moves
};

Rigid rigid(const Model& model, const std::vector<int>& nodes);

// The motions of a part that its tangent stiffness over the free directions does not resist,
// beyond the known ones: the eigenvectors whose eigenvalue is at most 1e-12 of the largest in
// size, once the known motions are made stiff. A dense eigen-analysis of the part (chords: those
// of the part); not found when the stiffness is not finite.
struct Modes {
    bool found = false;
    int size = 0;                 // the free directions of the part
    double largest = 0.0;         // the largest eigenvalue in size
    std::vector<Motion> motions;  // orthonormal over the free directions, over the part's nodes
};

Modes modes(const Model& model, const std::vector<int>& nodes, const std::vector<Chord>& chords,
            const std::vector<Motion>& known);

// The axial loads once the free nodes have moved along the elements until the starting loads
// balance among themselves, loads and weights aside: the linear response of the elastic
// stiffness (k n n^T of each chord) to the starting loads, by conjugate gradients of at most
// limit steps, stopped where they meet a direction without stiffness. By chord.
std::vector<double> settled(const Model& model, const std::vector<Chord>& chords, int limit);

// The stiffness between motions, a^T K b for each pair, K the tangent of the chords for the
// given axial loads; the fixed directions of the motions are left out.
std::vector<std::vector<double>> between(const Model& model, const std::vector<Chord>& chords,
                                         const std::vector<double>& loads,
                                         const std::vector<Motion>& motions);

}  // namespace check
