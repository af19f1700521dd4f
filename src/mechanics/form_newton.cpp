#include "mechanics/form_newton.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "mechanics/law.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/index.hpp"
#include "nlp/lu.hpp"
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
    double scale = 0.0;           // the largest prescribed force or load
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
            if (r >= 0) p.imbalance[to_size(r)] = -load(i);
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

// The tangent of the equilibrium with the densities of the prescribed elements eliminated: the
// pattern of the 3 x 3 blocks of every node and of every element with a force, and where each
// element's block goes.
struct Tangent {
    NLP::Sparse matrix;
    std::vector<int> diagonal;  // by unknown: the position of its diagonal term
    std::unique_ptr<NLP::Cholesky> cholesky;
    std::unique_ptr<NLP::LU> lu;
};

void pattern(const Net& net, const Vector& q, Tangent& t) {
    const Model& model = net.model;
    std::vector<std::vector<int>> rows(to_size(net.n));
    const auto couple = [&](int a, int b) {
        for (int k = 1; k <= 3; ++k) {
            for (int m = 1; m <= 3; ++m) {
                const int r = net.place[to_size(slot(a, k))];
                const int c = net.place[to_size(slot(b, m))];
                if (r < 0 || c < 0) continue;
                rows[to_size(std::min(r, c))].push_back(std::max(r, c));
            }
        }
    };
    for (int i = 1; i <= model.node_count; ++i) couple(i, i);
    for (int e = 1; e <= model.element_count; ++e)
        if (q(e) != 0.0) couple(model.elements(e).end_nodes(1), model.elements(e).end_nodes(2));
    lower_triangle(rows, t.matrix);
    t.diagonal.resize(to_size(net.n));
    for (int j = 0; j < net.n; ++j) t.diagonal[to_size(j)] = t.matrix.start[to_size(j)];
    // A bar in compression makes the tangent indefinite; the densities keep their signs.
    bool compressed = false;
    for (int e = 1; e <= model.element_count; ++e) compressed = compressed || q(e) < 0.0;
    if (compressed)
        t.lu = std::make_unique<NLP::LU>(t.matrix);
    else
        t.cholesky = std::make_unique<NLP::Cholesky>(t.matrix);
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
    for (double shift = 0.0; shift <= 1e-2 * largest;
         shift = shift == 0.0 ? 1e-12 * largest : shift * 100.0) {
        if (t.cholesky) {
            if (t.cholesky->factor(t.matrix, shift)) return true;
        } else {
            t.matrix.value = values;
            for (const int d : t.diagonal) t.matrix.value[to_size(d)] += shift;
            if (t.lu->factor(t.matrix)) return true;
        }
        if (!(largest > 0.0)) break;
    }
    return false;
}

// The Newton step of the point: the coordinates from the tangent, with the mismatch of each
// prescribed element moved to the right-hand side, then each density from its own equation,
// L dq = -(q L - F) - q u^T (dx_a - dx_b).
void step(const Net& net, const Point& p, Tangent& t, std::vector<double>& dx,
          std::vector<double>& dq) {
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
    if (t.lu)
        t.lu->solve(b, x);
    else
        t.cholesky->solve(b, x);
    dx.assign(to_size(net.n), 0.0);
    for (int r = 0; r < net.n; ++r) dx[to_size(r)] = x(r + 1);
    dq.assign(net.prescribed.size(), 0.0);
    for (std::size_t m = 0; m < net.prescribed.size(); ++m) {
        const int e = net.prescribed[m];
        const int a = model.elements(e).end_nodes(1);
        const int c = model.elements(e).end_nodes(2);
        double stretch = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const double u = (p.coordinate[k - 1](a) - p.coordinate[k - 1](c)) / p.length(e);
            const int ra = net.place[to_size(slot(a, k))];
            const int rc = net.place[to_size(slot(c, k))];
            const double moved =
                (ra >= 0 ? dx[to_size(ra)] : 0.0) - (rc >= 0 ? dx[to_size(rc)] : 0.0);
            stretch = stretch + u * moved;
        }
        dq[m] = -(p.mismatch[m] + p.q(e) * stretch) / p.length(e);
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
    return evaluate(net, to, follow);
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
    Net net{model, options.self_weight, {}, 0, {}, {}, {}, 0.0};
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
        net.scale = std::max(net.scale, std::fabs(net.target.back()));
    }
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) net.scale = std::max(net.scale, std::fabs(model.load(i, k)));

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
    std::vector<double> dx;
    std::vector<double> dq;
    Point trial;
    for (;;) {
        const Worst w = worst(net, point);
        if (within(net, w, tight)) break;
        if (form.rounds >= options.rounds)
            return failure_at(net, point, FormFault::forces_unmatched, form.rounds);
        fill(net, point, tangent);
        bool moved = false;
        if (factor(tangent)) {
            step(net, point, tangent, dx, dq);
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
    }
    form.x = std::move(point.coordinate[0]);
    form.y = std::move(point.coordinate[1]);
    form.z = std::move(point.coordinate[2]);
    q = std::move(point.q);
    return {};
}

}  // namespace mechanics
