#include "nlp/cholesky.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "nlp/error.hpp"
#include "nlp/index.hpp"
#include "nlp/suitesparse.hpp"

namespace NLP {

struct Cholesky::State {
    const SuiteSparse& library = suitesparse();  // opened by the first factorisation
    cholmod_common common;
    cholmod_sparse matrix;  // a view of the caller's arrays, never freed by CHOLMOD
    cholmod_factor* factor = nullptr;
    int n = 0;
    std::size_t entries = 0;     // of the pattern analysed
    cholmod_dense* x = nullptr;  // the solution and the solve's workspaces, kept between solves
    cholmod_dense* y = nullptr;
    cholmod_dense* e = nullptr;
};

namespace {

// The matrices factored here come from meshes on surfaces. Nested dissection keeps their factor
// a fifth smaller than minimum degree does, and a million-point mesh's factorisation a fifth
// quicker, but takes longer to find: below a million unknowns minimum degree's ordering and
// factorisation together are the quicker (measured on generated meshes).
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

std::vector<int> supervariables(const Sparse& a) {
    const int n = a.n;
    const int* start = a.start.data();
    const int* row = a.row.data();
    // Columns c and c + 1 have one pattern when column c holds row c + 1, their rows below c + 1
    // are the same, and every column before c holds both rows c and c + 1 or neither. Equal
    // patterns being equal, the groups are the runs of such pairs.
    std::vector<char> apart(static_cast<std::size_t>(n), 0);  // column i < c holds one only
    for (int i = 0; i < n; ++i) {
        for (int p = start[i]; p < start[i + 1]; ++p) {
            const int r = row[p];
            if (r <= i) continue;
            if (r + 1 < n && (p + 1 == start[i + 1] || row[p + 1] != r + 1)) apart[to_size(r)] = 1;
            if (r - 1 > i && (p == start[i] || row[p - 1] != r - 1)) apart[to_size(r - 1)] = 1;
        }
    }
    auto below = [&](int c, int r) {  // where column c's rows below r begin
        return std::upper_bound(row + start[c], row + start[c + 1], r);
    };
    std::vector<int> first;
    for (int c = 0; c < n; ++c) {
        const bool joined = c > 0 && !apart[to_size(c - 1)] && [&] {
            const int* p = below(c - 1, c - 1);
            if (p == row + start[c] || *p != c) return false;
            return std::equal(p + 1, row + start[c], below(c, c), row + start[c + 1]);
        }();
        if (!joined) first.push_back(c);
    }
    first.push_back(n);
    return first;
}

namespace {

#if CABLENET_CHOLMOD_PARTITION
// A nested-dissection ordering of a's columns by METIS, made on the graph of a's supervariables
// and each group's columns then taken together; empty when the library has no METIS after all.
//
// METIS merges the vertices of a graph that it finds indistinguishable itself, and on a graph
// that this shrinks by a third or more it tries two separators at each level and keeps the
// better one. Given the groups' graph as it is, it tries one, and the factor of a million-node
// mesh takes a sixth more operations. So each group is given twice, two vertices joined to each
// other and to both of every neighbour's: METIS merges them back and searches as it does on the
// whole matrix's graph, with the same fill and in about the same time (measured on generated
// meshes), on a graph of four ninths of the edges.
std::vector<int> nested_dissection(const SuiteSparse& library, const Sparse& a,
                                   cholmod_common& common) {
    if (library.cholmod_metis == nullptr) return {};
    const std::vector<int> first = supervariables(a);
    const int groups = static_cast<int>(first.size()) - 1;
    std::vector<int> group(static_cast<std::size_t>(a.n));
    for (int g = 0; g < groups; ++g)
        for (int c = first[to_size(g)]; c < first[to_size(g + 1)]; ++c) group[to_size(c)] = g;
    // The lower triangle: vertices 2g and 2g + 1 stand for group g; group h lies below g where
    // g's first column, which has the pattern of all of g's, holds h's rows.
    std::vector<int> start(2 * static_cast<std::size_t>(groups) + 1, 0);
    std::vector<int> row;
    std::vector<int> below;
    for (int g = 0; g < groups; ++g) {
        below.clear();
        const int column = first[to_size(g)];
        for (int p = a.start[to_size(column)]; p < a.start[to_size(column + 1)]; ++p) {
            const int h = group[to_size(a.row[to_size(p)])];
            if (h > g && (below.empty() || h > below.back())) below.push_back(h);
        }
        for (int twin = 0; twin < 2; ++twin) {
            const int v = 2 * g + twin;
            row.push_back(v);
            if (twin == 0) row.push_back(v + 1);
            for (const int h : below) {
                row.push_back(2 * h);
                row.push_back(2 * h + 1);
            }
            start[to_size(v + 1)] = static_cast<int>(row.size());
        }
    }
    cholmod_sparse graph{};
    graph.nrow = start.size() - 1;
    graph.ncol = start.size() - 1;
    graph.nzmax = row.size();
    graph.p = start.data();
    graph.i = row.data();
    graph.stype = -1;
    graph.itype = CHOLMOD_INT;
    graph.xtype = CHOLMOD_PATTERN;
    graph.dtype = CHOLMOD_DOUBLE;
    graph.sorted = 1;
    graph.packed = 1;
    std::vector<int> vertices(start.size() - 1);
    if (!library.cholmod_metis(&graph, nullptr, 0, 0, vertices.data(), &common)) {
        if (common.status != CHOLMOD_NOT_INSTALLED) fail(common, "the ordering of the matrix");
        common.status = CHOLMOD_OK;
        return {};
    }
    // A group goes where the first of its two vertices went.
    std::vector<char> placed(static_cast<std::size_t>(groups), 0);
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(a.n));
    for (const int v : vertices) {
        const int g = v / 2;
        if (placed[to_size(g)]) continue;
        placed[to_size(g)] = 1;
        for (int c = first[to_size(g)]; c < first[to_size(g + 1)]; ++c) columns.push_back(c);
    }
    return columns;
}
#endif

}  // namespace

Cholesky::Cholesky(const Sparse& a, Ordering ordering) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.n = a.n;
    s.entries = a.row.size();
    s.library.cholmod_start(&s.common);
    // Failures come back as statuses and end the run in the program's own way: nothing printed.
    s.common.print = 0;
    s.common.error_handler = nullptr;
    // The factor is wanted as L L^T whatever its size, so that a matrix that is not positive
    // definite is always reported as such; the supernodal method stops at its first bad pivot.
    s.common.supernodal = CHOLMOD_SUPERNODAL;
    s.common.final_ll = 1;
    s.common.quick_return_if_not_posdef = 1;
    s.common.nmethods = 1;
    s.common.method[0].ordering = CHOLMOD_AMD;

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
    // Minimum degree finds the supervariables itself (and weighs them by their columns, which
    // orders better than it does on the groups' graph, in the same time).
    std::vector<int> order;
    const bool dissect = ordering == Ordering::nested_dissection ||
                         (ordering == Ordering::automatic && a.n >= nested_dissection_from);
#if CABLENET_CHOLMOD_PARTITION
    if (dissect) {
        try {
            order = nested_dissection(s.library, a, s.common);
        } catch (...) {
            s.library.cholmod_finish(&s.common);
            throw;
        }
    }
#else
    static_cast<void>(dissect);
#endif
    if (!order.empty()) {
        s.common.method[0].ordering = CHOLMOD_GIVEN;
        // Supernodes of a few columns are merged into blocks at most a fifth explicit zeros
        // (CHOLMOD's default: four fifths): the factor of a million-point mesh is a twentieth
        // smaller, its factorisation no slower (measured on generated meshes). Minimum degree's
        // factors keep the default, which their many small supernodes need.
        s.common.zrelax[0] = 0.2;
    }
    s.factor = s.library.cholmod_analyze_p(&m, order.empty() ? nullptr : order.data(), nullptr, 0,
                                           &s.common);
    if (s.factor == nullptr) {
        const cholmod_common common = s.common;
        s.library.cholmod_finish(&s.common);
        fail(common, "the analysis of the matrix");
    }
}

Cholesky::~Cholesky() {
    State& s = *state_;
    s.library.cholmod_free_dense(&s.x, &s.common);
    s.library.cholmod_free_dense(&s.y, &s.common);
    s.library.cholmod_free_dense(&s.e, &s.common);
    s.library.cholmod_free_factor(&s.factor, &s.common);
    s.library.cholmod_finish(&s.common);
}

bool Cholesky::factor(const Sparse& a, double shift) {
    State& s = *state_;
    if (a.n != s.n || a.row.size() != s.entries)
        throw std::logic_error("a matrix of another pattern than the one analysed");
    // A value that is not a number would make every pivot fail, whatever the shift.
    for (const double v : a.value)
        if (!std::isfinite(v)) return false;
    if (!std::isfinite(shift)) return false;
    if (a.n == 0) return true;
    // The arrays are read where they are now: the caller may have moved them since the analysis.
    s.matrix.p = const_cast<int*>(a.start.data());
    s.matrix.i = const_cast<int*>(a.row.data());
    s.matrix.x = const_cast<double*>(a.value.data());
    double beta[2] = {shift, 0.0};
    s.library.cholmod_factorize_p(&s.matrix, beta, nullptr, 0, s.factor, &s.common);
    if (s.common.status == CHOLMOD_NOT_POSDEF) return false;
    if (s.common.status < CHOLMOD_OK) fail(s.common, "the factorisation of the matrix");
    // A zero or negative pivot met without an error, as a simplicial factor could.
    return s.factor->minor == s.factor->n;
}

void Cholesky::solve(const Vector& b, Vector& x) {
    State& s = *state_;
    const int n = s.n;
    if (n == 0) return;
    cholmod_dense rhs{};
    rhs.nrow = static_cast<std::size_t>(n);
    rhs.ncol = 1;
    rhs.nzmax = static_cast<std::size_t>(n);
    rhs.d = static_cast<std::size_t>(n);
    rhs.x = const_cast<double*>(b.upto(n));
    rhs.xtype = CHOLMOD_REAL;
    rhs.dtype = CHOLMOD_DOUBLE;
    if (!s.library.cholmod_solve2(CHOLMOD_A, s.factor, &rhs, nullptr, &s.x, nullptr, &s.y, &s.e,
                                  &s.common))
        fail(s.common, "the solution with the matrix");
    const double* from = static_cast<const double*>(s.x->x);
    double* to = x.upto(n);
    for (int i = 0; i < n; ++i) to[i] = from[i];
}

}  // namespace NLP
