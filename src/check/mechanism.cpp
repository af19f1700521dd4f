// The starting stiffness of a node and its eigen-directions.
#include "check/mechanism.hpp"

#include <cmath>

#include "mechanics/cable.hpp"
#include "model/vertex.hpp"

namespace check {

using model::Element;
using model::vertex;

// The load T and its rate k come from the element law itself (cableobj at the starting point,
// stiffness); only the geometry of the starting chord is measured here. The chord runs from
// the node to the element's other end, its sign does not matter in n n^T.
Matrix tangent(const Model& model, int node, const std::vector<int>& elements) {
    Matrix sum{};
    mechanics::EndForces end_forces;
    const Fixed<double, 3> here = vertex(model, node);
    for (const int e : elements) {
        const Element& element = model.elements(e);
        const int other =
            element.end_nodes(1) == node ? element.end_nodes(2) : element.end_nodes(1);
        const Fixed<double, 3> there = vertex(model, other);
        Fixed<double, 3> n;
        double squares = 0.0;
        for (int k = 1; k <= 3; ++k) {
            n(k) = there(k) - here(k);
            squares = squares + n(k) * n(k);
        }
        const double length = std::sqrt(squares);
        for (int k = 1; k <= 3; ++k) n(k) = n(k) / length;
        const double load =
            mechanics::cableobj(model, element, model.variables, end_forces).axial_load;
        const double axial = mechanics::stiffness(model, element);
        const double across = load / length;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                const double identity = i == j ? 1.0 : 0.0;
                sum(i)(j) = sum(i)(j) + axial * (n(i) * n(j)) + across * (identity - n(i) * n(j));
            }
        }
    }
    return sum;
}

// Cyclic Jacobi rotations on the free block (at most 3 x 3): each rotation zeroes one
// off-diagonal entry, and the sum of their squares falls quadratically once small. The sweeps
// stop when it is below 1e-30 of the whole matrix's (entries off the diagonal about 1e-15 of
// the largest, so the eigenvalues are as good as the matrix's own rounding).
Spectrum spectrum(const Matrix& stiffness, const Fixed<bool, 3>& free) {
    Spectrum result;
    Fixed<int, 3> direction{};  // block index -> direction
    for (int k = 1; k <= 3; ++k) {
        if (free(k)) {
            result.size = result.size + 1;
            direction(result.size) = k;
        }
    }
    const int m = result.size;
    Matrix a{};
    Matrix v{};  // block vectors in columns
    double whole = 0.0;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= m; ++j) {
            a(i)(j) = stiffness(direction(i))(direction(j));
            whole = whole + a(i)(j) * a(i)(j);
        }
        v(i)(i) = 1.0;
    }
    for (int sweep = 1; sweep <= 50; ++sweep) {
        double off = 0.0;
        for (int p = 1; p <= m; ++p)
            for (int q = p + 1; q <= m; ++q) off = off + a(p)(q) * a(p)(q);
        if (!(off > 1e-30 * whole)) break;
        for (int p = 1; p <= m; ++p) {
            for (int q = p + 1; q <= m; ++q) {
                if (a(p)(q) == 0.0) continue;
                // The angle that zeroes a(p)(q): t = tan, from theta = (aqq - app) / (2 apq),
                // the smaller root of t*t + 2 theta t - 1 = 0.
                const double theta = (a(q)(q) - a(p)(p)) / (2.0 * a(p)(q));
                double t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                if (std::fabs(theta) > 1e150) t = 0.5 / std::fabs(theta);
                if (theta < 0.0) t = -t;
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (int k = 1; k <= m; ++k) {
                    const double kp = a(k)(p);
                    const double kq = a(k)(q);
                    a(k)(p) = c * kp - s * kq;
                    a(k)(q) = s * kp + c * kq;
                }
                for (int k = 1; k <= m; ++k) {
                    const double pk = a(p)(k);
                    const double qk = a(q)(k);
                    a(p)(k) = c * pk - s * qk;
                    a(q)(k) = s * pk + c * qk;
                }
                for (int k = 1; k <= m; ++k) {
                    const double kp = v(k)(p);
                    const double kq = v(k)(q);
                    v(k)(p) = c * kp - s * kq;
                    v(k)(q) = s * kp + c * kq;
                }
            }
        }
    }
    for (int j = 1; j <= m; ++j) {
        result.values(j) = a(j)(j);
        for (int i = 1; i <= m; ++i) result.vectors(j)(direction(i)) = v(i)(j);
    }
    return result;
}

}  // namespace check
