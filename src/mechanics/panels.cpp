// Consistent nodal loads of uniform pressures on the panels of a cases file.
#include "mechanics/panels.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/errors.hpp"
#include "model/number.hpp"
#include "model/vertex.hpp"

namespace mechanics {

using model::DataError;
using model::Fixed;
using model::Model;
using model::NodeTable;
using model::Panel;
using model::PressureKind;

namespace {

using Point = Fixed<double, 3>;

Point at(const NodeTable<double>& positions, int node) {
    return Point{{positions(node, 1), positions(node, 2), positions(node, 3)}};
}

Point minus(const Point& u, const Point& v) {
    return Point{{u(1) - v(1), u(2) - v(2), u(3) - v(3)}};
}

Point plus(const Point& u, const Point& v) {
    return Point{{u(1) + v(1), u(2) + v(2), u(3) + v(3)}};
}

Point cross(const Point& u, const Point& v) {
    return Point{{u(2) * v(3) - u(3) * v(2), u(3) * v(1) - u(1) * v(3), u(1) * v(2) - u(2) * v(1)}};
}

bool triangle(const Panel& panel) { return panel.nodes(4) == 0; }

// The shares along the right-hand normal of the node order (see panel_shares).
PanelShares normal_shares(const Panel& panel, const NodeTable<double>& positions) {
    Fixed<Point, 4> corners{};
    for (int corner = 1; corner <= (triangle(panel) ? 3 : 4); ++corner)
        corners(corner) = at(positions, panel.nodes(corner));
    return mechanics::normal_shares(corners, triangle(panel));
}

}  // namespace

PanelShares normal_shares(const Fixed<Fixed<double, 3>, 4>& corners, bool three) {
    PanelShares shares{};
    const Point& x1 = corners(1);
    const Point& x2 = corners(2);
    const Point& x3 = corners(3);
    if (three) {
        // A third of the area vector (x2 - x1) x (x3 - x1) / 2 on each corner.
        const Point area = cross(minus(x2, x1), minus(x3, x1));
        for (int corner = 1; corner <= 3; ++corner)
            for (int k = 1; k <= 3; ++k) shares.corners(corner)(k) = area(k) / 6.0;
        return shares;
    }
    const Point& x4 = corners(4);
    const Point d1 = minus(x3, x1);
    const Point d2 = minus(x4, x2);
    // dx/dxi = (a + eta b) / 4, dx/deta = (c + xi b) / 4, so that
    // dx/dxi x dx/deta = (a x c + xi a x b + eta b x c) / 16, the twist b crossing itself out.
    const Point a = minus(d1, d2);
    const Point b = plus(minus(x1, x2), minus(x3, x4));
    const Point c = plus(d1, d2);
    const Point centre = cross(a, c);
    const Point along_xi = cross(a, b);
    const Point along_eta = cross(b, c);
    constexpr double xi[4] = {-1.0, 1.0, 1.0, -1.0};
    constexpr double eta[4] = {-1.0, -1.0, 1.0, 1.0};
    // Each term divided once for the four corners: xi and eta are +-1, and a negated quotient
    // is the quotient of the negated value, so (xi v) / 48 is xi (v / 48) to the bit.
    for (int k = 1; k <= 3; ++k) {
        const double middle = centre(k) / 16.0;
        const double across_xi = along_xi(k) / 48.0;
        const double across_eta = along_eta(k) / 48.0;
        for (int corner = 1; corner <= 4; ++corner) {
            double share = 0.0;
            share = share + middle;
            share = share + xi[corner - 1] * across_xi;
            share = share + eta[corner - 1] * across_eta;
            shares.corners(corner)(k) = share;
        }
    }
    return shares;
}

namespace {

// The sign of a panel's plan area in its node order: +1 counter-clockwise seen from above,
// -1 clockwise. Read off the term that carries the whole area, so that the rounding of the
// shares never decides it.
double plan_sign(const Panel& panel, const NodeTable<double>& positions) {
    const Point x1 = at(positions, panel.nodes(1));
    const Point x2 = at(positions, panel.nodes(2));
    const Point x3 = at(positions, panel.nodes(3));
    const Point area = triangle(panel)
                           ? cross(minus(x2, x1), minus(x3, x1))
                           : cross(minus(x3, x1), minus(at(positions, panel.nodes(4)), x2));
    return area(3) < 0.0 ? -1.0 : 1.0;
}

// "cases.txt:LINE: " of an entry, when its line is known.
std::string where(long long line) {
    return line > 0 ? "cases.txt:" + std::to_string(line) + ": " : "cases.txt: ";
}

}  // namespace

PanelShares panel_shares(const Panel& panel, const NodeTable<double>& positions,
                         PressureKind kind) {
    PanelShares shares = normal_shares(panel, positions);
    if (kind != PressureKind::plan) return shares;
    // The Z components of the normal shares are those of the plan projection: (u x v)_z reads
    // only X and Y.
    const double sign = plan_sign(panel, positions);
    for (int corner = 1; corner <= 4; ++corner) {
        Point& share = shares.corners(corner);
        share(1) = 0.0;
        share(2) = 0.0;
        share(3) = sign * share(3);
    }
    return shares;
}

namespace {

// add_panel_loads, which throws only where checked.
void add_loads(NodeTable<double>& load, const std::vector<Panel>& panels,
               const CombinedPressures& pressures, PressureKind kind,
               const NodeTable<double>& positions, bool checked) {
    const int k = static_cast<int>(kind);
    int number = 0;
    for (const Panel& panel : panels) {
        ++number;
        if (panel.line == 0) continue;
        const double pressure = pressures(number)(k);
        if (pressure == 0.0) continue;
        const PanelShares shares = panel_shares(panel, positions, kind);
        const int corners = triangle(panel) ? 3 : 4;
        // A plan load has nothing across: X and Y are left as they are, a -0.0 among them too.
        const int first = kind == PressureKind::plan ? 3 : 1;
        for (int corner = 1; corner <= corners; ++corner) {
            const int node = panel.nodes(corner);
            for (int direction = first; direction <= 3; ++direction) {
                double& force = load(node, direction);
                const double before = force;
                force = force + pressure * shares.corners(corner)(direction);
                // A load that was no number before is not this pressure's doing.
                if (!checked || std::isfinite(force) || !std::isfinite(before)) continue;
                throw DataError(where(panel.line) + "the pressure " + model::figure(pressure) +
                                " of kind " + std::to_string(k) + " on panel " +
                                std::to_string(number) + " makes a load on node " +
                                std::to_string(node) + " in direction " +
                                std::to_string(direction) + " that is not a finite number");
            }
        }
    }
}

}  // namespace

void add_panel_loads(NodeTable<double>& load, const std::vector<Panel>& panels,
                     const CombinedPressures& pressures, PressureKind kind,
                     const NodeTable<double>& positions) {
    add_loads(load, panels, pressures, kind, positions, true);
}

void add_panel_loads_unchecked(NodeTable<double>& load, const std::vector<Panel>& panels,
                               const CombinedPressures& pressures, PressureKind kind,
                               const NodeTable<double>& positions) {
    add_loads(load, panels, pressures, kind, positions, false);
}

bool carries(const std::vector<Panel>& panels, const CombinedPressures& pressures,
             PressureKind kind) {
    int number = 0;
    for (const Panel& panel : panels) {
        ++number;
        if (panel.line != 0 && pressures(number)(static_cast<int>(kind)) != 0.0) return true;
    }
    return false;
}

std::vector<PanelPressure> panel_pressures(const std::vector<Panel>& panels,
                                           const CombinedPressures& pressures,
                                           const NodeTable<double>& drawn,
                                           const NodeTable<double>& current) {
    std::vector<PanelPressure> records;
    int number = 0;
    for (const Panel& panel : panels) {
        ++number;
        if (panel.line == 0) continue;
        for (int k = 1; k <= 3; ++k) {
            const double pressure = pressures(number)(k);
            if (pressure == 0.0) continue;
            const auto kind = static_cast<PressureKind>(k);
            const NodeTable<double>& positions = kind == PressureKind::follower ? current : drawn;
            const PanelShares shares = panel_shares(panel, positions, kind);
            const int corners = triangle(panel) ? 3 : 4;
            PanelPressure record;
            record.panel = number;
            record.kind = kind;
            record.nodes = panel.nodes;
            record.pressure = pressure;
            for (int direction = 1; direction <= 3; ++direction) {
                double centre = 0.0;
                double share = 0.0;
                for (int corner = 1; corner <= corners; ++corner) {
                    centre = centre + positions(panel.nodes(corner), direction);
                    share = share + shares.corners(corner)(direction);
                }
                record.centre(direction) = centre / corners;
                // A plan load has nothing across, not even a -0.0.
                record.force(direction) =
                    kind == PressureKind::plan && direction < 3 ? 0.0 : pressure * share;
            }
            records.push_back(record);
        }
    }
    return records;
}

NodeTable<double> drawn_positions(const Model& model) {
    NodeTable<double> positions(model.node_count);
    for (int node = 1; node <= model.node_count; ++node) {
        positions(node, 1) = model.coord_x(node);
        positions(node, 2) = model.coord_y(node);
        positions(node, 3) = model.coord_z(node);
    }
    return positions;
}

NodeTable<double> current_positions(const Model& model) {
    NodeTable<double> positions(model.node_count);
    for (int node = 1; node <= model.node_count; ++node) {
        const Fixed<double, 3> position = vertex(model, node);
        for (int k = 1; k <= 3; ++k) positions(node, k) = position(k);
    }
    return positions;
}

}  // namespace mechanics
