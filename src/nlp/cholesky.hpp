// The sparse Cholesky factorisation of a symmetric matrix of a fixed pattern, by CHOLMOD: a
// fill-reducing ordering and the symbolic factorisation once, the numeric one as often as the
// values change.
#pragma once

#include <memory>
#include <vector>

#include "nlp/sparse.hpp"
#include "nlp/vector.hpp"

namespace NLP {

// The fill-reducing ordering: automatic is minimum degree below a million unknowns and nested
// dissection from there on (nested dissection falls back to minimum degree where CHOLMOD was
// built without METIS). Nested dissection orders the graph of the matrix's supervariables (see
// supervariables), a fraction of the size of the matrix's own.
enum class Ordering { automatic, minimum_degree, nested_dissection };

class Cholesky {
  public:
    // Orders and analyses the pattern of a; its values are not read, and nothing of a is kept.
    // Throws ConstraintError when the factor would be too large to address.
    // The first one opens the libraries (nlp/suitesparse.hpp), and throws as that does.
    explicit Cholesky(const Sparse& a, Ordering ordering = Ordering::automatic);
    ~Cholesky();
    Cholesky(const Cholesky&) = delete;
    Cholesky& operator=(const Cholesky&) = delete;

    // Factors a + shift * I, a of the pattern analysed (a logic_error otherwise), with the
    // values it holds now. False when that matrix is not positive definite (or holds a value
    // that is not a number); the factor is then unusable.
    bool factor(const Sparse& a, double shift);

    // x(1..n) = (a + shift * I)^-1 b(1..n) by the last factor, which must have succeeded.
    void solve(const Vector& b, Vector& x);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The supervariables of a: the runs of consecutive columns that have one pattern in the whole
// symmetric matrix, the diagonal counted in. Group g is columns first[g] .. first[g + 1] - 1 of
// the result, which ends with n. Unknowns that come in groups (the directions of one point,
// say) are found without being named, and a matrix without groups has n of one column.
std::vector<int> supervariables(const Sparse& a);

}  // namespace NLP
