/*
 * Computes the lowest vibration modes of a net about its equilibrium: it assembles the tangent
 * stiffness, lumps weight at the nodes as mass, passes both to the eigensolver and sorts the
 * resulting eigenpairs into vibrating, rigid and unstable modes. The hanging loads have to be
 * taken before start changes the model's loads; they travel in Masses to the lumping, which needs
 * the lengths known after start. The node and direction kept for each free dof lead the
 * eigenvectors back to node-by-node shapes.
 */
#include "mechanics/vibration.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "mechanics/law.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "nlp/index.hpp"
#include "nlp/modes.hpp"

namespace mechanics {

using NLP::to_size;

namespace {

// An eigenvalue this small against the largest stiffness over mass on the diagonal is a zero
// that rounding moved: the Lanczos values of a singular matrix come out some 1e-16 of it.
constexpr double zero_eigenvalue = 1e-12;

// The shift sits below the lowest values, so that the rigid modes at 0 are among the nearest
// and the factorisation of K - shift M is positive definite where K is semi-definite.
constexpr double relative_shift = 1e-10;

}  // namespace

std::vector<double> lumped_masses(const model::Model& model, const Masses& masses) {
    const int nodes = std::max(model.node_count, 0);
    std::vector<double> weight(to_size(nodes) + 1, 0.0);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const double w =
            weight_share(element.initial_length, model.materials(element.material).weight);
        // Both ends get the same share, so an element whose ends are one node leaves both shares
        // there.
        weight[to_size(element.end_nodes(1))] += w;
        weight[to_size(element.end_nodes(2))] += w;
    }
    std::vector<double> mass(to_size(nodes) + 1, 0.0);
    for (int i = 1; i <= nodes; ++i) {
        double hanging = weight[to_size(i)];
        // The size test lets hanging be empty or short: nodes past its end get no extra mass.
        if (masses.from_loads && to_size(i) < masses.hanging.size())
            hanging += masses.hanging[to_size(i)];
        mass[to_size(i)] = hanging / masses.gravity;
    }
    return mass;
}

std::vector<double> hanging_loads(const model::Model& model) {
    const int nodes = std::max(model.node_count, 0);
    std::vector<double> hanging(to_size(nodes) + 1, 0.0);
    // A Z load of -5 hangs 5, one of +3 hangs 0. Taken after start, these loads would include the
    // self-weight, which lumped_masses would then count twice.
    for (int i = 1; i <= nodes; ++i) hanging[to_size(i)] = std::max(0.0, -model.load(i, 3));
    return hanging;
}

Modes vibration(const model::Model& model, int count, const Masses& masses) {
    const int n = model.variable_count;
    const int nodes = std::max(model.node_count, 0);
    StiffnessMatrix matrix(model);
    NLP::Sparse k = matrix.pattern();
    matrix.hessian(n, model.variables, k, NLP::Curvature::exact, false);

    const std::vector<double> node_mass = lumped_masses(model, masses);
    std::vector<double> mass(to_size(n), 0.0);
    std::vector<int> node_of(to_size(n), 0), direction_of(to_size(n), 0);
    Modes modes;
    // Dof numbers 1 to n are free, higher ones fixed. A node held only in Z thus adds its mass to
    // the X and Y totals but not to Z.
    for (int i = 1; i <= nodes; ++i)
        for (int d = 1; d <= 3; ++d)
            if (const int v = model.dof_number(i, d); v <= n) {
                mass[to_size(v - 1)] = node_mass[to_size(i)];
                node_of[to_size(v - 1)] = i;
                direction_of[to_size(v - 1)] = d;
                modes.total_mass[d - 1] += node_mass[to_size(i)];
            }
    // Stiffness over mass, the largest in size on the diagonal: no eigenvalue is far beyond it.
    double scale = 0.0;
    // The diagonal comes first in a column of the lower triangle, so start points straight at it.
    // Empty columns and massless dofs are passed over, the latter to avoid dividing by zero.
    for (int j = 0; j < n; ++j)
        if (mass[to_size(j)] > 0.0 && k.start[to_size(j)] < k.start[to_size(j + 1)])
            scale =
                std::max(scale, std::abs(k.value[to_size(k.start[to_size(j)])]) / mass[to_size(j)]);
    // With scale 1e6 the shift is -1e-4 while eigenvalues within 1e-6 count as zero, so the shift
    // stays clear of that band. Without a scale, -1 still keeps it below zero.
    const double shift = scale > 0.0 ? -relative_shift * scale : -1.0;

    const NLP::Eigenpairs pairs = NLP::lowest_eigenpairs(k, mass, count, shift);
    modes.indefinite = pairs.indefinite;
    // Filled before the test of found, so the caller gets these directions even when the solve
    // fails.
    for (int j : pairs.held) {
        modes.massless_nodes.push_back(node_of[to_size(j)]);
        modes.massless_directions.push_back(direction_of[to_size(j)]);
    }
    if (!pairs.found) return modes;
    modes.found = true;
    const double zero = zero_eigenvalue * (scale > 0.0 ? scale : 1.0);
    const double infinity = std::numeric_limits<double>::infinity();
    for (std::size_t p = 0; p < pairs.values.size(); ++p) {
        Mode mode;
        const double lambda = pairs.values[p];
        mode.eigenvalue = lambda;
        // Tested before the sign, so that a zero which rounding made slightly negative counts as
        // rigid and not as unstable.
        if (std::abs(lambda) <= zero) {
            mode.kind = ModeKind::rigid;
            modes.rigid = modes.rigid + 1;
            mode.period = infinity;
        } else if (lambda < 0.0) {
            mode.kind = ModeKind::unstable;
            modes.unstable = modes.unstable + 1;
            mode.frequency = -std::sqrt(-lambda) / (2.0 * std::numbers::pi);
            mode.period = infinity;
        } else {
            // An eigenvalue of 39.48 gives omega 6.283, hence 1 Hz and a period of 1 s.
            mode.frequency = std::sqrt(lambda) / (2.0 * std::numbers::pi);
            mode.period = 1.0 / mode.frequency;
        }
        const std::vector<double>& phi = pairs.vectors[p];
        // Participation phi^T M r along each direction, phi of unit modal mass.
        double participation[3] = {0.0, 0.0, 0.0};
        mode.shape.assign(3 * to_size(nodes), 0.0);
        double largest = 0.0;
        for (int j = 0; j < n; ++j) {
            const int d = direction_of[to_size(j)];
            participation[d - 1] += mass[to_size(j)] * phi[to_size(j)];
            const double value = phi[to_size(j)];
            mode.shape[3 * to_size(node_of[to_size(j)] - 1) + to_size(d - 1)] = value;
            if (std::abs(value) > std::abs(largest)) largest = value;
        }
        // Two nodes of mass 1 moving alike in X have phi 0.707 each: participation 1.414, squared
        // 2, over a total of 2 gives a share of 1.
        for (int d = 0; d < 3; ++d)
            mode.mass[d] = modes.total_mass[d] > 0.0
                               ? participation[d] * participation[d] / modes.total_mass[d]
                               : 0.0;
        // Dividing by the signed value makes the largest entry +1: (0.2, -0.5) becomes (-0.4, 1).
        // This must follow the participation sums, which need phi at unit modal mass.
        if (largest != 0.0)
            for (double& value : mode.shape) value = value / largest;
        modes.modes.push_back(std::move(mode));
    }
    return modes;
}

}  // namespace mechanics
