#include "mechanics/stiffness_matrix.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "mechanics/law.hpp"
#include "model/references.hpp"
#include "nlp/error.hpp"
#include "nlp/index.hpp"

namespace mechanics {

using NLP::to_size;

namespace {

// The free directions of one node, in increasing order, as indexes 0..2.
struct Directions {
    int count = 0;
    int direction[3];
    int dof[3];
};

Directions directions(const std::vector<int>& free, int node) {
    Directions d;
    for (int k = 0; k < 3; ++k) {
        const int v = free[3 * to_size(node) + to_size(k)];
        if (v >= 0) {
            d.direction[d.count] = k;
            d.dof[d.count] = v;
            d.count = d.count + 1;
        }
    }
    return d;
}

}  // namespace

StiffnessMatrix::StiffnessMatrix(const model::Model& model) : model_(model) {
    // A negative count in the model file reads as an empty table, as everywhere else.
    const int nodes = std::max(model.node_count, 0);
    const int n = model.variable_count;
    free_.assign(3 * (static_cast<std::size_t>(nodes) + 1), -1);
    std::vector<int> count(static_cast<std::size_t>(nodes) + 1, 0);
    for (int i = 1; i <= nodes; ++i)
        for (int k = 1; k <= 3; ++k)
            if (const int v = model.dof_number(i, k); v <= n) {
                free_[3 * to_size(i) + to_size(k - 1)] = v - 1;
                count[to_size(i)] = count[to_size(i)] + 1;
            }
    for (int e = 1; e <= model.element_count; ++e) model::require_references(model, e);

    // Each node's higher-numbered neighbours with a free dof, sorted and without repeats: the
    // nodes whose dofs share its columns. Free dofs are numbered node by node, so a
    // higher-numbered node has the higher dofs and its rows lie below the node's own.
    auto joins = [&](const model::Element& element) {
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        return a != b && count[to_size(a)] > 0 && count[to_size(b)] > 0;
    };
    std::vector<int> first(static_cast<std::size_t>(nodes) + 2, 0);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (joins(element))
            first[to_size(std::min(element.end_nodes(1), element.end_nodes(2)) + 1)] += 1;
    }
    for (int i = 1; i <= nodes; ++i) first[to_size(i + 1)] += first[to_size(i)];
    std::vector<int> neighbour(to_size(first.back()));
    {
        std::vector<int> next(first.begin(), first.end() - 1);
        for (int e = 1; e <= model.element_count; ++e) {
            const model::Element& element = model.elements(e);
            if (!joins(element)) continue;
            const int a = element.end_nodes(1);
            const int b = element.end_nodes(2);
            neighbour[to_size(next[to_size(std::min(a, b))]++)] = std::max(a, b);
        }
    }
    // Sorted, repeats dropped in place; ends[i] is where node i's list now stops.
    std::vector<int> ends(static_cast<std::size_t>(nodes) + 1, 0);
    for (int i = 1; i <= nodes; ++i) {
        auto begin = neighbour.begin() + first[to_size(i)];
        auto end = neighbour.begin() + first[to_size(i + 1)];
        std::sort(begin, end);
        ends[to_size(i)] = static_cast<int>(std::unique(begin, end) - neighbour.begin());
    }
    // Per listed neighbour, where its rows begin among the node's neighbour rows.
    std::vector<int> rows_before(neighbour.size(), 0);
    std::vector<long long> neighbour_rows(static_cast<std::size_t>(nodes) + 1, 0);
    for (int i = 1; i <= nodes; ++i) {
        long long rows = 0;
        for (int j = first[to_size(i)]; j < ends[to_size(i)]; ++j) {
            rows_before[to_size(j)] = static_cast<int>(rows);
            rows += count[to_size(neighbour[to_size(j)])];
        }
        neighbour_rows[to_size(i)] = rows;
    }
    offset_.assign(static_cast<std::size_t>(std::max(model.element_count, 0)) + 1, -1);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (!joins(element)) continue;
        const int p = std::min(element.end_nodes(1), element.end_nodes(2));
        const int q = std::max(element.end_nodes(1), element.end_nodes(2));
        const auto at = std::lower_bound(neighbour.begin() + first[to_size(p)],
                                         neighbour.begin() + ends[to_size(p)], q);
        offset_[to_size(e)] = rows_before[static_cast<std::size_t>(at - neighbour.begin())];
    }

    // Column by column: the node's own rows from the column's on, then its neighbours'.
    NLP::Sparse& h = pattern_;
    h.n = n;
    h.start.assign(static_cast<std::size_t>(n) + 1, 0);
    long long entries = 0;
    for (int i = 1; i <= nodes; ++i) {
        const Directions own = directions(free_, i);
        for (int c = 0; c < own.count; ++c) {
            entries += (own.count - c) + neighbour_rows[to_size(i)];
            if (entries > INT_MAX)
                throw NLP::ConstraintError(
                    "the stiffness matrix has more entries than a 32-bit count can number");
            h.start[to_size(own.dof[c] + 1)] = static_cast<int>(entries);
        }
    }
    h.row.resize(static_cast<std::size_t>(entries));
    for (int i = 1; i <= nodes; ++i) {
        const Directions own = directions(free_, i);
        for (int c = 0; c < own.count; ++c) {
            std::size_t at = to_size(h.start[to_size(own.dof[c])]);
            for (int r = c; r < own.count; ++r) h.row[at++] = own.dof[r];
            for (int j = first[to_size(i)]; j < ends[to_size(i)]; ++j) {
                const Directions other = directions(free_, neighbour[to_size(j)]);
                for (int r = 0; r < other.count; ++r) h.row[at++] = other.dof[r];
            }
        }
    }
}

// The values are made here, for the copy alone: the matrix the minimiser keeps is the only one
// that holds any, and on a large net they are the larger part of it.
NLP::Sparse StiffnessMatrix::pattern() const {
    NLP::Sparse h = pattern_;
    h.value.assign(h.row.size(), 0.0);
    return h;
}

int StiffnessMatrix::hessian(int n, const NLP::Vector& x, NLP::Sparse& h,
                             NLP::Curvature curvature) {
    const model::Model& model = model_;
    const double* xv = x.upto(n);
    std::fill(h.value.begin(), h.value.end(), 0.0);
    double* value = h.value.data();
    const int* start = h.start.data();
    auto displacement = [&](int node, int k) {
        const int v = free_[3 * to_size(node) + to_size(k - 1)];
        return v >= 0 ? xv[v] : model.prescribed(node, k);
    };
    // K on the lower triangle of a node's own block, times sign.
    auto own = [&](const Directions& d, const StiffnessBlock& k, double sign) {
        for (int c = 0; c < d.count; ++c) {
            double* column = value + start[d.dof[c]];
            for (int r = c; r < d.count; ++r)
                column[r - c] += sign * k(d.direction[r] + 1, d.direction[c] + 1);
        }
    };

    int compressed = 0;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const model::Material& material = model.materials(element.material);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        const LawInput in{element.initial_length,
                          element.initial_direction(1),
                          element.initial_direction(2),
                          element.initial_direction(3),
                          static_cast<double>(element.state),
                          element.cut,
                          material.modulus,
                          material.area,
                          displacement(b, 1) - displacement(a, 1),
                          displacement(b, 2) - displacement(a, 2),
                          displacement(b, 3) - displacement(a, 3),
                          material.bar ? 1.0 : 0.0};
        StiffnessBlock k = stiffness_block(in, model.tension_only ? law<true>(in) : law(in));
        if (k.geometric < 0.0) {
            if (curvature == NLP::Curvature::convex) k.geometric = 0.0;
            compressed = compressed + 1;
        }
        const Directions da = directions(free_, a);
        if (a == b) {
            // An element from a node to itself moves nothing; only a value that is not a
            // number, which stops the method, passes.
            own(da, k, 0.0);
            continue;
        }
        const Directions db = directions(free_, b);
        own(da, k, 1.0);
        own(db, k, 1.0);
        if (offset_[to_size(e)] < 0) continue;
        const Directions& p = a < b ? da : db;
        const Directions& q = a < b ? db : da;
        for (int c = 0; c < p.count; ++c) {
            double* rows = value + start[p.dof[c]] + (p.count - c) + offset_[to_size(e)];
            for (int r = 0; r < q.count; ++r) rows[r] -= k(q.direction[r] + 1, p.direction[c] + 1);
        }
    }
    return compressed;
}

}  // namespace mechanics
