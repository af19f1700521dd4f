// The usual masted roof: a four-point net whose two high corners sit on leaning masts held back
// by guys, drawn as an engineer draws it before the form is found.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "gen/parts.hpp"
#include "mechanics/law.hpp"

namespace gen {

namespace {

using Vector = std::array<double, 3>;

Vector minus(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

double dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double norm(const Vector& a) { return mechanics::chord(a[0], a[1], a[2]); }

Vector unit(const Vector& a) {
    const double length = norm(a);
    return {a[0] / length, a[1] / length, a[2] / length};
}

// The edge cables, the guys and the masts: steel of the net cables' kind, four times their
// section; the masts steel tubes of bar_area.
constexpr int kNet = 1;
constexpr int kEdge = 2;
constexpr int kGuy = 3;
constexpr int kMast = 4;

// The forces of a mast and of each of its guys that hold its head against the pull of the net,
// estimated from the drawing: an edge cable leaves the head along the chord to its low corner,
// turned towards the net by half the angle its sag bends it through (a uniform pull of the
// density per metre along a chord of length L bends a cable of force F through q L / F), the
// net's diagonal cable pulls with its density towards the hypar through the corners, and half the
// weight of every element there hangs on the head. Head 1 at the corner (0, 0), its foot at
// (reach, reach, 0) and its anchors guy_reach out along the sides: the guys symmetric about the
// diagonal plane, so that two equations, along the inward diagonal and upward, give the two
// forces.
struct HeadForces {
    double mast, guy;
};

HeadForces balance(const Options& o, int steps, double low, double reach, double guy_reach) {
    const double h = o.height;
    const double s = o.span;
    const Vector head = {0.0, 0.0, h};
    const Vector along_x = minus({s, 0.0, low}, head);
    const Vector along_y = minus({0.0, s, low}, head);
    const Vector chord = unit(along_x);
    const Vector other = unit(along_y);
    const double c = dot(other, chord);
    const Vector inward =
        unit({other[0] - c * chord[0], other[1] - c * chord[1], other[2] - c * chord[2]});
    const double turn = std::min(o.density * norm(along_x) / (2.0 * o.edge), kPi / 3.0);
    const Vector edge = {std::cos(turn) * chord[0] + std::sin(turn) * inward[0],
                         std::cos(turn) * chord[1] + std::sin(turn) * inward[1],
                         std::cos(turn) * chord[2] + std::sin(turn) * inward[2]};
    const double u = 1.0 / steps;  // the diagonal's far end, (1, 1), on the hypar surface
    const Vector diagonal =
        minus({u * s, u * s, low + o.rise * (1.0 - 2.0 * u + 2.0 * u * u)}, head);
    const Vector mast = minus({reach, reach, 0.0}, head);
    const Vector guy = minus({-guy_reach, 0.0, 0.0}, head);
    // Per metre of cable: the net's and the edge's weight; the guys' and the mast's.
    const double weight = o.weight * norm(diagonal) + 4.0 * o.weight * norm(along_x) / (steps / 2) +
                          4.0 * o.weight * norm(guy) + 78.5 * o.bar_area * norm(mast);
    // The pull on the head by the net, its edges and the weight; then the unknowns' columns.
    const double w = 1.0 / std::sqrt(2.0);  // the inward diagonal (w, w, 0)
    const double pull_in = o.edge * 2.0 * (w * edge[0] + w * edge[1]) +
                           o.density * (w * diagonal[0] + w * diagonal[1]);
    const double pull_up = o.edge * 2.0 * edge[2] + o.density * diagonal[2] - weight / 2.0;
    const Vector g = unit(guy);
    const Vector m = unit(mast);
    const double guys_in = 2.0 * (w * g[0] + w * g[1]);  // both guys, per unit of force
    const double guys_up = 2.0 * g[2];
    const double mast_in = -(w * m[0] + w * m[1]);  // a push from the foot, per unit of force
    const double mast_up = -m[2];
    const double det = guys_in * mast_up - mast_in * guys_up;
    return {(guys_in * -pull_up - -pull_in * guys_up) / det,
            (-pull_in * mast_up - mast_in * -pull_up) / det};
}

}  // namespace

// A four-point roof over a square plan of side span, size nodes to a side: the net a diamond of
// cables at 45 degrees to the sides (as in the sail), bordered by edge cables, drawn flat at the
// height of its low corners (0, span) and (span, 0), which are held, with its high corners (0,
// 0) and (span, span) rise above them, at height above the ground. Each high corner is the head
// of a mast leaning outward by lean from the vertical, its foot pinned on the ground, held back
// by two guys to anchors on the ground in line with the edge cables that meet there, as far out
// as the head is high. The net cables are shortened to the force density (their force as drawn
// is density x drawn length), and the edges, guys and masts are given their forces in state 2,
// so that the form is found with the heads free. With held, the high corners are held instead
// and there are no masts.
GeneratedNet roof(const Options& o) {
    const int n = o.size;
    require(n >= 2, "--size must be at least 2 nodes per side for a roof");
    require(countable(2LL * n * n), "--size is too large for a roof");
    Options r = o;
    if (r.rise < 0.0) r.rise = 0.3 * r.span;
    require(std::isfinite(r.height) && r.height > 0.0, "--height must be above 0");
    require(r.rise <= r.height,
            "--rise must not exceed --height: the low corners stand on the ground or above");
    require(std::isfinite(r.lean) && r.lean >= 0.0 && r.lean < 60.0,
            "--lean must lie from 0 up to 60 degrees");
    require(std::isfinite(r.density) && r.density > 0.0 && std::isfinite(r.edge) && r.edge > 0.0,
            "--density and --edge must be above 0");
    const int m = 2 * (n - 1);
    const double high = r.height;
    const double low = r.height - r.rise;
    GeneratedNet net;
    add_cable_material(net, r);
    net.materials.push_back({r.modulus, 4.0 * r.area, 4.0 * r.weight, false, "edge cables"});
    const FourPointNet grid = four_point_net(
        net, m, r.span,
        [high, low](double u, double v) { return u == v && (u == 0.0 || u == 1.0) ? high : low; },
        [&net, &r](int a, int b) {
            add_cable(net, kNet, a, b, r.density * drawn_length(net, a, b));
        });
    const double edge_stress = r.edge / net.materials[kEdge - 1].area;
    four_point_edges(grid, [&net, edge_stress](int a, int b) {
        net.elements.push_back({a, b, kEdge, 2, edge_stress});
    });
    const int heads[] = {grid.at(0, 0), grid.at(m, m)};
    hold(net, grid.at(m, 0));
    hold(net, grid.at(0, m));
    const std::string nodes = std::to_string(net.x.size());
    if (r.held) {
        for (const int head : heads) hold(net, head);
        net.states_note =
            "the net cables shortened to their force density; the edges at their force";
        net.title = "Four-point roof of " + nodes + " nodes on its four corners";
        return net;
    }
    net.materials.push_back({r.modulus, 4.0 * r.area, 4.0 * r.weight, false, "guys"});
    add_bar_material(net, r, "the masts");
    const double reach = high * std::tan(r.lean * kPi / 180.0) / std::sqrt(2.0);
    const double guy_reach = high;
    const HeadForces balanced = balance(r, m, low, reach, guy_reach);
    const double mast_force = r.mast_force < 0.0 ? balanced.mast : r.mast_force;
    const double guy_force = r.guy_force < 0.0 ? balanced.guy : r.guy_force;
    require(mast_force > 0.0 && guy_force > 0.0,
            "the guys cannot hold the mast heads with these options: choose a smaller --lean or a "
            "larger --height");
    for (const double side : {0.0, r.span}) {
        const double out = side == 0.0 ? -1.0 : 1.0;  // away from the roof
        const int head = heads[side == 0.0 ? 0 : 1];
        const int foot = add_node(net, side - out * reach, side - out * reach, 0.0);
        hold(net, foot);
        net.elements.push_back({foot, head, kMast, 2, -mast_force / r.bar_area});
        for (const Vector& anchor : {Vector{side + out * guy_reach, side, 0.0},
                                     Vector{side, side + out * guy_reach, 0.0}}) {
            const int at = add_node(net, anchor[0], anchor[1], anchor[2]);
            hold(net, at);
            net.elements.push_back({head, at, kGuy, 2, guy_force / net.materials[kGuy - 1].area});
        }
    }
    net.states_note =
        "the net cables shortened to their force density; edges, guys and masts at their force";
    net.title = "Four-point roof of " + nodes + " nodes on two guyed masts";
    return net;
}

}  // namespace gen
