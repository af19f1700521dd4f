// The nets of cables alone: saddle, flat square net, ring-and-spoke net, four-point sail, a
// hanging cable.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gen/parts.hpp"
#include "mechanics/law.hpp"
#include "model/errors.hpp"
#include "model/number.hpp"
#include "nlp/index.hpp"

namespace gen {

namespace {

double rise_of(const Options& o) { return o.rise < 0.0 ? o.span / 5.0 : o.rise; }

std::string metres(double value) { return model::general(value, 6); }

}  // namespace

// A square plan of side x side nodes, the boundary held, cables both ways between neighbours
// (for each node its cable along X, then along Y).
GeneratedNet square(const Options& o, bool saddle) {
    if (o.size < 3) throw model::UseError("--size must be at least 3 for a square net");
    require(countable(1LL * o.size * o.size), "--size is too large for a square net");
    GeneratedNet net;
    add_cable_material(net, o);
    const int n = o.size;
    const double spacing = o.span / (n - 1);
    const double half = o.span / 2.0;
    const double rise = saddle ? rise_of(o) : 0.0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const double x = -half + c * spacing;
            const double y = -half + r * spacing;
            // z = rise (x^2 - y^2) / half^2: hogging along X, sagging along Y.
            add_node(net, x, y, rise * (x * x - y * y) / (half * half));
        }
    }
    auto node = [n](int r, int c) { return r * n + c + 1; };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (c + 1 < n) add_cable(net, 1, node(r, c), node(r, c + 1), o.pretension);
            if (r + 1 < n) add_cable(net, 1, node(r, c), node(r + 1, c), o.pretension);
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const bool boundary = r == 0 || c == 0 || r == n - 1 || c == n - 1;
            if (boundary) {
                hold(net, node(r, c));
            } else if (saddle) {
                net.loads.push_back({node(r, c), 3, -o.load * spacing * spacing});
            }
        }
    }
    if (saddle) {
        net.title = "Saddle (hyperbolic paraboloid) net of " + std::to_string(n) + " x " +
                    std::to_string(n) + " nodes";
    } else {
        // The load goes on the node nearest the centre.
        net.loads.push_back({node(n / 2, n / 2), 3, -o.point});
        net.title = "Flat square net of " + std::to_string(n) + " x " + std::to_string(n) +
                    " nodes under a point load";
    }
    return net;
}

// Rings between an inner and an outer diameter, joined by radial cables; the outer ring held.
GeneratedNet radial(const Options& o) {
    const int spokes = o.size;
    const int rings = o.rings > 0 ? o.rings : std::max(2, o.size / 4);
    if (spokes < 3 || rings < 2)
        throw model::UseError("a radial net needs --size (spokes) >= 3 and --rings >= 2");
    require(countable(1LL * spokes * rings), "--size and --rings are too large for a radial net");
    const double outer = o.span / 2.0;
    const double inner = (o.inner < 0.0 ? o.span / 5.0 : o.inner) / 2.0;
    if (!(inner > 0.0 && inner < outer))
        throw model::UseError("--inner must lie between 0 and --span");
    GeneratedNet net;
    add_cable_material(net, o);
    // Ring 0 is the inner ring, ring rings - 1 the outer one.
    auto node = [spokes](int ring, int spoke) { return ring * spokes + spoke + 1; };
    const double step = (outer - inner) / (rings - 1);
    for (int ring = 0; ring < rings; ++ring) {
        const double radius = inner + ring * step;
        for (int s = 0; s < spokes; ++s) {
            const double angle = 2.0 * kPi * s / spokes;
            add_node(net, radius * std::cos(angle), radius * std::sin(angle), 0.0);
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < spokes; ++s) {
            if (ring + 1 < rings) add_cable(net, 1, node(ring, s), node(ring + 1, s), o.pretension);
            // The outer ring is held: cables along it would carry nothing to the net.
            if (ring + 1 < rings)
                add_cable(net, 1, node(ring, s), node(ring, (s + 1) % spokes), o.pretension);
        }
    }
    // Tributary plan area of a free node: its ring's share between half-way radii.
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < spokes; ++s) {
            if (ring == rings - 1) {
                hold(net, node(ring, s));
                continue;
            }
            const double radius = inner + ring * step;
            const double from = ring == 0 ? radius : radius - step / 2.0;
            const double to = radius + step / 2.0;
            const double share = kPi * (to * to - from * from) / spokes;
            net.loads.push_back({node(ring, s), 3, -o.load * share});
        }
    }
    net.title = "Radial net of " + std::to_string(rings) + " rings and " + std::to_string(spokes) +
                " spokes";
    return net;
}

FourPointNet four_point_net(GeneratedNet& net, int steps, double span,
                            const std::function<double(double, double)>& height,
                            const std::function<void(int, int)>& cable) {
    FourPointNet grid{steps, std::vector<int>(NLP::to_size((steps + 1) * (steps + 1)), 0)};
    const double step = span / steps;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            if ((i + j) % 2 != 0) continue;
            grid.number[grid.place(i, j)] =
                add_node(net, i * step, j * step, height(1.0 * i / steps, 1.0 * j / steps));
        }
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            if ((i + j) % 2 != 0) continue;
            if (j + 1 <= steps) cable(grid.at(i, j), grid.at(i + 1, j + 1));
            if (j >= 1) cable(grid.at(i, j), grid.at(i + 1, j - 1));
        }
    return grid;
}

void four_point_edges(const FourPointNet& grid, const std::function<void(int, int)>& cable) {
    const int m = grid.steps;
    for (int k = 0; k + 2 <= m; k += 2) {
        cable(grid.at(k, 0), grid.at(k + 2, 0));
        cable(grid.at(k, m), grid.at(k + 2, m));
        cable(grid.at(0, k), grid.at(0, k + 2));
        cable(grid.at(m, k), grid.at(m, k + 2));
    }
}

// A four-point sail: a square plan whose corners are the only anchors, two opposite ones raised,
// spanned by a diamond of cables at 45 degrees to the sides and bordered by edge cables of
// five times the pretension. The nodes are the points (i, j) of a grid of 2 size steps per side
// with i + j even; as drawn they lie on the hyperbolic paraboloid through the corners, where the
// diamond's two families balance each other, while the straight edges have yet to find their
// curve. With stiff strands and a small pretension its stiffness across the cables is tiny
// against that along them: a hard net for a first-order minimiser.
GeneratedNet sail(const Options& o) {
    if (o.size < 1) throw model::UseError("--size must be at least 1 for a sail");
    require(countable((2LL * o.size + 1) * (2LL * o.size + 1)), "--size is too large for a sail");
    GeneratedNet net;
    add_cable_material(net, o);
    const int m = 2 * o.size;
    const double step = o.span / m;
    const double rise = rise_of(o);
    const FourPointNet grid = four_point_net(
        net, m, o.span, [rise](double u, double v) { return rise * (1.0 - u - v + 2.0 * u * v); },
        [&net, &o](int a, int b) { add_cable(net, 1, a, b, o.pretension); });
    const auto at = [&grid](int i, int j) { return grid.at(i, j); };
    four_point_edges(grid,
                     [&net, &o](int a, int b) { add_cable(net, 1, a, b, 5.0 * o.pretension); });
    for (const int corner : {at(0, 0), at(m, 0), at(0, m), at(m, m)}) hold(net, corner);
    // Each free node carries the plan area of its diamond, 2 step^2 (half of it on a side), under
    // the downward load and the wind's suction.
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= m; ++j) {
            if ((i + j) % 2 != 0) continue;
            const bool corner = (i == 0 || i == m) && (j == 0 || j == m);
            if (corner) continue;
            const bool side = i == 0 || i == m || j == 0 || j == m;
            const double area = (side ? 1.0 : 2.0) * step * step;
            net.loads.push_back({at(i, j), 3, (o.uplift - o.load) * area});
        }
    net.title = "Four-point sail of " + std::to_string(net.x.size()) + " nodes";
    if (o.uplift > 0.0) net.title += " under wind uplift";
    return net;
}

// One cable of size segments hanging in a parabola of the given sag between two held ends.
GeneratedNet cable(const Options& o) {
    if (o.size < 2) throw model::UseError("--size must be at least 2 segments for a cable");
    require(countable(o.size), "--size is too large for a cable");
    GeneratedNet net;
    add_cable_material(net, o);
    const double sag = rise_of(o);
    for (int i = 0; i <= o.size; ++i) {
        const double x = o.span * i / o.size;
        const double u = 2.0 * x / o.span - 1.0;
        add_node(net, x, 0.0, -sag * (1.0 - u * u));
    }
    for (int i = 1; i <= o.size; ++i) add_cable(net, 1, i, i + 1, o.pretension);
    hold(net, 1);
    hold(net, o.size + 1);
    // The cable stays in its vertical plane.
    for (int i = 2; i <= o.size; ++i) net.supports.push_back({i, 2});
    for (int i = 2; i <= o.size; ++i) net.loads.push_back({i, 3, -o.load});
    net.title = "Cable of " + std::to_string(o.size) + " segments between two supports";
    return net;
}

// One cable of size segments between two held ends, drawn straight (or on a parabola of sag
// rise), whose unstressed length is longer than the line it is drawn on: every segment is
// lengthened by the same fraction (a negative cut), so that as drawn the cable pushes or, under
// tension only, hangs slack and has to find its sag under its weight and the nodal loads.
GeneratedNet slack_cable(const Options& o) {
    require(o.size >= 2, "--size must be at least 2 segments for a cable");
    require(countable(o.size), "--size is too large for a cable");
    GeneratedNet net;
    add_cable_material(net, o);
    const double sag = o.rise < 0.0 ? 0.0 : o.rise;
    for (int i = 0; i <= o.size; ++i) {
        const double x = o.span * i / o.size;
        const double u = 2.0 * x / o.span - 1.0;
        add_node(net, x, 0.0, 0.0 - sag * (1.0 - u * u));
    }
    double drawn = 0.0;
    for (int i = 1; i <= o.size; ++i) drawn = drawn + drawn_length(net, i, i + 1);
    const double length = o.length < 0.0 ? 1.02 * o.span : o.length;
    require(std::isfinite(length) && length > drawn,
            "--length (" + metres(length) + " m) must exceed the drawn length of the cable (" +
                metres(drawn) + " m)");
    for (int i = 1; i <= o.size; ++i) {
        const double piece = drawn_length(net, i, i + 1);
        net.elements.push_back({i, i + 1, 1, 1, piece - piece * (length / drawn)});
    }
    net.states_note = "every segment lengthened: the cable is longer than its span";
    hold(net, 1);
    hold(net, o.size + 1);
    for (int i = 2; i <= o.size; ++i) net.supports.push_back({i, 2});
    for (int i = 2; i <= o.size; ++i)
        if (o.load != 0.0) net.loads.push_back({i, 3, -o.load});
    net.title = "Slack cable of " + std::to_string(o.size) + " segments, " + metres(length) +
                " m long over a span of " + metres(o.span) + " m";
    return net;
}

}  // namespace gen
