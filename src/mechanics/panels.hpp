// The nodal loads of the pressures on the panels of a cases file: the consistent loads of a
// linear triangle or a bilinear quadrilateral, exact for a uniform pressure, at a geometry the
// caller chooses (the net as drawn for the plan and normal-as-drawn kinds, as it stands for a
// follower).
#pragma once

#include <vector>

#include "model/cases.hpp"
#include "model/model.hpp"

namespace mechanics {

// The nodal shares of a unit pressure on a panel, corner by corner in the panel's node order
// (corner 4 of a triangle is 0), direction by direction. Their sum is the panel's area vector
// for the normal kinds, and its plan area along Z for the plan kind.
struct PanelShares {
    model::Fixed<model::Fixed<double, 3>, 4> corners;
};

// The shares of a unit pressure of the kind on the panel with its nodes at positions (node by
// direction: X, Y, Z).
//
// Along the normal (follower and normal-as-drawn kinds), the right-hand normal of the node order:
//   triangle:      each corner (x2 - x1) x (x3 - x1) / 6, a third of the area vector;
//   quadrilateral: corner i at (xi_i, eta_i) = (-1, -1), (1, -1), (1, 1), (-1, 1) takes
//                  the integral over the reference square of N_i (dx/dxi x dx/deta), which with
//                  a = d1 - d2, b = x1 - x2 + x3 - x4, c = d1 + d2 (d1 = x3 - x1, d2 = x4 - x2)
//                  is  (a x c) / 16 + xi_i (a x b) / 48 + eta_i (b x c) / 48,
//                  summed from 0.0 in that order: the 2 x 2 Gauss rule's value, without its
//                  irrational points (the integrand is of degree one in xi and eta over N_i).
// Per plan area (the plan kind): the same integral for the panel's plan projection (X and Y of
// its corners, whatever their Z), only along Z, with the sign that makes the plan area positive
// whatever the node order. A warped quadrilateral is loaded as its plan projection, the bilinear
// quadrilateral of its corners' X and Y; a panel folded over itself in plan (a bow tie) keeps the
// sign of its larger part, the other part counting against it, and a vertical panel carries
// nothing.
PanelShares panel_shares(const model::Panel& panel, const model::NodeTable<double>& positions,
                         model::PressureKind kind);

// The shares along the normal of a panel with its corners at these positions (three: a
// triangle, corner 4 unread): the same as panel_shares of the follower and normal-as-drawn
// kinds.
PanelShares normal_shares(const model::Fixed<model::Fixed<double, 3>, 4>& corners, bool three);

// The pressure of a run on each panel by kind: entry (panel, kind) for panels 1..count and kinds
// 1..3, as loading::combined_pressures combines them.
using CombinedPressures = NLP::Array<model::Fixed<double, 3>>;

// Adds the nodal loads of the run's pressures of one kind, at positions, to load (node by
// direction): panel by panel in number order, each corner in the panel's node order,
// load + pressure x share (along Z alone for the plan kind). A panel no line names carries nothing.
// Throws DataError, naming the panel's line of cases.txt, where a pressure makes a load that is
// not a finite number of one that was.
void add_panel_loads(model::NodeTable<double>& load, const std::vector<model::Panel>& panels,
                     const CombinedPressures& pressures, model::PressureKind kind,
                     const model::NodeTable<double>& positions);

// add_panel_loads with no check: at a geometry that a minimisation reached, loads beyond the
// range of a double tell of a net that its pressures blew out, which the run reports, not of a
// fault of the data.
void add_panel_loads_unchecked(model::NodeTable<double>& load,
                               const std::vector<model::Panel>& panels,
                               const CombinedPressures& pressures, model::PressureKind kind,
                               const model::NodeTable<double>& positions);

// What the pressures of a run put on one panel, for the report of a combination and its
// drawing: a record for each panel and kind that carries a pressure.
struct PanelPressure {
    int panel = 0;
    model::PressureKind kind = model::PressureKind::plan;
    model::Fixed<int, 4> nodes{};  // as the panel gives them; a fourth of 0 for a triangle
    double pressure = 0.0;         // the combined pressure
    // Both in the geometry the loads were made on: the net in equilibrium for a pressure that
    // follows its panel, the net as drawn for the other kinds.
    model::Fixed<double, 3> centre{};  // the mean of the corners
    model::Fixed<double, 3> force{};   // the sum of the panel's nodal loads
};

// Whether a panel that a line names carries a pressure of the kind in the run.
bool carries(const std::vector<model::Panel>& panels, const CombinedPressures& pressures,
             model::PressureKind kind);

// The records of a run's pressures, panel by panel in number order and kind by kind in number
// order, of the panels a line names where the combined pressure is not 0: a follower's at
// current, the other kinds' at drawn. The centre is the sum from 0.0 of the corners in their
// order over their count; the force, pressure times the sum from 0.0 of the corners' shares.
std::vector<PanelPressure> panel_pressures(const std::vector<model::Panel>& panels,
                                           const CombinedPressures& pressures,
                                           const model::NodeTable<double>& drawn,
                                           const model::NodeTable<double>& current);

// Positions to load panels at: the nodes as input.txt gives them, and where they stand for the
// current displacements (after start, by vertex).
model::NodeTable<double> drawn_positions(const model::Model& model);
model::NodeTable<double> current_positions(const model::Model& model);

}  // namespace mechanics
