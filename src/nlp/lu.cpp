#include "nlp/lu.hpp"

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "nlp/error.hpp"
#include "nlp/index.hpp"
#include "nlp/suitesparse.hpp"

namespace NLP {

// UMFPACK takes the whole matrix: the lower triangle is mirrored once into a full pattern, and
// each entry of it remembers which stored value it copies.
struct LU::State {
    const SuiteSparse& library = suitesparse();  // opened by the first factorisation
    int n = 0;
    std::size_t entries = 0;  // of the triangle analysed
    std::vector<int> start;   // the full matrix, compressed sparse columns
    std::vector<int> row;
    std::vector<double> value;
    std::vector<int> source;  // by full entry: its place in a.value
    void* symbolic = nullptr;
    void* numeric = nullptr;
    double control[UMFPACK_CONTROL];
    double info[UMFPACK_INFO];
};

namespace {

// A failure of UMFPACK other than a singular matrix.
[[noreturn]] void fail(int status, const char* what) {
    if (status == UMFPACK_ERROR_out_of_memory) throw std::bad_alloc();
    // Anything else is a fault of the program's own: a pattern it built wrongly.
    throw std::runtime_error(std::string(what) + " failed (UMFPACK status " +
                             std::to_string(status) + ")");
}

}  // namespace

LU::LU(const Sparse& a) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.n = a.n;
    s.entries = a.row.size();
    s.library.umfpack_di_defaults(s.control);
    s.control[UMFPACK_PRL] = 0;  // nothing printed
    // The matrix is symmetric: an ordering of A + A^T and pivots from the diagonal where they
    // are large enough.
    s.control[UMFPACK_STRATEGY] = UMFPACK_STRATEGY_SYMMETRIC;
    const int n = a.n;
    // Column j of the full matrix: the rows above the diagonal (entries (j, i) of the lower
    // triangle, i < j, met in column i) in increasing order, then column j of the triangle.
    std::vector<int> count(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        for (int p = a.start[to_size(i)]; p < a.start[to_size(i + 1)]; ++p) {
            const int r = a.row[to_size(p)];
            count[to_size(r)] += 1;
            if (r != i) count[to_size(i)] += 1;
        }
    }
    s.start.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::size_t j = 0; j < count.size(); ++j) s.start[j + 1] = s.start[j] + count[j];
    s.row.assign(to_size(s.start.back()), 0);
    s.source.assign(to_size(s.start.back()), 0);
    std::vector<int> next(s.start.begin(), s.start.end() - 1);
    for (int i = 0; i < n; ++i) {
        for (int p = a.start[to_size(i)]; p < a.start[to_size(i + 1)]; ++p) {
            const int r = a.row[to_size(p)];
            if (r == i) continue;
            int& place = next[to_size(r)];
            s.row[to_size(place)] = i;
            s.source[to_size(place)] = p;
            place += 1;
        }
    }
    for (int j = 0; j < n; ++j) {
        int& place = next[to_size(j)];
        for (int p = a.start[to_size(j)]; p < a.start[to_size(j + 1)]; ++p) {
            s.row[to_size(place)] = a.row[to_size(p)];
            s.source[to_size(place)] = p;
            place += 1;
        }
    }
    s.value.assign(s.row.size(), 0.0);
    // An empty matrix is its own factor; UMFPACK takes no matrix without rows.
    if (n == 0) return;
    const int status = s.library.umfpack_di_symbolic(n, n, s.start.data(), s.row.data(), nullptr,
                                                     &s.symbolic, s.control, s.info);
    if (status != UMFPACK_OK) fail(status, "the analysis of the matrix");
}

LU::~LU() {
    State& s = *state_;
    if (s.numeric != nullptr) s.library.umfpack_di_free_numeric(&s.numeric);
    if (s.symbolic != nullptr) s.library.umfpack_di_free_symbolic(&s.symbolic);
}

bool LU::factor(const Sparse& a) {
    State& s = *state_;
    if (a.n != s.n || a.row.size() != s.entries)
        throw std::logic_error("a matrix of another pattern than the one analysed");
    if (s.numeric != nullptr) s.library.umfpack_di_free_numeric(&s.numeric);
    for (std::size_t p = 0; p < s.value.size(); ++p) {
        const double v = a.value[to_size(s.source[p])];
        if (!std::isfinite(v)) return false;
        s.value[p] = v;
    }
    const int n = a.n;
    if (n == 0) return true;
    const int status = s.library.umfpack_di_numeric(s.start.data(), s.row.data(), s.value.data(),
                                                    s.symbolic, &s.numeric, s.control, s.info);
    if (status == UMFPACK_WARNING_singular_matrix) return false;
    if (status != UMFPACK_OK) fail(status, "the factorisation of the matrix");
    // UMFPACK's estimate of the reciprocal condition, the smallest pivot over the largest of the
    // row-scaled matrix. A matrix singular in exact arithmetic seldom meets a pivot of exactly 0
    // in rounded arithmetic: it meets one of a few units of rounding of the largest instead.
    return s.info[UMFPACK_RCOND] >= least_pivot;
}

void LU::solve(const Vector& b, Vector& x) {
    State& s = *state_;
    const int n = s.n;
    if (n == 0) return;
    const int status =
        s.library.umfpack_di_solve(UMFPACK_A, s.start.data(), s.row.data(), s.value.data(),
                                   x.upto(n), b.upto(n), s.numeric, s.control, s.info);
    if (status != UMFPACK_OK) fail(status, "the solution with the matrix");
}

}  // namespace NLP
