// The starting stiffness of the net: of one node and its eigen-directions, of a whole part and
// the motions it does not resist, rigid or not, and the loads once the pretension has spread.
#include "check/mechanism.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "check/eigen.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "model/vertex.hpp"

namespace check {

using model::Element;
using model::vertex;
using std::size_t;

// The load T and its rate k come from the element law itself (cableobj at the starting point,
// stiffness); only the geometry of the starting chord is measured here.
Chord starting_chord(const Model& model, int element) {
    const Element& record = model.elements(element);
    Chord result{};
    result.a = record.end_nodes(1);
    result.b = record.end_nodes(2);
    const Fixed<double, 3> from = vertex(model, result.a);
    const Fixed<double, 3> to = vertex(model, result.b);
    for (int k = 1; k <= 3; ++k) result.n(k) = to(k) - from(k);
    result.length = mechanics::chord(result.n(1), result.n(2), result.n(3));
    for (int k = 1; k <= 3; ++k) result.n(k) = result.n(k) / result.length;
    mechanics::EndForces end_forces;
    result.load = mechanics::cableobj(model, record, model.variables, end_forces).axial_load;
    result.axial = mechanics::axial_stiffness(model, record);
    return result;
}

// The law's own block, over the starting chord and the given load (the starting one, or one
// after the pretension has spread).
Matrix block(const Chord& chord, double load) {
    const mechanics::StiffnessBlock k{chord.axial, load / chord.length, chord.n(1), chord.n(2),
                                      chord.n(3)};
    Matrix result{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) result(i)(j) = k(i, j);
    return result;
}

// The block is the same at either end: the node only names the end.
Matrix tangent(const Model& model, int /*node*/, const std::vector<int>& elements) {
    Matrix sum{};
    for (const int e : elements) {
        const Chord c = starting_chord(model, e);
        const Matrix k = block(c, c.load);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) sum(i)(j) = sum(i)(j) + k(i)(j);
    }
    return sum;
}

// The free block (at most 3 x 3) by Jacobi rotations.
Spectrum spectrum(const Matrix& stiffness, const Fixed<bool, 3>& free) {
    Spectrum result;
    Fixed<int, 3> direction{};  // block index -> direction
    for (int k = 1; k <= 3; ++k) {
        if (free(k)) {
            result.size = result.size + 1;
            direction(result.size) = k;
        }
    }
    const size_t m = static_cast<size_t>(result.size);
    std::vector<std::vector<double>> a(m, std::vector<double>(m));
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < m; ++j)
            a[i][j] =
                stiffness(direction(static_cast<int>(i) + 1))(direction(static_cast<int>(j) + 1));
    const Small rotated = jacobi(std::move(a), Order::as_rotated);
    for (size_t j = 0; j < m; ++j) {
        result.values(static_cast<int>(j) + 1) = rotated.values[j];
        for (size_t i = 0; i < m; ++i)
            result.vectors(static_cast<int>(j) + 1)(direction(static_cast<int>(i) + 1)) =
                rotated.vectors[i][j];
    }
    return result;
}

namespace {

// The root of a node's part, halving the path on the way.
int root(std::vector<int>& parent, int node) {
    while (parent[static_cast<size_t>(node)] != node) {
        const int up = parent[static_cast<size_t>(parent[static_cast<size_t>(node)])];
        parent[static_cast<size_t>(node)] = up;
        node = up;
    }
    return node;
}

// The row of a rigid-body motion (t, w) for direction k of a node at r from the centre, r in
// units of the part's size: the component k of t + w x r.
void row(int k, const Fixed<double, 3>& r, double (&out)[6]) {
    for (double& entry : out) entry = 0.0;
    out[k - 1] = 1.0;
    if (k == 1) {
        out[4] = r(3);
        out[5] = -r(2);
    } else if (k == 2) {
        out[3] = -r(3);
        out[5] = r(1);
    } else {
        out[3] = r(2);
        out[4] = -r(1);
    }
}

std::vector<std::vector<double>> zero(size_t rows, size_t columns) {
    return std::vector<std::vector<double>>(rows, std::vector<double>(columns, 0.0));
}

Fixed<double, 3> fixed3(const std::vector<double>& v) { return Fixed<double, 3>{v[0], v[1], v[2]}; }

}  // namespace

std::vector<std::vector<double>> orthonormal(std::vector<std::vector<double>> vectors) {
    std::vector<std::vector<double>> basis;
    for (std::vector<double>& x : vectors) {
        double before = 0.0;
        for (const double xi : x) before = before + xi * xi;
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::vector<double>& y : basis) {
                double along = 0.0;
                for (size_t i = 0; i < x.size(); ++i) along = along + x[i] * y[i];
                for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] - along * y[i];
            }
        }
        double after = 0.0;
        for (const double xi : x) after = after + xi * xi;
        if (!(after > 1e-12 * before)) continue;
        const double length = std::sqrt(after);
        for (double& xi : x) xi = xi / length;
        basis.push_back(std::move(x));
    }
    return basis;
}

std::vector<std::vector<int>> parts(int node_count, const std::vector<Chord>& chords) {
    const size_t count = static_cast<size_t>(std::max(node_count, 0)) + 1;
    std::vector<int> parent(count);
    std::vector<char> joined(count, 0);
    for (size_t i = 0; i < count; ++i) parent[i] = static_cast<int>(i);
    for (const Chord& c : chords) {
        joined[static_cast<size_t>(c.a)] = 1;
        joined[static_cast<size_t>(c.b)] = 1;
        const int ra = root(parent, c.a);
        const int rb = root(parent, c.b);
        if (ra != rb) parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    // The smaller root wins every union: each part's root is its first node.
    std::vector<int> index(count, -1);
    std::vector<std::vector<int>> result;
    for (int i = 1; i < static_cast<int>(count); ++i) {
        if (!joined[static_cast<size_t>(i)]) continue;
        const int r = root(parent, i);
        if (index[static_cast<size_t>(r)] < 0) {
            index[static_cast<size_t>(r)] = static_cast<int>(result.size());
            result.emplace_back();
        }
        result[static_cast<size_t>(index[static_cast<size_t>(r)])].push_back(i);
    }
    return result;
}

namespace {

// The positions of the nodes about their centre, over the largest distance from it (1 where the
// nodes coincide); empty when a position is not finite.
std::vector<Fixed<double, 3>> centred(const Model& model, const std::vector<int>& nodes) {
    std::vector<Fixed<double, 3>> at;
    Fixed<double, 3> centre{};
    for (const int node : nodes) {
        at.push_back(vertex(model, node));
        for (int k = 1; k <= 3; ++k) centre(k) = centre(k) + at.back()(k);
    }
    for (int k = 1; k <= 3; ++k) centre(k) = centre(k) / static_cast<double>(nodes.size());
    double size = 0.0;
    for (Fixed<double, 3>& x : at) {
        double squares = 0.0;
        for (int k = 1; k <= 3; ++k) {
            x(k) = x(k) - centre(k);
            squares = squares + x(k) * x(k);
        }
        size = std::max(size, std::sqrt(squares));
    }
    if (!std::isfinite(size)) return {};
    if (!(size > 0.0)) size = 1.0;
    for (Fixed<double, 3>& x : at)
        for (int k = 1; k <= 3; ++k) x(k) = x(k) / size;
    return at;
}

// The rigid motions (t, w) the nodes' directions see: the Gram matrix of the rows of all of
// them, and of the fixed ones alone, whose number it counts.
struct Gram {
    std::vector<std::vector<double>> all = zero(6, 6);
    std::vector<std::vector<double>> held = zero(6, 6);
    int fixed = 0;
};

Gram gram(const Model& model, const std::vector<int>& nodes,
          const std::vector<Fixed<double, 3>>& at) {
    Gram result;
    for (size_t p = 0; p < nodes.size(); ++p) {
        for (int k = 1; k <= 3; ++k) {
            double r[6];
            row(k, at[p], r);
            const bool fixed = model.supported(nodes[p], k);
            if (fixed) result.fixed = result.fixed + 1;
            for (size_t i = 0; i < 6; ++i) {
                for (size_t j = 0; j < 6; ++j) {
                    result.all[i][j] = result.all[i][j] + r[i] * r[j];
                    if (fixed) result.held[i][j] = result.held[i][j] + r[i] * r[j];
                }
            }
        }
    }
    return result;
}

// The free rigid motions in (t, w): those that move a node and that no fixed direction stops.
std::vector<std::vector<double>> free_motions(const Gram& g) {
    const Small moving = jacobi(g.all);
    const double largest = moving.values[5];
    const double small = 1e-10 * largest;
    std::vector<std::vector<double>> loose;
    if (g.fixed == 0) {
        for (size_t j = 0; j < 6; ++j) {
            if (!(moving.values[j] > small)) continue;
            std::vector<double> f(6);
            for (size_t i = 0; i < 6; ++i) f[i] = moving.vectors[i][j];
            loose.push_back(std::move(f));
        }
        return loose;
    }
    const Small stopped = jacobi(g.held);
    std::vector<std::vector<double>> unstopped;  // motions no fixed direction stops
    for (size_t j = 0; j < 6; ++j) {
        if (!(std::fabs(stopped.values[j]) <= small)) continue;
        std::vector<double> v(6);
        for (size_t i = 0; i < 6; ++i) v[i] = stopped.vectors[i][j];
        unstopped.push_back(std::move(v));
    }
    // Among those, the ones that move a node: all's Gram matrix restricted to them.
    const size_t d = unstopped.size();
    std::vector<std::vector<double>> restricted = zero(d, d);
    for (size_t a = 0; a < d; ++a) {
        for (size_t b = 0; b < d; ++b) {
            double sum = 0.0;
            for (size_t i = 0; i < 6; ++i) {
                double row_sum = 0.0;
                for (size_t j = 0; j < 6; ++j) row_sum = row_sum + g.all[i][j] * unstopped[b][j];
                sum = sum + unstopped[a][i] * row_sum;
            }
            restricted[a][b] = sum;
        }
    }
    const Small inner = jacobi(restricted);
    for (size_t j = 0; j < d; ++j) {
        if (!(inner.values[j] > small)) continue;
        std::vector<double> f(6, 0.0);
        for (size_t a = 0; a < d; ++a)
            for (size_t i = 0; i < 6; ++i) f[i] = f[i] + inner.vectors[a][j] * unstopped[a][i];
        loose.push_back(std::move(f));
    }
    return loose;
}

// The motions over the nodes, and the nodes none of them moves.
void over_nodes(Rigid& result, const std::vector<int>& nodes,
                const std::vector<Fixed<double, 3>>& at,
                const std::vector<std::vector<double>>& loose) {
    std::vector<double> moved(nodes.size(), 0.0);
    for (const std::vector<double>& f : loose) {
        Motion motion;
        for (size_t p = 0; p < nodes.size(); ++p) {
            Fixed<double, 3> by{};
            for (int k = 1; k <= 3; ++k) {
                double r[6];
                row(k, at[p], r);
                double sum = 0.0;
                for (size_t i = 0; i < 6; ++i) sum = sum + r[i] * f[i];
                by(k) = sum;
                moved[p] = moved[p] + sum * sum;
            }
            motion.push_back(Shift{nodes[p], by});
        }
        result.motions.push_back(std::move(motion));
    }
    for (size_t p = 0; p < nodes.size(); ++p)
        if (!(moved[p] > 1e-12)) result.still.push_back(nodes[p]);
}

// Pure translations: the combinations without turn (w = 0); the axes: the span of the w.
void translations_and_axes(Rigid& result, const std::vector<std::vector<double>>& loose) {
    const size_t m = loose.size();
    std::vector<std::vector<double>> turns = zero(m, m);
    std::vector<std::vector<double>> axes = zero(3, 3);
    for (size_t a = 0; a < m; ++a) {
        for (size_t b = 0; b < m; ++b) {
            double sum = 0.0;
            for (size_t i = 3; i < 6; ++i) sum = sum + loose[a][i] * loose[b][i];
            turns[a][b] = sum;
        }
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j)
                axes[i][j] = axes[i][j] + loose[a][3 + i] * loose[a][3 + j];
    }
    const Small pure = jacobi(turns);
    std::vector<std::vector<double>> along;
    for (size_t j = 0; j < m; ++j) {
        if (!(std::fabs(pure.values[j]) <= 1e-10)) continue;
        std::vector<double> t(3, 0.0);
        for (size_t a = 0; a < m; ++a)
            for (size_t i = 0; i < 3; ++i) t[i] = t[i] + pure.vectors[a][j] * loose[a][i];
        along.push_back(std::move(t));
    }
    for (const std::vector<double>& t : orthonormal(along)) result.along.push_back(fixed3(t));
    const Small axis = jacobi(axes);
    for (size_t j = 0; j < 3; ++j) {
        if (!(axis.values[j] > 1e-10)) continue;
        result.about.push_back(
            Fixed<double, 3>{axis.vectors[0][j], axis.vectors[1][j], axis.vectors[2][j]});
    }
}

}  // namespace

// A motion is (t, w): u = t + w x r at a node r from the centre of the part, r measured in the
// part's size so that the six columns weigh alike. The Gram matrix of all rows has the motions
// that move no node (the turn about a line holding every node) as its null space; that of the
// fixed rows, the motions that the supports do not stop. The free motions are the second less
// the first. Sizes below 1e-10 of the largest are zero: rounding leaves about 1e-16.
Rigid rigid(const Model& model, const std::vector<int>& nodes) {
    Rigid result;
    if (nodes.empty()) return result;
    const std::vector<Fixed<double, 3>> at = centred(model, nodes);
    if (at.empty()) return result;
    const Gram g = gram(model, nodes, at);
    result.fixed = g.fixed;
    const std::vector<std::vector<double>> loose = free_motions(g);
    if (loose.empty()) return result;
    over_nodes(result, nodes, at, loose);
    translations_and_axes(result, loose);
    return result;
}

namespace {

// The free directions of a part, numbered from 0 in node then direction order.
struct Dofs {
    const std::vector<int>* nodes;
    std::vector<int> index;  // by position of the node in nodes times 3 plus direction - 1
    int size = 0;

    // The number of a node's direction, -1 when fixed or not in the part.
    int operator()(int node, int k) const {
        const auto at = std::lower_bound(nodes->begin(), nodes->end(), node);
        if (at == nodes->end() || *at != node) return -1;
        return index[static_cast<size_t>(at - nodes->begin()) * 3 + static_cast<size_t>(k - 1)];
    }
};

Dofs number(const Model& model, const std::vector<int>& nodes) {
    Dofs dofs;
    dofs.nodes = &nodes;
    dofs.index.assign(nodes.size() * 3, -1);
    for (size_t p = 0; p < nodes.size(); ++p) {
        for (int k = 1; k <= 3; ++k) {
            if (model.supported(nodes[p], k)) continue;
            dofs.index[p * 3 + static_cast<size_t>(k - 1)] = dofs.size;
            dofs.size = dofs.size + 1;
        }
    }
    return dofs;
}

}  // namespace

// The known motions are made stiff by adding s q q^T for an orthonormal basis q of them, s the
// largest diagonal entry: for a stiffness that resists nothing else the null space is then
// what it had beyond them.
Modes modes(const Model& model, const std::vector<int>& nodes, const std::vector<Chord>& chords,
            const std::vector<Motion>& known) {
    Modes result;
    const Dofs dofs = number(model, nodes);
    const int m = dofs.size;
    result.size = m;
    if (m == 0) {
        result.found = true;
        return result;
    }
    Symmetric k(m);
    for (const Chord& c : chords) {
        const Matrix b = block(c, c.load);
        const int ends[2] = {c.a, c.b};
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                if (y > x) continue;  // the block (a, b) serves (b, a)
                const double sign = x == y ? 1.0 : -1.0;
                for (int i = 1; i <= 3; ++i) {
                    const int row_dof = dofs(ends[x], i);
                    if (row_dof < 0) continue;
                    for (int j = 1; j <= 3; ++j) {
                        const int column_dof = dofs(ends[y], j);
                        if (column_dof < 0) continue;
                        if (x == y && column_dof > row_dof) continue;
                        const int high = std::max(row_dof, column_dof);
                        const int low = std::min(row_dof, column_dof);
                        k(high, low) = k(high, low) + sign * b(i)(j);
                    }
                }
            }
        }
    }
    double s = 0.0;
    for (int i = 0; i < m; ++i) s = std::max(s, k(i, i));
    if (!(s > 0.0)) s = 1.0;
    std::vector<std::vector<double>> vectors;
    for (const Motion& motion : known) {
        std::vector<double> v(static_cast<size_t>(m), 0.0);
        for (const Shift& shift : motion) {
            for (int d = 1; d <= 3; ++d) {
                const int dof = dofs(shift.node, d);
                if (dof >= 0) v[static_cast<size_t>(dof)] = shift.by(d);
            }
        }
        vectors.push_back(std::move(v));
    }
    for (const std::vector<double>& q : orthonormal(std::move(vectors))) {
        for (int i = 0; i < m; ++i) {
            const double sq = s * q[static_cast<size_t>(i)];
            if (sq == 0.0) continue;
            for (int j = 0; j <= i; ++j) k(i, j) = k(i, j) + sq * q[static_cast<size_t>(j)];
        }
    }
    const Eigen e = eigen(k, 1e-12);
    if (!e.found) return result;
    result.found = true;
    result.largest = e.largest;
    for (const std::vector<double>& x : e.null) {
        Motion motion;
        for (size_t p = 0; p < nodes.size(); ++p) {
            Fixed<double, 3> by{};
            for (int d = 1; d <= 3; ++d) {
                const int dof = dofs(nodes[p], d);
                if (dof >= 0) by(d) = x[static_cast<size_t>(dof)];
            }
            motion.push_back(Shift{nodes[p], by});
        }
        result.motions.push_back(std::move(motion));
    }
    return result;
}

namespace {

// y = sum over the chords of k n n^T (x_b - x_a) at b and its opposite at a, over the free
// directions of the model (numbered 1..variable_count, 0 unused).
void elastic(const Model& model, const std::vector<Chord>& chords, const std::vector<double>& x,
             std::vector<double>& y) {
    std::fill(y.begin(), y.end(), 0.0);
    for (const Chord& c : chords) {
        if (c.axial == 0.0) continue;
        double stretch = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const int va = model.dof_number(c.a, k);
            const int vb = model.dof_number(c.b, k);
            const double ua = va <= model.variable_count ? x[static_cast<size_t>(va)] : 0.0;
            const double ub = vb <= model.variable_count ? x[static_cast<size_t>(vb)] : 0.0;
            stretch = stretch + c.n(k) * (ub - ua);
        }
        const double force = c.axial * stretch;
        for (int k = 1; k <= 3; ++k) {
            const int va = model.dof_number(c.a, k);
            const int vb = model.dof_number(c.b, k);
            if (va <= model.variable_count)
                y[static_cast<size_t>(va)] = y[static_cast<size_t>(va)] - force * c.n(k);
            if (vb <= model.variable_count)
                y[static_cast<size_t>(vb)] = y[static_cast<size_t>(vb)] + force * c.n(k);
        }
    }
}

}  // namespace

// Minimises u^T K u / 2 + g^T u, g the forces of the starting loads on the free directions
// (each chord pulls its ends together by T): the nodes move until the loads balance, or as far
// as the elastic stiffness says. A direction of search along which the elements have no
// stiffness (1e-14 of the stiffest element's, in the squares of its length) ends the search:
// the starting loads are not in balance there (prescribed stresses that differ), and no
// elastic response settles them.
std::vector<double> settled(const Model& model, const std::vector<Chord>& chords, int limit) {
    const size_t n = static_cast<size_t>(model.variable_count) + 1;
    std::vector<double> r(n, 0.0);
    double stiffest = 0.0;
    for (const Chord& c : chords) {
        stiffest = std::max(stiffest, c.axial);
        for (int k = 1; k <= 3; ++k) {
            const int va = model.dof_number(c.a, k);
            const int vb = model.dof_number(c.b, k);
            if (va <= model.variable_count)
                r[static_cast<size_t>(va)] = r[static_cast<size_t>(va)] + c.load * c.n(k);
            if (vb <= model.variable_count)
                r[static_cast<size_t>(vb)] = r[static_cast<size_t>(vb)] - c.load * c.n(k);
        }
    }
    std::vector<double> u(n, 0.0);
    std::vector<double> p = r;
    std::vector<double> q(n, 0.0);
    double rr = dot(r, r);
    const double first = rr;
    for (int step = 0; step < limit && rr > 1e-24 * first; ++step) {
        elastic(model, chords, p, q);
        const double pq = dot(p, q);
        if (!(pq > 1e-14 * stiffest * dot(p, p))) break;
        const double alpha = rr / pq;
        for (size_t i = 0; i < n; ++i) {
            u[i] = u[i] + alpha * p[i];
            r[i] = r[i] - alpha * q[i];
        }
        const double next = dot(r, r);
        const double beta = next / rr;
        for (size_t i = 0; i < n; ++i) p[i] = r[i] + beta * p[i];
        rr = next;
    }
    std::vector<double> loads;
    loads.reserve(chords.size());
    for (const Chord& c : chords) {
        double stretch = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const int va = model.dof_number(c.a, k);
            const int vb = model.dof_number(c.b, k);
            const double ua = va <= model.variable_count ? u[static_cast<size_t>(va)] : 0.0;
            const double ub = vb <= model.variable_count ? u[static_cast<size_t>(vb)] : 0.0;
            stretch = stretch + c.n(k) * (ub - ua);
        }
        loads.push_back(c.axial == 0.0 ? c.load : c.load + c.axial * stretch);
    }
    return loads;
}

std::vector<std::vector<double>> between(const Model& model, const std::vector<Chord>& chords,
                                         const std::vector<double>& loads,
                                         const std::vector<Motion>& motions) {
    const size_t m = motions.size();
    std::vector<std::vector<double>> result = zero(m, m);
    // Each motion's displacement of a node, found by the node among the nodes they move.
    std::vector<int> nodes;
    for (const Motion& motion : motions)
        for (const Shift& shift : motion) nodes.push_back(shift.node);
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    std::vector<std::vector<Fixed<double, 3>>> at(m, std::vector<Fixed<double, 3>>(nodes.size()));
    for (size_t j = 0; j < m; ++j) {
        for (const Shift& shift : motions[j]) {
            const size_t p = static_cast<size_t>(
                std::lower_bound(nodes.begin(), nodes.end(), shift.node) - nodes.begin());
            for (int k = 1; k <= 3; ++k)
                at[j][p](k) = model.supported(shift.node, k) ? 0.0 : shift.by(k);
        }
    }
    const auto find = [&](int node) -> long long {
        const auto it = std::lower_bound(nodes.begin(), nodes.end(), node);
        return it != nodes.end() && *it == node ? it - nodes.begin() : -1;
    };
    for (size_t e = 0; e < chords.size(); ++e) {
        const Chord& c = chords[e];
        const long long pa = find(c.a);
        const long long pb = find(c.b);
        if (pa < 0 && pb < 0) continue;
        const Matrix b = block(c, loads[e]);
        std::vector<Fixed<double, 3>> stretch(m);
        for (size_t j = 0; j < m; ++j) {
            for (int k = 1; k <= 3; ++k) {
                const double ua = pa >= 0 ? at[j][static_cast<size_t>(pa)](k) : 0.0;
                const double ub = pb >= 0 ? at[j][static_cast<size_t>(pb)](k) : 0.0;
                stretch[j](k) = ub - ua;
            }
        }
        for (size_t x = 0; x < m; ++x) {
            for (size_t y = 0; y < m; ++y) {
                double sum = 0.0;
                for (int i = 1; i <= 3; ++i)
                    for (int k = 1; k <= 3; ++k)
                        sum = sum + stretch[x](i) * (b(i)(k) * stretch[y](k));
                result[x][y] = result[x][y] + sum;
            }
        }
    }
    return result;
}

}  // namespace check
