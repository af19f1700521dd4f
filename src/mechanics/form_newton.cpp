#include "mechanics/form_newton.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/gmres.hpp"
#include "nlp/index.hpp"
#include "nlp/lu.hpp"
#include "nlp/rounding.hpp"
#include "nlp/sparse.hpp"

namespace mechanics {

using model::Element;
using model::Model;
using NLP::to_size;
using NLP::Vector;

namespace {

// The residues at a point this close to rounding end the steps: forces within 1e-14 of the
// largest force or load, relative mismatches within 1e-14.
constexpr double tight = 1e-14;
// Where no step lowers the residues any more, a point this close is a form all the same: the
// rounding of the arithmetic stops the steps, not the forces.
constexpr double loose = 1e-9;

// The unknowns: the free coordinates, by node and direction, and the prescribed elements.
struct Net {
    const Model& model;
    bool self_weight;
    std::vector<int> place;  // by (node - 1) * 3 + k - 1: its place among the unknowns, or -1
    int n = 0;
    std::vector<int> prescribed;  // the elements whose force is prescribed
    std::vector<double> target;   // their prescribed forces, by place in prescribed
    std::vector<int> of_element;  // by element: its place in prescribed, or -1
    std::vector<double> drawn;    // their lengths as drawn, by place in prescribed
    double scale = 0.0;           // the largest prescribed force or load
    bool weighs = false;          // self_weight, and some material weighs
    bool loaded = false;          // some load is read
    // The fraction of the loads and of the self-weight carried: 1, but for the search of the
    // fraction at which the forms cease.
    double factor = 1.0;
};

int slot(int node, int k) { return (node - 1) * 3 + (k - 1); }

// A trial point: the coordinates, the densities and their residues.
struct Point {
    Vector coordinate[3];
    Vector q;
    Vector length;
    std::vector<double> imbalance;  // by unknown: the out-of-balance force of its node
    std::vector<double> mismatch;   // by prescribed element: q L - F
    double norm = 0.0;
};

// The residues of the point, false where a prescribed element has no length or a number is
// not finite (no trial point to go to). With follow, the density of each prescribed element is
// first the one its force has at its length, F / L.
bool evaluate(const Net& net, Point& p, bool follow = false) {
    const Model& model = net.model;
    p.length = Vector(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        p.length(e) =
            chord(p.coordinate[0](b) - p.coordinate[0](a), p.coordinate[1](b) - p.coordinate[1](a),
                  p.coordinate[2](b) - p.coordinate[2](a));
        if (!std::isfinite(p.length(e))) return false;
    }
    for (const int e : net.prescribed)
        if (!(p.length(e) > 0.0)) return false;
    if (follow)
        for (std::size_t m = 0; m < net.prescribed.size(); ++m)
            p.q(net.prescribed[m]) = net.target[m] / p.length(net.prescribed[m]);
    p.imbalance.assign(to_size(net.n), 0.0);
    for (int k = 1; k <= 3; ++k) {
        const Vector load = form_loads(model, k, net.self_weight, p.length);
        for (int i = 1; i <= model.node_count; ++i) {
            const int r = net.place[to_size(slot(i, k))];
            if (r >= 0) p.imbalance[to_size(r)] = -(net.factor * load(i));
        }
    }
    for (int e = 1; e <= model.element_count; ++e) {
        if (p.q(e) == 0.0) continue;
        const int a = model.elements(e).end_nodes(1);
        const int b = model.elements(e).end_nodes(2);
        for (int k = 1; k <= 3; ++k) {
            const double pull = p.q(e) * (p.coordinate[k - 1](a) - p.coordinate[k - 1](b));
            const int ra = net.place[to_size(slot(a, k))];
            const int rb = net.place[to_size(slot(b, k))];
            if (ra >= 0) p.imbalance[to_size(ra)] += pull;
            if (rb >= 0) p.imbalance[to_size(rb)] -= pull;
        }
    }
    p.mismatch.assign(net.prescribed.size(), 0.0);
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const int e = net.prescribed[m];
        p.mismatch[m] = p.q(e) * p.length(e) - net.target[m];
    }
    double squares = 0.0;
    for (const double r : p.imbalance) squares = squares + r * r;
    for (const double g : p.mismatch) squares = squares + g * g;
    p.norm = std::sqrt(squares);
    return std::isfinite(p.norm);
}

// The shortest a prescribed element may become, relative to its length, in a fraction of a
// step with the densities following the lengths.
constexpr double least_shortening = 0.3;
// The residue of a step's linear equations solved by products, relative to its right-hand
// side: the steps converge as fast as Newton's where it shrinks with the residues (Eisenstat
// and Walker's forcing), from a hundredth far from the form to 1e-10 near it.
double linear_tolerance(const Net& net, const Point& p) {
    return std::max(1e-10, std::min(1e-2, p.norm / net.scale));
}

// The worst residues of a point: the largest out-of-balance force (its node and direction),
// the largest relative mismatch (its element).
struct Worst {
    double imbalance = 0.0;
    int node = 0;
    int direction = 0;
    double mismatch = 0.0;
    int element = 0;
};

Worst worst(const Net& net, const Point& p) {
    Worst w;
    for (int i = 1; i <= net.model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            const int r = net.place[to_size(slot(i, k))];
            if (r < 0 || !(std::fabs(p.imbalance[to_size(r)]) > std::fabs(w.imbalance))) continue;
            w.imbalance = p.imbalance[to_size(r)];
            w.node = i;
            w.direction = k;
        }
    }
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const double relative = std::fabs(p.mismatch[m]) / std::fabs(net.target[m]);
        if (w.element == 0 || relative > w.mismatch) {
            w.mismatch = relative;
            w.element = net.prescribed[m];
        }
    }
    return w;
}

bool within(const Net& net, const Worst& w, double tolerance) {
    return std::fabs(w.imbalance) <= tolerance * net.scale && w.mismatch <= tolerance;
}

// The smallest largest out-of-balance force that rounding lets the point reach. At each free
// dof two limits add up: its force is a sum of element forces and a load, formed to within the
// last bits of the sum of their sizes; and the coordinates of the ends of its elements move by
// their last bits at least, which changes each force by its density times those bits. On a
// large net of short elements the second grows with the coordinates and the densities (the
// 10^6 nodes of a 20 m net: edges of 50 kN in elements of 28 mm), where a test relative to the
// forces alone asks for more digits than the arithmetic has.
double rounding_level(const Net& net, const Point& p) {
    const Model& model = net.model;
    std::vector<double> sizes(to_size(net.n), 0.0);
    for (int k = 1; k <= 3; ++k) {
        const Vector load = form_loads(model, k, net.self_weight, p.length);
        for (int i = 1; i <= model.node_count; ++i) {
            const int r = net.place[to_size(slot(i, k))];
            if (r >= 0) sizes[to_size(r)] = DBL_EPSILON * std::fabs(net.factor * load(i));
        }
    }
    for (int e = 1; e <= model.element_count; ++e) {
        const double q = p.q(e);
        if (q == 0.0) continue;
        const int a = model.elements(e).end_nodes(1);
        const int b = model.elements(e).end_nodes(2);
        for (int k = 1; k <= 3; ++k) {
            const int ra = net.place[to_size(slot(a, k))];
            const int rb = net.place[to_size(slot(b, k))];
            const double xa = p.coordinate[k - 1](a);
            const double xb = p.coordinate[k - 1](b);
            const double bits = (ra >= 0 ? std::fabs(xa) : 0.0) + (rb >= 0 ? std::fabs(xb) : 0.0);
            const double size = std::fabs(q) * (std::fabs(xa - xb) + bits);
            if (ra >= 0) sizes[to_size(ra)] = sizes[to_size(ra)] + DBL_EPSILON * size;
            if (rb >= 0) sizes[to_size(rb)] = sizes[to_size(rb)] + DBL_EPSILON * size;
        }
    }
    double level = 0.0;
    for (const double size : sizes) level = std::max(level, size);
    return level;
}

// Whether each prescribed force is met to rounding: within the tight tolerance, or within a
// few times what its density times the last bits of the coordinates of its ends gives.
bool forces_at_rounding(const Net& net, const Point& p) {
    const Model& model = net.model;
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const int e = net.prescribed[m];
        const int a = model.elements(e).end_nodes(1);
        const int b = model.elements(e).end_nodes(2);
        double bits = 0.0;
        for (int k = 0; k < 3; ++k)
            bits = bits + (std::fabs(p.coordinate[k](a)) + std::fabs(p.coordinate[k](b)));
        const double level =
            DBL_EPSILON * (std::fabs(p.q(e) * p.length(e)) + std::fabs(p.q(e)) * bits);
        const double allowed =
            std::max(tight * std::fabs(net.target[m]), NLP::Rounding::reach * level);
        if (!(std::fabs(p.mismatch[m]) <= allowed)) return false;
    }
    return true;
}

// Whether the point is a form to rounding: every out-of-balance force within a few times the
// rounding level (NLP::Rounding::reach, as the minimisers take it), every force met to
// rounding; or both kinds within the tight tolerance of the forces.
bool at_rounding(const Net& net, const Point& p, const Worst& w) {
    if (within(net, w, tight)) return true;
    return std::fabs(w.imbalance) <= NLP::Rounding::reach * rounding_level(net, p) &&
           forces_at_rounding(net, p);
}

// The tangent of the equilibrium with the densities of the prescribed elements eliminated: the
// pattern of the blocks of every node and of every element with a force, and where each
// element's block goes. The directions are coupled only by the prescribed elements (q u u^T):
// their blocks and those of their end nodes are 3 x 3, every other block is q I, its three
// directions apart, so the factor of a net with prescribed edges is little more than three of
// the plain Laplacian (on a net of 10^6 nodes 3.1 GB, where full blocks took 4.8 GB).
struct Tangent {
    NLP::Sparse matrix;
    std::vector<int> diagonal;  // by unknown: the position of its diagonal term
    std::unique_ptr<NLP::Cholesky> cholesky;
    std::unique_ptr<NLP::LU> lu;
    // Whether a factor is held, and whether it is of a tangent shifted along its diagonal.
    bool factored = false;
    bool shifted = false;
};

void pattern(const Net& net, const Vector& q, Tangent& t) {
    const Model& model = net.model;
    std::vector<std::vector<int>> rows(to_size(net.n));
    std::vector<char> ends(to_size(model.node_count) + 1, 0);
    for (const int e : net.prescribed) {
        ends[to_size(model.elements(e).end_nodes(1))] = 1;
        ends[to_size(model.elements(e).end_nodes(2))] = 1;
    }
    const auto couple = [&](int a, int b, bool across) {
        for (int k = 1; k <= 3; ++k) {
            for (int m = 1; m <= 3; ++m) {
                if (k != m && !across) continue;
                const int r = net.place[to_size(slot(a, k))];
                const int c = net.place[to_size(slot(b, m))];
                if (r < 0 || c < 0) continue;
                rows[to_size(std::min(r, c))].push_back(std::max(r, c));
            }
        }
    };
    for (int i = 1; i <= model.node_count; ++i) couple(i, i, ends[to_size(i)] != 0);
    for (int e = 1; e <= model.element_count; ++e)
        if (q(e) != 0.0)
            couple(model.elements(e).end_nodes(1), model.elements(e).end_nodes(2),
                   net.of_element[to_size(e)] >= 0);
    lower_triangle(rows, t.matrix);
    t.diagonal.resize(to_size(net.n));
    for (int j = 0; j < net.n; ++j) t.diagonal[to_size(j)] = t.matrix.start[to_size(j)];
    // A bar in compression makes the tangent indefinite; the densities keep their signs.
    bool compressed = false;
    for (int e = 1; e <= model.element_count; ++e) compressed = compressed || q(e) < 0.0;
    if (compressed)
        t.lu = std::make_unique<NLP::LU>(t.matrix);
    else
        // Minimum degree: the three directions of each node no longer share a pattern, and
        // nested dissection orders their graph of 3 x 10^6 columns in 26 s where minimum
        // degree takes 1.6 s for a factor that is faster to make (5.5 s against 7.5 s).
        t.cholesky = std::make_unique<NLP::Cholesky>(t.matrix, NLP::Ordering::minimum_degree);
}

// The tangent at the point: each element's 3 x 3 block M, q I, less q u u^T for a prescribed
// one, added as [M -M; -M M] over its two ends.
void fill(const Net& net, const Point& p, Tangent& t) {
    const Model& model = net.model;
    std::fill(t.matrix.value.begin(), t.matrix.value.end(), 0.0);
    for (int e = 1; e <= model.element_count; ++e) {
        const double q = p.q(e);
        if (q == 0.0) continue;
        const int ends[2] = {model.elements(e).end_nodes(1), model.elements(e).end_nodes(2)};
        double u[3] = {0.0, 0.0, 0.0};
        const bool prescribed = net.of_element[to_size(e)] >= 0;
        if (prescribed)
            for (int k = 0; k < 3; ++k)
                u[k] = (p.coordinate[k](ends[0]) - p.coordinate[k](ends[1])) / p.length(e);
        double block[3][3];
        for (int k = 0; k < 3; ++k)
            for (int m = 0; m < 3; ++m)
                block[k][m] = (k == m ? q : 0.0) - (prescribed ? q * (u[k] * u[m]) : 0.0);
        for (int s = 0; s < 2; ++s) {
            for (int o = 0; o < 2; ++o) {
                const double sign = s == o ? 1.0 : -1.0;
                for (int k = 0; k < 3; ++k) {
                    for (int m = 0; m < 3; ++m) {
                        const int r = net.place[to_size(slot(ends[s], k + 1))];
                        const int c = net.place[to_size(slot(ends[o], m + 1))];
                        if (r < 0 || c < 0 || r < c) continue;
                        if (block[k][m] == 0.0) continue;
                        t.matrix.value[to_size(entry(t.matrix, r, c))] += sign * block[k][m];
                    }
                }
            }
        }
    }
}

// Factors the tangent, shifted along its diagonal where it is singular (a mechanism of the
// trial point, or one of the forces): the step is then a damped one, which the line search
// judges. False where no shift up to a hundredth of the largest diagonal term helps.
bool factor(Tangent& t) {
    double largest = 0.0;
    for (const int d : t.diagonal)
        largest = std::max(largest, std::fabs(t.matrix.value[to_size(d)]));
    const std::vector<double> values = t.matrix.value;
    t.factored = false;
    for (double shift = 0.0; shift <= 1e-2 * largest;
         shift = shift == 0.0 ? 1e-12 * largest : shift * 100.0) {
        t.shifted = shift > 0.0;
        if (t.cholesky) {
            t.factored = t.cholesky->factor(t.matrix, shift);
        } else {
            t.matrix.value = values;
            for (const int d : t.diagonal) t.matrix.value[to_size(d)] += shift;
            t.factored = t.lu->factor(t.matrix);
            // The products of the step's solution are by the tangent itself.
            t.matrix.value = values;
        }
        if (t.factored || !(largest > 0.0)) break;
    }
    return t.factored;
}

// y = T v, T the tangent as filled (its lower triangle standing for the whole).
void multiply(const NLP::Sparse& a, const std::vector<double>& v, std::vector<double>& y) {
    std::fill(y.begin(), y.end(), 0.0);
    for (int c = 0; c < a.n; ++c) {
        for (int j = a.start[to_size(c)]; j < a.start[to_size(c + 1)]; ++j) {
            const int r = a.row[to_size(j)];
            y[to_size(r)] = y[to_size(r)] + a.value[to_size(j)] * v[to_size(c)];
            if (r != c) y[to_size(c)] = y[to_size(c)] + a.value[to_size(j)] * v[to_size(r)];
        }
    }
}

// The lengthening of element e, to first order, when the free coordinates move by v (by
// unknown): u^T (v_a - v_b), u its unit vector from b to a at the point.
double stretch(const Net& net, const Point& p, int e, const std::vector<double>& v) {
    const int a = net.model.elements(e).end_nodes(1);
    const int b = net.model.elements(e).end_nodes(2);
    double sum = 0.0;
    for (int k = 1; k <= 3; ++k) {
        const double u = (p.coordinate[k - 1](a) - p.coordinate[k - 1](b)) / p.length(e);
        const int ra = net.place[to_size(slot(a, k))];
        const int rb = net.place[to_size(slot(b, k))];
        const double moved = (ra >= 0 ? v[to_size(ra)] : 0.0) - (rb >= 0 ? v[to_size(rb)] : 0.0);
        sum = sum + u * moved;
    }
    return sum;
}

// y += W v, W the change of the out-of-balance forces with the coordinates through the
// self-weight: an element's weight, half its length times its weight per length on each end,
// grows along Z at both ends by half its weight per length times the change of its length,
// u^T (v_a - v_b). Not symmetric (Z rows, all columns), so not in the factored tangent.
void add_weight_change(const Net& net, const Point& p, const std::vector<double>& v,
                       std::vector<double>& y) {
    const Model& model = net.model;
    for (int e = 1; e <= model.element_count; ++e) {
        const double half =
            net.factor * weight_share(1.0, model.materials(model.elements(e).material).weight);
        if (half == 0.0 || !(p.length(e) > 0.0)) continue;
        const double longer = half * stretch(net, p, e, v);
        const int za = net.place[to_size(slot(model.elements(e).end_nodes(1), 3))];
        const int zb = net.place[to_size(slot(model.elements(e).end_nodes(2), 3))];
        if (za >= 0) y[to_size(za)] = y[to_size(za)] + longer;
        if (zb >= 0) y[to_size(zb)] = y[to_size(zb)] + longer;
    }
}

// The Newton step of the point: the coordinates from the tangent, with the mismatch of each
// prescribed element moved to the right-hand side, then each density from its own equation,
// L dq = -(q L - F) - q u^T (dx_a - dx_b). With iterate, the coordinates solve the whole
// derivative, the tangent and the weight's change with the lengths, by GMRES with the factor
// held (of this tangent or of an earlier round's) as its preconditioner, in at most `most`
// products, to the linear tolerance: residue gives the relative residue reached, products the
// products made. Else the factor alone gives them (products 0, residue 0).
void step(const Net& net, const Point& p, Tangent& t, bool iterate, int most,
          std::vector<double>& dx, std::vector<double>& dq, double& residue, int& products) {
    residue = 0.0;
    const Model& model = net.model;
    Vector b(net.n);
    for (int r = 0; r < net.n; ++r) b(r + 1) = -p.imbalance[to_size(r)];
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const int e = net.prescribed[m];
        const int a = model.elements(e).end_nodes(1);
        const int c = model.elements(e).end_nodes(2);
        for (int k = 1; k <= 3; ++k) {
            const double u = (p.coordinate[k - 1](a) - p.coordinate[k - 1](c)) / p.length(e);
            const int ra = net.place[to_size(slot(a, k))];
            const int rc = net.place[to_size(slot(c, k))];
            if (ra >= 0) b(ra + 1) = b(ra + 1) + u * p.mismatch[m];
            if (rc >= 0) b(rc + 1) = b(rc + 1) - u * p.mismatch[m];
        }
    }
    Vector x(net.n);
    const auto precondition = [&](const std::vector<double>& v, std::vector<double>& y) {
        for (int r = 0; r < net.n; ++r) b(r + 1) = v[to_size(r)];
        if (t.lu)
            t.lu->solve(b, x);
        else
            t.cholesky->solve(b, x);
        for (int r = 0; r < net.n; ++r) y[to_size(r)] = x(r + 1);
    };
    std::vector<double> right(to_size(net.n));
    for (int r = 0; r < net.n; ++r) right[to_size(r)] = b(r + 1);
    dx.assign(to_size(net.n), 0.0);
    if (!iterate) {
        precondition(right, dx);
        products = 0;
    } else {
        NLP::Gmres g;
        g.multiply = [&](const std::vector<double>& v, std::vector<double>& y) {
            multiply(t.matrix, v, y);
            if (net.weighs) add_weight_change(net, p, v, y);
        };
        g.precondition = precondition;
        g.most = most;
        g.tolerance = linear_tolerance(net, p);
        residue = NLP::gmres(g, right, dx, products);
    }
    dq.assign(net.prescribed.size(), 0.0);
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const int e = net.prescribed[m];
        dq[m] = -(p.mismatch[m] + p.q(e) * stretch(net, p, e, dx)) / p.length(e);
    }
}

// The point a fraction alpha of the step along, or false where it has none. With follow, the
// densities of the prescribed elements are those of their forces at the lengths reached.
bool advance(const Net& net, const Point& from, const std::vector<double>& dx,
             const std::vector<double>& dq, double alpha, bool follow, Point& to) {
    const Model& model = net.model;
    for (int k = 1; k <= 3; ++k) {
        to.coordinate[k - 1] = copy(from.coordinate[k - 1]);
        for (int i = 1; i <= model.node_count; ++i) {
            const int r = net.place[to_size(slot(i, k))];
            if (r >= 0)
                to.coordinate[k - 1](i) = from.coordinate[k - 1](i) + alpha * dx[to_size(r)];
        }
    }
    to.q = copy(from.q);
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const int e = net.prescribed[m];
        to.q(e) = from.q(e) + alpha * dq[m];
        // A density of the other sign is a force of the other sign: never a form of these.
        if (!follow && !(to.q(e) * from.q(e) > 0.0)) return false;
    }
    if (!evaluate(net, to, follow)) return false;
    // With the densities following the lengths, an element that a fraction shortens gets a
    // larger density, which pulls its ends together harder at the next step: on a net of 10^6
    // nodes the first full step shrank elements to a thousandth of their length, and each
    // step after was a millionth of the one before. Such a fraction is not taken.
    if (follow)
        for (const int e : net.prescribed)
            if (!(to.length(e) >= least_shortening * from.length(e))) return false;
    return true;
}

// A prescribed element this much shorter than drawn, at a point of the steps, has its ends
// drawn together: no form of these forces holds them apart. The shortest in a found form near
// that limit (the roof of 30 a side at 0.998 of the weight its edges carry) is a few
// thousandths of its length; past it the steps close the ends round after round, a ten-billionth of
// the length by round 28 on a net of 10^6 nodes, the out-of-balance forces stuck where they were.
constexpr double meeting = 1e-6;
// The halvings of the search for the fraction of the loads at which the forms cease (to 1/32),
// and the most rounds of each try: a form near that fraction took 12, a try past it ended by
// its ends meeting in 20 on the roof of 30 a side.
constexpr int bisections = 5;
constexpr int rounds_a_try = 40;
// Steps that lower the norm of the residues by less than stall_gain of it in stall_rounds
// rounds have stalled.
constexpr std::size_t stall_rounds = 20;
constexpr double stall_gain = 1e-3;

// The prescribed element shortest relative to its drawn length at the point, and that ratio.
int shortest(const Net& net, const Point& p, double& ratio) {
    int at = 0;
    ratio = 0.0;
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const double r = p.length(net.prescribed[m]) / net.drawn[m];
        if (at == 0 || r < ratio) {
            ratio = r;
            at = net.prescribed[m];
        }
    }
    return at;
}

FormFailure failure_at(const Net& net, const Point& p, FormFault kind, int rounds) {
    const Worst w = worst(net, p);
    FormFailure failure;
    failure.kind = kind;
    failure.rounds = rounds;
    failure.node = w.node;
    failure.direction = w.direction;
    failure.imbalance = w.imbalance;
    failure.element = w.element;
    failure.mismatch = w.mismatch;
    if (w.element > 0) {
        const std::size_t m = to_size(net.of_element[to_size(w.element)]);
        failure.force = p.q(w.element) * p.length(w.element);
        failure.prescribed = net.target[m];
    }
    return failure;
}

// The steps draw the ends of element e together at the point.
FormFailure meet(const Net& net, const Point& p, int e, int rounds) {
    FormFailure failure = failure_at(net, p, FormFault::ends_meet, rounds);
    failure.element = e;
    failure.length = p.length(e);
    failure.drawn = net.drawn[to_size(net.of_element[to_size(e)])];
    failure.force = p.q(e) * p.length(e);
    failure.loaded = net.loaded;
    failure.weighed = net.weighs;
    return failure;
}

// Newton's method from the point, to a form there or a failure, within the rounds (of
// form.rounds, which counts them, as form.factorisations counts the tangent's factors).
FormFailure steps(const Net& net, int rounds, Tangent& tangent, Point& point, Form& form) {
    std::vector<double> dx;
    std::vector<double> dq;
    Point trial;
    bool reuse = false;  // a step taken from the point of the factor held
    // The norm of the residues and the shortest prescribed element (relative to its drawn
    // length) after each step, to tell a stall.
    std::vector<double> norms;
    std::vector<double> ratios;
    for (;;) {
        const Worst w = worst(net, point);
        if (at_rounding(net, point, w)) break;
        if (form.rounds >= rounds)
            return failure_at(net, point, FormFault::forces_unmatched, form.rounds);
        fill(net, point, tangent);
        bool moved = false;
        // The factor of the last round's tangent, a step away, still solves this one's step in
        // a few products (near the form always, far from it often: the masted roof of 300 a
        // side took 5 factorisations in 14 steps, 10 in 13 where only full steps shared them);
        // else the tangent is factored again.
        bool solved = false;
        double residue = 0.0;
        int products = 0;
        if (reuse && tangent.factored && !tangent.shifted) {
            step(net, point, tangent, true, 8, dx, dq, residue, products);
            solved = residue <= linear_tolerance(net, point);
        }
        if (!solved && factor(tangent)) {
            form.factorisations = form.factorisations + 1;
            step(net, point, tangent, net.weighs && !tangent.shifted, 24, dx, dq, residue,
                 products);
            solved = true;
        }
        reuse = false;
        if (solved) {
            // Backtracking on the norm of the residues, with a sufficient decrease. Within the
            // loose tolerance a full step that does not lower them is rounding's: the steps end.
            const double least = within(net, w, loose) ? 1.0 : 1e-12;
            // Where bars push, the densities following the lengths led a masted roof of
            // 300 x 300 nodes into a stall that the steps as linearised pass: there they are
            // tried as linearised only.
            const bool follow = !tangent.lu;
            for (double alpha = 1.0; alpha >= least; alpha = alpha * 0.5) {
                const double enough = (1.0 - 1e-4 * alpha) * point.norm;
                if ((advance(net, point, dx, dq, alpha, false, trial) && trial.norm <= enough) ||
                    (follow && advance(net, point, dx, dq, alpha, true, trial) &&
                     trial.norm <= enough)) {
                    moved = true;
                    reuse = true;
                    break;
                }
            }
        }
        form.rounds = form.rounds + 1;
        if (!moved) {
            if (within(net, w, loose)) break;
            return failure_at(net, point, FormFault::forces_unbalanced, form.rounds);
        }
        std::swap(point, trial);
        double ratio = 0.0;
        const int e = shortest(net, point, ratio);
        if (e > 0 && ratio < meeting) return meet(net, point, e, form.rounds);
        norms.push_back(point.norm);
        ratios.push_back(ratio);
        // Steps that lower the residues by next to nothing round after round while they
        // shorten a prescribed element stall short of a form, its ends closing (an edge cable
        // under a weight closed by a hair a round for 1000 rounds, the residues at 0.9 of the
        // largest force): the steps end. A stall that shortens nothing goes on: a slow path
        // may still reach a form.
        if (norms.size() > stall_rounds) {
            const std::size_t before = norms.size() - 1 - stall_rounds;
            if (point.norm > (1.0 - stall_gain) * norms[before] && e > 0 &&
                ratio < least_shortening && ratio < ratios[before])
                return meet(net, point, e, form.rounds);
        }
    }
    return {};
}

// A copy of the point.
void same(const Point& from, Point& to) {
    for (int k = 0; k < 3; ++k) to.coordinate[k] = copy(from.coordinate[k]);
    to.q = copy(from.q);
    to.length = copy(from.length);
    to.imbalance = from.imbalance;
    to.mismatch = from.mismatch;
    to.norm = from.norm;
}

// The fraction of the loads and self-weight at which the forms with the ends of the failure's
// element apart cease, bracketed by halving from 0 and 1: each fraction tried by the steps from
// the form of the largest fraction found (from the start at first). Into failure.carried and
// failure.ceased (0 and the first fraction tried where none is found), and failure.undecided
// where a try neither reached a form nor had the ends meet.
void cease(const Net& net, const Point& start, Tangent& tangent, FormFailure& failure) {
    Net scaled = net;
    Point base;
    same(start, base);
    double carried = 0.0;
    double ceased = 1.0;
    for (int tries = 0; tries < bisections; ++tries) {
        scaled.factor = 0.5 * (carried + ceased);
        Point point;
        same(base, point);
        Form scratch;
        const FormFailure tried = evaluate(scaled, point)
                                      ? steps(scaled, rounds_a_try, tangent, point, scratch)
                                      : FormFailure{FormFault::forces_run_away};
        if (!tried) {
            carried = scaled.factor;
            same(point, base);
            continue;
        }
        ceased = scaled.factor;
        // Without a form found the steps have no start near the forms: from the first form
        // under the whole weight, those of the net of 10^6 nodes drew its edge together at a
        // half and a quarter of its weight, where the roofs of 30 to 400 a side put the limit
        // at 0.55 of it. The search ends without a fraction.
        if (!(carried > 0.0)) break;
        // The ends meeting, or no step lowering the residues, tell that no form is there; a
        // try that ends otherwise (its rounds spent) leaves the fraction open, and the search
        // ends with it.
        if (tried.kind != FormFault::ends_meet && tried.kind != FormFault::forces_unbalanced) {
            failure.undecided = true;
            break;
        }
    }
    failure.carried = carried;
    failure.ceased = ceased;
}

}  // namespace

Vector copy(const Vector& v) {
    Vector out(v.length());
    for (int i = 1; i <= v.length(); ++i) out(i) = v(i);
    return out;
}

void lower_triangle(std::vector<std::vector<int>>& rows, NLP::Sparse& matrix) {
    matrix.n = static_cast<int>(rows.size());
    matrix.start.push_back(0);
    for (std::vector<int>& column : rows) {
        std::sort(column.begin(), column.end());
        column.erase(std::unique(column.begin(), column.end()), column.end());
        matrix.row.insert(matrix.row.end(), column.begin(), column.end());
        matrix.start.push_back(static_cast<int>(matrix.row.size()));
    }
    matrix.value.assign(matrix.row.size(), 0.0);
}

int entry(const NLP::Sparse& matrix, int r, int c) {
    const auto first = matrix.row.begin() + matrix.start[to_size(c)];
    const auto last = matrix.row.begin() + matrix.start[to_size(c + 1)];
    return static_cast<int>(std::lower_bound(first, last, r) - matrix.row.begin());
}

FormFailure match_forces(const Model& model, const FormOptions& options, Vector& q, Form& form) {
    Net net{model, options.self_weight, {}, 0, {}, {}, {}, {}, 0.0, false, false, 1.0};
    for (int m = 1; m <= model.materials.length(); ++m)
        net.weighs = net.weighs || (options.self_weight && model.materials(m).weight != 0.0);
    net.place.assign(to_size(std::max(model.node_count, 0)) * 3, -1);
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (!model.supported(i, k)) net.place[to_size(slot(i, k))] = net.n++;
    net.of_element.assign(to_size(std::max(model.element_count, 0)) + 1, -1);
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        if (element.state != 2 || q(e) == 0.0) continue;
        net.of_element[to_size(e)] = static_cast<int>(net.prescribed.size());
        net.prescribed.push_back(e);
        net.target.push_back(element.cut * model.materials(element.material).area);
        net.drawn.push_back(drawn_length(model, element));
        net.scale = std::max(net.scale, std::fabs(net.target.back()));
    }
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            net.scale = std::max(net.scale, std::fabs(model.load(i, k)));
            net.loaded = net.loaded || model.load(i, k) != 0.0;
        }

    Point point;
    point.coordinate[0] = copy(form.x);
    point.coordinate[1] = copy(form.y);
    point.coordinate[2] = copy(form.z);
    point.q = copy(q);
    if (!evaluate(net, point)) {
        FormFailure failure;
        failure.rounds = form.rounds;
        for (int e = model.element_count; e >= 1; --e) {
            if (!std::isfinite(point.length(e))) {
                failure.kind = FormFault::forces_run_away;
                failure.element = e;
                failure.length = point.length(e);
            } else if (failure.kind == FormFault::none && net.of_element[to_size(e)] >= 0 &&
                       !(point.length(e) > 0.0)) {
                failure.kind = FormFault::shrinks;
                failure.element = e;
            }
        }
        if (failure.kind == FormFault::none) failure.kind = FormFault::forces_run_away;
        return failure;
    }
    Tangent tangent;
    pattern(net, q, tangent);
    Point start;
    same(point, start);
    FormFailure failure = steps(net, options.rounds, tangent, point, form);
    if (failure.kind == FormFault::ends_meet) cease(net, start, tangent, failure);
    if (failure) return failure;
    form.x = std::move(point.coordinate[0]);
    form.y = std::move(point.coordinate[1]);
    form.z = std::move(point.coordinate[2]);
    q = std::move(point.q);
    return {};
}

}  // namespace mechanics
