#include "nlp/cholesky.hpp"

#include <cholmod.h>

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

#include "nlp/error.hpp"

namespace NLP {

struct Cholesky::State {
    cholmod_common common;
    cholmod_sparse matrix;  // a view of the caller's arrays, never freed by CHOLMOD
    cholmod_factor* factor = nullptr;
    const Sparse* a = nullptr;
    cholmod_dense* x = nullptr;  // the solution and the solve's workspaces, kept between solves
    cholmod_dense* y = nullptr;
    cholmod_dense* e = nullptr;
};

namespace {

constexpr int nested_dissection_from = 1000000;

// A failure of CHOLMOD other than a matrix that is not positive definite.
[[noreturn]] void fail(const cholmod_common& common, const char* what) {
    if (common.status == CHOLMOD_OUT_OF_MEMORY) throw std::bad_alloc();
    if (common.status == CHOLMOD_TOO_LARGE)
        throw ConstraintError(std::string(what) + ": the factor is too large to address");
    // Anything else is a fault of the program's own (PROGRAM_ERROR).
    throw std::runtime_error(std::string(what) + " failed (CHOLMOD status " +
                             std::to_string(common.status) + ")");
}

}  // namespace

Cholesky::Cholesky(const Sparse& a) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.a = &a;
    cholmod_start(&s.common);
    // Failures come back as statuses and end the run in the program's own way: nothing printed.
    s.common.print = 0;
    s.common.error_handler = nullptr;
    // The factor is wanted as L L^T whatever its size, so that a matrix that is not positive
    // definite is always reported as such; the supernodal method stops at its first bad pivot.
    s.common.supernodal = CHOLMOD_SUPERNODAL;
    s.common.final_ll = 1;
    s.common.quick_return_if_not_posdef = 1;
    // A net is a mesh on a surface. Nested dissection keeps its factor a fifth smaller than
    // minimum degree does, and a million-node net's factorisation a fifth quicker, but takes
    // longer to find: below a million unknowns minimum degree's ordering and factorisation
    // together are the quicker (measured on generated saddles).
    s.common.nmethods = 1;
    s.common.method[0].ordering = a.n >= nested_dissection_from ? CHOLMOD_METIS : CHOLMOD_AMD;

    cholmod_sparse& m = s.matrix;
    m = cholmod_sparse{};
    m.nrow = static_cast<std::size_t>(a.n);
    m.ncol = static_cast<std::size_t>(a.n);
    m.nzmax = a.row.size();
    m.p = const_cast<int*>(a.start.data());
    m.i = const_cast<int*>(a.row.data());
    m.x = const_cast<double*>(a.value.data());
    m.stype = -1;  // the lower triangle stands for the whole
    m.itype = CHOLMOD_INT;
    m.xtype = CHOLMOD_REAL;
    m.dtype = CHOLMOD_DOUBLE;
    m.sorted = 1;
    m.packed = 1;
    // An empty matrix is its own factor; CHOLMOD takes no matrix without rows.
    if (a.n == 0) return;
    s.factor = cholmod_analyze(&m, &s.common);
    if (s.factor == nullptr) {
        const cholmod_common common = s.common;
        cholmod_finish(&s.common);
        fail(common, "the analysis of the stiffness matrix");
    }
}

Cholesky::~Cholesky() {
    State& s = *state_;
    cholmod_free_dense(&s.x, &s.common);
    cholmod_free_dense(&s.y, &s.common);
    cholmod_free_dense(&s.e, &s.common);
    cholmod_free_factor(&s.factor, &s.common);
    cholmod_finish(&s.common);
}

bool Cholesky::factor(double shift) {
    State& s = *state_;
    // A value that is not a number would make every pivot fail, whatever the shift.
    for (const double v : s.a->value)
        if (!std::isfinite(v)) return false;
    if (!std::isfinite(shift)) return false;
    if (s.a->n == 0) return true;
    // The objective may have moved its arrays; the pattern itself is the one analysed.
    s.matrix.p = const_cast<int*>(s.a->start.data());
    s.matrix.i = const_cast<int*>(s.a->row.data());
    s.matrix.x = const_cast<double*>(s.a->value.data());
    double beta[2] = {shift, 0.0};
    cholmod_factorize_p(&s.matrix, beta, nullptr, 0, s.factor, &s.common);
    if (s.common.status == CHOLMOD_NOT_POSDEF) return false;
    if (s.common.status < CHOLMOD_OK) fail(s.common, "the factorisation of the stiffness matrix");
    // A zero or negative pivot met without an error, as a simplicial factor could.
    return s.factor->minor == s.factor->n;
}

void Cholesky::solve(const Vector& b, Vector& x) {
    State& s = *state_;
    const int n = s.a->n;
    if (n == 0) return;
    cholmod_dense rhs{};
    rhs.nrow = static_cast<std::size_t>(n);
    rhs.ncol = 1;
    rhs.nzmax = static_cast<std::size_t>(n);
    rhs.d = static_cast<std::size_t>(n);
    rhs.x = const_cast<double*>(b.upto(n));
    rhs.xtype = CHOLMOD_REAL;
    rhs.dtype = CHOLMOD_DOUBLE;
    if (!cholmod_solve2(CHOLMOD_A, s.factor, &rhs, nullptr, &s.x, nullptr, &s.y, &s.e, &s.common))
        fail(s.common, "the solution with the stiffness matrix");
    const double* from = static_cast<const double*>(s.x->x);
    double* to = x.upto(n);
    for (int i = 0; i < n; ++i) to[i] = from[i];
}

double Cholesky::factor_entries() const {
    if (state_->factor == nullptr) return 0.0;
    const cholmod_factor& f = *state_->factor;
    if (f.is_super) return static_cast<double>(f.xsize);
    return static_cast<double>(f.nzmax);
}

}  // namespace NLP
