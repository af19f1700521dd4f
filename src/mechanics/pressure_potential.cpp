#include "mechanics/pressure_potential.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "mechanics/panels.hpp"
#include "nlp/index.hpp"

namespace mechanics {

using NLP::Fixed;
using NLP::to_size;
using Point = Fixed<double, 3>;

namespace {

// The coefficients of a panel's volume over the point y = 0, for its second derivatives,
//   V = sum over corners p < q < c of A(p, q, c) det(y_p, y_q, y_c),
// extended to every order of three corners with the sign of the order (A is antisymmetric).
// A triangle is the tetrahedron's: A(1, 2, 3) = 1/6. A bilinear quadrilateral's cone,
// (1/3) of the integral of y . (dy/dxi x dy/deta) over the reference square, is
//   sum over corners a, b, c of C(a, b, c) det(y_a, y_b, y_c),
//   C(a, b, c) = xi_b eta_c (2 + 2/3 xi_a xi_c) (2 + 2/3 eta_a eta_b) / 192,
// whose antisymmetric part over each three corners is A.
struct Coefficients {
    double a[4][4][4] = {};
};

int sign_of_order(int p, int q, int c) {
    // The parity of the order against the sorted one: one swap per pair out of order.
    int swaps = 0;
    if (p > q) ++swaps;
    if (p > c) ++swaps;
    if (q > c) ++swaps;
    return swaps % 2 == 0 ? 1 : -1;
}

Coefficients triangle_coefficients() {
    Coefficients k;
    for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q)
            for (int c = 0; c < 3; ++c)
                if (p != q && q != c && p != c) k.a[p][q][c] = sign_of_order(p, q, c) / 6.0;
    return k;
}

Coefficients quadrilateral_coefficients() {
    constexpr double xi[4] = {-1.0, 1.0, 1.0, -1.0};
    constexpr double eta[4] = {-1.0, -1.0, 1.0, 1.0};
    double C[4][4][4];
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c < 4; ++c)
                C[a][b][c] = xi[b] * eta[c] * (2.0 + 2.0 / 3.0 * xi[a] * xi[c]) *
                             (2.0 + 2.0 / 3.0 * eta[a] * eta[b]) / 192.0;
    Coefficients k;
    for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q)
            for (int c = 0; c < 4; ++c) {
                if (p == q || q == c || p == c) continue;
                // The six orders of p, q, c, each with its sign against (p, q, c).
                const double sum =
                    C[p][q][c] - C[q][p][c] - C[p][c][q] - C[c][q][p] + C[q][c][p] + C[c][p][q];
                k.a[p][q][c] = sum;
            }
    return k;
}

const Coefficients& coefficients(int corners) {
    static const Coefficients triangle = triangle_coefficients();
    static const Coefficients quadrilateral = quadrilateral_coefficients();
    return corners == 3 ? triangle : quadrilateral;
}

// The permutation symbol of directions i, j, k (1-based).
double epsilon(int i, int j, int k) {
    if (i == j || j == k || i == k) return 0.0;
    return sign_of_order(i, j, k);
}

bool held(const model::Model& model, int node) {
    for (int k = 1; k <= 3; ++k)
        if (!model.supported(node, k)) return false;
    return true;
}

}  // namespace

bool PressurePotential::exact(const model::Model& model, const std::vector<model::Panel>& panels,
                              const CombinedPressures& pressures) {
    const int follower = static_cast<int>(model::PressureKind::follower);
    // Per edge (lower node, higher node): the pressures of the panels along it, each signed by
    // the way the panel runs along it.
    std::map<std::pair<int, int>, double> along;
    int number = 0;
    for (const model::Panel& panel : panels) {
        ++number;
        const double pressure = pressures(number)(follower);
        if (panel.line == 0 || pressure == 0.0) continue;
        const int corners = panel.nodes(4) == 0 ? 3 : 4;
        for (int corner = 1; corner <= corners; ++corner) {
            const int a = panel.nodes(corner);
            const int b = panel.nodes(corner % corners + 1);
            double& sum = along[{std::min(a, b), std::max(a, b)}];
            sum = sum + (a < b ? pressure : -pressure);
        }
    }
    for (const auto& [edge, sum] : along)
        if (sum != 0.0 && !(held(model, edge.first) && held(model, edge.second))) return false;
    return true;
}

PressurePotential::PressurePotential(const model::Model& model,
                                     const std::vector<model::Panel>& panels,
                                     const CombinedPressures& pressures) {
    const int follower = static_cast<int>(model::PressureKind::follower);
    int number = 0;
    for (const model::Panel& panel : panels) {
        ++number;
        const double pressure = pressures(number)(follower);
        if (panel.line == 0 || pressure == 0.0) continue;
        Loaded loaded{panel, panel.nodes(4) == 0 ? 3 : 4, pressure, {}};
        for (int corner = 1; corner <= loaded.corners; ++corner) {
            const int node = panel.nodes(corner);
            Corner& at = loaded.at(corner);
            at.base = {{model.coord_x(node), model.coord_y(node), model.coord_z(node)}};
            for (int k = 1; k <= 3; ++k) {
                const int d = model.dof_number(node, k);
                at.dof(k) = d <= model.variable_count ? d - 1 : -1;
                if (at.dof(k) < 0) at.base(k) = at.base(k) + model.prescribed(node, k);
            }
        }
        loaded_.push_back(loaded);
        for (int corner = 1; corner <= loaded.corners; ++corner)
            for (int k = 1; k <= 3; ++k)
                if (loaded.at(corner).dof(k) >= 0) touched_.push_back(loaded.at(corner).dof(k));
    }
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    loads_.assign(touched_.empty() ? 0 : to_size(touched_.back()) + 1, 0.0);
    // Volumes over a point of the loaded covering as drawn, so that they are of its size, not
    // of its distance from the origin of the coordinates.
    if (!loaded_.empty()) {
        const int node = loaded_.front().panel.nodes(1);
        origin_ = {{model.coord_x(node), model.coord_y(node), model.coord_z(node)}};
    }
    for (const Loaded& loaded : loaded_) {
        const Fixed<Point, 4> y = positions(loaded, model.variables);
        start_ = start_ + loaded.pressure *
                              volume(loaded, y, mechanics::normal_shares(y, loaded.corners == 3));
    }
}

Fixed<Point, 4> PressurePotential::positions(const Loaded& loaded, const NLP::Vector& x) const {
    Fixed<Point, 4> y{};
    for (int corner = 1; corner <= loaded.corners; ++corner) {
        const Corner& at = loaded.at(corner);
        for (int k = 1; k <= 3; ++k)
            y(corner)(k) = at.dof(k) >= 0 ? at.base(k) + x(at.dof(k) + 1) : at.base(k);
    }
    return y;
}

double PressurePotential::volume(const Loaded& loaded, const Fixed<Point, 4>& y,
                                 const mechanics::PanelShares& shares) const {
    // V is of degree three in the corners, so by Euler's rule 3 V is the sum of each corner
    // dotted with V's derivative there; those differ from the shares by terms along the edges
    // (a x b for the edge from a to b), which no corner of the edge sees.
    double sum = 0.0;
    for (int corner = 1; corner <= loaded.corners; ++corner)
        for (int d = 1; d <= 3; ++d)
            sum = sum + (y(corner)(d) - origin_(d)) * shares.corners(corner)(d);
    return sum / 3.0;
}

double PressurePotential::add(double f, int n, const NLP::Vector& x, NLP::Vector& g) const {
    (void)n;
    double volumes = 0.0;
    for (const int d : touched_) loads_[to_size(d)] = 0.0;
    for (const Loaded& loaded : loaded_) {
        const Fixed<Point, 4> y = positions(loaded, x);
        const mechanics::PanelShares shares = mechanics::normal_shares(y, loaded.corners == 3);
        volumes = volumes + loaded.pressure * volume(loaded, y, shares);
        for (int corner = 1; corner <= loaded.corners; ++corner)
            for (int k = 1; k <= 3; ++k) {
                const int d = loaded.at(corner).dof(k);
                if (d < 0) continue;
                double& load = loads_[to_size(d)];
                load = load + loaded.pressure * shares.corners(corner)(k);
            }
    }
    for (const int d : touched_) {
        double& entry = g(d + 1);
        entry = entry - loads_[to_size(d)];
    }
    return f - (volumes - start_);
}

std::vector<std::pair<int, int>> PressurePotential::couplings() const {
    std::vector<std::pair<int, int>> pairs;
    couplings_of([&pairs](const Loaded&, int, int, int, int, int row, int column) {
        pairs.emplace_back(row, column);
    });
    return pairs;
}

double PressurePotential::second(const Loaded& loaded, const Fixed<Point, 4>& y, int p, int q,
                                 int i, int j) const {
    const Coefficients& k = coefficients(loaded.corners);
    double sum = 0.0;
    for (int c = 1; c <= loaded.corners; ++c) {
        if (c == p || c == q) continue;
        const double a = k.a[p - 1][q - 1][c - 1];
        for (int m = 1; m <= 3; ++m) sum = sum + a * epsilon(i, j, m) * (y(c)(m) - origin_(m));
    }
    return sum;
}

PressureStiffness::PressureStiffness(StiffnessMatrix& stiffness, const PressurePotential& potential)
    : stiffness_(stiffness), potential_(potential), net_(stiffness.pattern()) {
    const int n = net_.n;
    std::vector<std::vector<int>> columns(to_size(n));
    for (int j = 0; j < n; ++j)
        for (int e = net_.start[to_size(j)]; e < net_.start[to_size(j) + 1]; ++e)
            columns[to_size(j)].push_back(net_.row[to_size(e)]);
    for (const auto& [row, column] : potential.couplings()) columns[to_size(column)].push_back(row);
    pattern_.n = n;
    pattern_.start.assign(to_size(n) + 1, 0);
    for (int j = 0; j < n; ++j) {
        std::vector<int>& rows = columns[to_size(j)];
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        pattern_.row.insert(pattern_.row.end(), rows.begin(), rows.end());
        pattern_.start[to_size(j) + 1] = static_cast<int>(pattern_.row.size());
    }
    pattern_.value.assign(pattern_.row.size(), 0.0);
    into_.resize(net_.row.size());
    for (int j = 0; j < n; ++j)
        for (int e = net_.start[to_size(j)]; e < net_.start[to_size(j) + 1]; ++e) {
            const auto first = pattern_.row.begin() + pattern_.start[to_size(j)];
            const auto last = pattern_.row.begin() + pattern_.start[to_size(j) + 1];
            into_[to_size(e)] = static_cast<std::size_t>(
                std::lower_bound(first, last, net_.row[to_size(e)]) - pattern_.row.begin());
        }
}

int PressureStiffness::hessian(int n, const NLP::Vector& x, NLP::Sparse& h,
                               NLP::Curvature curvature) {
    int left_out = stiffness_.hessian(n, x, net_, curvature);
    std::fill(h.value.begin(), h.value.end(), 0.0);
    // The pressures' second derivatives summed among themselves before the net's stiffness
    // joins them, as their loads are.
    if (curvature == NLP::Curvature::exact)
        potential_.add_hessian(x, [&h](int row, int column) -> double& {
            const auto first = h.row.begin() + h.start[to_size(column)];
            const auto last = h.row.begin() + h.start[to_size(column) + 1];
            return h.value[static_cast<std::size_t>(std::lower_bound(first, last, row) -
                                                    h.row.begin())];
        });
    for (std::size_t e = 0; e < into_.size(); ++e) {
        double& entry = h.value[into_[e]];
        entry = entry + net_.value[e];
    }
    return left_out + potential_.panel_count();
}

}  // namespace mechanics
