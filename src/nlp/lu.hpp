// The sparse LU factorisation of a symmetric matrix of a fixed pattern that need not be
// positive definite, by UMFPACK: the ordering and the symbolic analysis once, the numeric
// factorisation (with pivoting across the diagonal where it must) as often as the values
// change. For the indefinite matrices that Cholesky cannot take; slower than Cholesky where
// both can.
#pragma once

#include <memory>

#include "nlp/sparse.hpp"
#include "nlp/vector.hpp"

namespace NLP {

class LU {
  public:
    // Analyses the pattern of a (its lower triangle stands for the whole); its values are not
    // read, and nothing of a is kept. The first one opens the libraries
    // (nlp/suitesparse.hpp), and throws as that does.
    explicit LU(const Sparse& a);
    ~LU();
    LU(const LU&) = delete;
    LU& operator=(const LU&) = delete;

    // The smallest pivot, relative to the largest, that a factor may have: a solution along a
    // pivot below it would be mostly rounding (it loses 10 of the 16 digits, where a matrix
    // singular in exact arithmetic gives a pivot of a few units of rounding).
    static constexpr double least_pivot = 1e-10;

    // Factors a, of the pattern analysed (a logic_error otherwise), with the values it holds
    // now. False when a is singular to working precision
    // (a pivot of 0, or pivots further apart than least_pivot, its rows scaled to equal sums)
    // or holds a value that is not a number; the factor is then unusable.
    bool factor(const Sparse& a);

    // x(1..n) = a^-1 b(1..n) by the last factor, which must have succeeded.
    void solve(const Vector& b, Vector& x);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace NLP
