#include "mechanics/stiffness_matrix.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "mechanics/law.hpp"
#include "mechanics/sliding.hpp"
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
    // A sliding cable joins every two of its nodes (each with a free dof) through its one
    // length: the pairs, lower node first.
    std::vector<std::pair<int, int>> pairs;
    for (const model::SlidingCable& cable : model.sliding)
        for (std::size_t i = 0; i < cable.nodes.size(); ++i)
            for (std::size_t j = i + 1; j < cable.nodes.size(); ++j) {
                const int a = cable.nodes[i];
                const int b = cable.nodes[j];
                if (a != b && count[to_size(a)] > 0 && count[to_size(b)] > 0)
                    pairs.emplace_back(std::min(a, b), std::max(a, b));
            }
    std::vector<int> first(static_cast<std::size_t>(nodes) + 2, 0);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (joins(element))
            first[to_size(std::min(element.end_nodes(1), element.end_nodes(2)) + 1)] += 1;
    }
    for (const auto& [p, q] : pairs) first[to_size(p + 1)] += 1;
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
        for (const auto& [p, q] : pairs) neighbour[to_size(next[to_size(p)]++)] = q;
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
    if (!model.sliding.empty()) {
        first_ = std::move(first);
        ends_ = std::move(ends);
        neighbour_ = std::move(neighbour);
        rows_before_ = std::move(rows_before);
    }
}

int StiffnessMatrix::coupling(int p, int q) const {
    const auto begin = neighbour_.begin() + first_[to_size(p)];
    const auto at = std::lower_bound(begin, neighbour_.begin() + ends_[to_size(p)], q);
    return rows_before_[static_cast<std::size_t>(at - neighbour_.begin())];
}

// Each sliding cable's matrix from its one law: the axial part k g g^T, g the derivative of its
// chord by its nodes' displacements (at a node, the sum of the unit chords leaving it), which
// couples every two of its nodes, and each stretch's geometric part T / l (I - n n^T) between
// its ends, with the cable's force T. A slack cable keeps a token of the axial part alone, and
// a cable in compression loses its geometric part in the convex matrix, as an element does.
// Returns how many elements of cables in compression there are.
int StiffnessMatrix::slide(const NLP::Vector& x, NLP::Sparse& h, NLP::Curvature curvature) {
    const model::Model& model = model_;
    const double* xv = x.data();
    double* value = h.value.data();
    const int* start = h.start.data();
    auto u = [&](int node, int k) {
        const int v = free_[3 * to_size(node) + to_size(k - 1)];
        return v >= 0 ? xv[v] : model.prescribed(node, k);
    };
    using Block = double[3][3];
    // Adds m, the second derivatives by the displacements of node p (rows) and of node q
    // (columns), to the lower triangle; for p == q, m is symmetric.
    auto add = [&](int p, int q, const Block& m) {
        const Directions dp = directions(free_, p);
        if (p == q) {
            for (int c = 0; c < dp.count; ++c) {
                double* column = value + start[dp.dof[c]];
                for (int r = c; r < dp.count; ++r)
                    column[r - c] += m[dp.direction[r]][dp.direction[c]];
            }
            return;
        }
        const Directions dq = directions(free_, q);
        if (dp.count == 0 || dq.count == 0) return;
        const bool ordered = p < q;
        const Directions& low = ordered ? dp : dq;
        const Directions& high = ordered ? dq : dp;
        const int offset = coupling(std::min(p, q), std::max(p, q));
        for (int c = 0; c < low.count; ++c) {
            double* rows = value + start[low.dof[c]] + (low.count - c) + offset;
            for (int r = 0; r < high.count; ++r) {
                const int hr = high.direction[r];
                const int lc = low.direction[c];
                rows[r] += ordered ? m[lc][hr] : m[hr][lc];
            }
        }
    };
    std::vector<Stretch> stretches;
    std::vector<int> places;
    std::vector<double> g;  // three per place
    int compressed = 0;
    for (const model::SlidingCable& cable : model.sliding) {
        const LawOutput out = cable_law(model, cable, u, stretches);
        const model::Material& material = model.materials(cable.material);
        double axial =
            axial_stiffness(cable.state, cable.length, cable.cut, material.modulus, material.area);
        double force = out.axial_load;
        if (out.slack) {
            axial = slack_token * axial;
            force = 0.0;
        }
        const bool pushed = force < 0.0;
        if (pushed) compressed = compressed + static_cast<int>(cable.elements.size());
        const bool geometric = !(pushed && curvature == NLP::Curvature::convex);
        // Each node of the cable once (a closed one's last node is its first), sorted.
        places.assign(cable.nodes.begin(), cable.nodes.end());
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        g.assign(3 * places.size(), 0.0);
        auto place_of = [&](int node) {
            return static_cast<std::size_t>(std::lower_bound(places.begin(), places.end(), node) -
                                            places.begin());
        };
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            const model::Element& element = model.elements(cable.elements[i]);
            const std::size_t a = place_of(element.end_nodes(1));
            const std::size_t b = place_of(element.end_nodes(2));
            const double n[3] = {stretches[i].n1, stretches[i].n2, stretches[i].n3};
            for (std::size_t k = 0; k < 3; ++k) {
                g[3 * a + k] = g[3 * a + k] - n[k];
                g[3 * b + k] = g[3 * b + k] + n[k];
            }
            if (!geometric) continue;
            const double t = force / stretches[i].chord;
            Block on, across;
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t c = 0; c < 3; ++c) {
                    on[r][c] = (r == c ? t : 0.0) - t * (n[r] * n[c]);
                    across[r][c] = -on[r][c];
                }
            add(element.end_nodes(1), element.end_nodes(1), on);
            add(element.end_nodes(2), element.end_nodes(2), on);
            add(element.end_nodes(1), element.end_nodes(2), across);
        }
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i; j < places.size(); ++j) {
                Block m;
                for (std::size_t r = 0; r < 3; ++r)
                    for (std::size_t c = 0; c < 3; ++c)
                        m[r][c] = axial * (g[3 * i + r] * g[3 * j + c]);
                add(places[i], places[j], m);
            }
    }
    return compressed;
}

// The values are made here, for the copy alone: the matrix the minimiser keeps is the only one
// that holds any, and on a large net they are the larger part of it.
NLP::Sparse StiffnessMatrix::pattern() const {
    NLP::Sparse h = pattern_;
    h.value.assign(h.row.size(), 0.0);
    return h;
}

int StiffnessMatrix::hessian(int n, const NLP::Vector& x, NLP::Sparse& h, NLP::Curvature curvature,
                             bool token) {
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

    // The sliding cables' elements are added apart, each cable as a whole.
    const int* sliding = model.sliding_of.empty() ? nullptr : model.sliding_of.data();
    int compressed = 0;
    for (int e = 1; e <= model.element_count; ++e) {
        if (sliding != nullptr && sliding[e - 1] != 0) continue;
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
        const LawOutput out = model.tension_only ? law<true>(in) : law(in);
        StiffnessBlock k = stiffness_block(in, out);
        if (out.slack && !token) k.axial = 0.0;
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
    if (sliding != nullptr) compressed = compressed + slide(x, h, curvature);
    return compressed;
}

}  // namespace mechanics
