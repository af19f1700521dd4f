// The lowest eigenpairs of the generalised problem K phi = lambda M phi, K sparse and symmetric,
// M diagonal and not negative (a lumped mass, zero where a direction carries none): the natural
// frequencies of small vibrations, knowing nothing of what K and M are of.
#pragma once

#include <vector>

#include "nlp/sparse.hpp"

namespace NLP {

struct Eigenpairs {
    // False when K - shift M could be factored by neither Cholesky nor the LU (singular to
    // working precision), or the iteration did not converge; nothing else is then set.
    bool found = false;
    std::vector<double> values;  // lambda, increasing
    // Per value, the vector phi (n entries, 0-based), phi^T M phi = 1.
    std::vector<std::vector<double>> vectors;
    // The directions with neither mass nor stiffness (an empty column and row of K): no value
    // belongs to them, and they are held still to factor K - shift M. 0-based, increasing.
    std::vector<int> held;
    bool indefinite = false;  // K - shift M was factored by the LU
};

// The count eigenpairs nearest above shift (and below it, where K has values below shift), by
// shift-invert: the symmetric operator S = M^1/2 (K - shift M)^-1 M^1/2, whose eigenvalues are
// 1 / (lambda - shift), largest for the lambda nearest shift. Below dense_from unknowns S is
// formed whole and solved densely; from there on, by Lanczos's iteration (Spectra) on it. The
// directions of no mass take no value of their own (infinite frequencies) but move with the
// others as K demands. Fewer than count pairs where M has fewer directions with mass, and
// beyond dense_most unknowns at most half of those (the iteration's subspace is twice the
// pairs); up to dense_most, more than half are solved densely.
// k is the lower triangle of K, its diagonal first in every column (as the stiffness matrix
// holds it); mass has k.n entries.
Eigenpairs lowest_eigenpairs(const Sparse& k, const std::vector<double>& mass, int count,
                             double shift);

// Unknowns from which lowest_eigenpairs iterates rather than solving densely.
inline constexpr int dense_from = 600;
inline constexpr int dense_most = 4000;

}  // namespace NLP
