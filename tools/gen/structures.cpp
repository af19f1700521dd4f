// The structures that mix cables with members that push: a guyed mast and a bicycle-wheel roof.
#include <cmath>
#include <string>
#include <vector>

#include "gen/parts.hpp"
#include "nlp/index.hpp"

namespace gen {

using NLP::to_size;

namespace {

// A guy in four segments, its middle nodes free, so that its weight makes it sag.
constexpr int kGuySegments = 4;

}  // namespace

// A lattice mast of height h on a pin at the ground: size panels of guys-sided cross-section
// (a triangle for 3 guys, a square for 4), circumradius h / 30, every face and every level
// triangulated with bars, its foot a pyramid down to the pin. From each chord node of the head
// (and of the middle level with mid) a pretensioned guy runs out to an anchor on the ground,
// on a circle of diameter span. The wind pushes the head along X: the guys behind the mast
// lose tension and, under tension only, may go slack.
GeneratedNet mast(const Options& o) {
    require(o.size >= 2, "--size must be at least 2 panels for a mast");
    require(countable(8LL * o.size), "--size is too large for a mast");
    require(std::isfinite(o.height) && o.height > 0.0, "--height must be above 0");
    require(o.guys == 3 || o.guys == 4, "--guys must be 3 or 4");
    require(std::isfinite(o.wind), "--wind must be a number");
    const int k = o.guys;
    const double h = o.height;
    const double radius = h / 30.0;
    require(o.span / 2.0 > radius, "--span must be wider than the mast");
    GeneratedNet net;
    add_cable_material(net, o);
    add_bar_material(net, o, "the mast");
    const int pin = add_node(net, 0.0, 0.0, 0.0);
    std::vector<int> level(static_cast<std::size_t>((o.size + 1) * k), 0);
    auto at = [&level, k](int i, int j) -> int& {
        return level[static_cast<std::size_t>(i * k + (j % k))];
    };
    for (int i = 1; i <= o.size; ++i)
        for (int j = 0; j < k; ++j) {
            const double angle = 2.0 * kPi * j / k;
            at(i, j) =
                add_node(net, radius * std::cos(angle), radius * std::sin(angle), h * i / o.size);
        }
    for (int j = 0; j < k; ++j) add_bar(net, 2, pin, at(1, j));
    for (int i = 1; i <= o.size; ++i) {
        for (int j = 0; j < k; ++j) add_bar(net, 2, at(i, j), at(i, j + 1));
        if (k == 4) add_bar(net, 2, at(i, 0), at(i, 2));
        if (i == o.size) continue;
        for (int j = 0; j < k; ++j) {
            add_bar(net, 2, at(i, j), at(i + 1, j));
            add_bar(net, 2, at(i, j), at(i + 1, j + 1));
        }
    }
    hold(net, pin);
    std::vector<int> anchors;
    for (int j = 0; j < k; ++j) {
        const double angle = 2.0 * kPi * j / k;
        anchors.push_back(
            add_node(net, o.span / 2.0 * std::cos(angle), o.span / 2.0 * std::sin(angle), 0.0));
        hold(net, anchors.back());
    }
    std::vector<int> guyed = {o.size};
    if (o.mid) guyed.push_back(o.size / 2);
    for (const int i : guyed)
        for (int j = 0; j < k; ++j)
            add_segmented_cable(net, 1, at(i, j), anchors[static_cast<std::size_t>(j)],
                                kGuySegments, o.pretension);
    for (int j = 0; j < k; ++j) net.loads.push_back({at(o.size, j), 1, o.wind / k});
    net.states_note = "the guys shortened to their pretension; the mast's bars stress-free";
    net.title = "Guyed mast of " + std::to_string(o.size) + " panels with " + std::to_string(k) +
                " guys" + (o.mid ? " at the head and at mid-height" : " at the head");
    return net;
}

// A bicycle-wheel roof of size spokes: an outer compression ring of bars at z = 0 between
// diameter span and a hub of two tension rings (diameter inner) rise apart, joined by posts.
// Upper radial cables run from the outer ring to the upper hub ring, lower ones to the lower
// hub ring, each in rings segments; all are pretensioned, and the hub rings with the tension that
// balances the radials in the drawn geometry. The outer ring's nodes are held vertically, one
// of them in plan and another along X, which stops the turning in plan. The load on the plan
// goes on the nodes of the upper radials: the lower radials carry it, the upper ones lose
// tension.
GeneratedNet wheel(const Options& o) {
    const int n = o.size;
    const int segments = o.rings > 0 ? o.rings : 4;
    require(n >= 3, "--size must be at least 3 spokes for a wheel");
    require(countable(4LL * n * segments), "--size and --rings are too large for a wheel");
    const double outer = o.span / 2.0;
    const double inner = (o.inner < 0.0 ? o.span / 5.0 : o.inner) / 2.0;
    require(inner > 0.0 && inner < outer, "--inner must lie between 0 and --span");
    const double post = o.rise < 0.0 ? o.span / 10.0 : o.rise;
    require(post > 0.0, "--rise (the post height of a wheel) must be above 0");
    GeneratedNet net;
    add_cable_material(net, o);
    add_bar_material(net, o, "the compression ring and the posts");
    std::vector<int> rim, upper, lower;
    for (int s = 0; s < n; ++s) {
        const double c = std::cos(2.0 * kPi * s / n);
        const double d = std::sin(2.0 * kPi * s / n);
        rim.push_back(add_node(net, outer * c, outer * d, 0.0));
        upper.push_back(add_node(net, inner * c, inner * d, post / 2.0));
        lower.push_back(add_node(net, inner * c, inner * d, -post / 2.0));
    }
    // The hub ring's tension H balances the radials' pull: 2 H sin(pi / n) = T (R - r) / L.
    const double spoke = drawn_length(net, rim[0], upper[0]);
    const double ring = o.pretension * (outer - inner) / spoke / (2.0 * std::sin(kPi / n));
    for (int s = 0; s < n; ++s) {
        const std::size_t here = to_size(s);
        const std::size_t next = to_size((s + 1) % n);
        add_bar(net, 2, rim[here], rim[next]);
        add_bar(net, 2, upper[here], lower[here]);
        add_cable(net, 1, upper[here], upper[next], ring);
        add_cable(net, 1, lower[here], lower[next], ring);
    }
    const int first_upper = static_cast<int>(net.x.size()) + 1;
    for (int s = 0; s < n; ++s)
        add_segmented_cable(net, 1, upper[to_size(s)], rim[to_size(s)], segments, o.pretension);
    for (int s = 0; s < n; ++s)
        add_segmented_cable(net, 1, lower[to_size(s)], rim[to_size(s)], segments, o.pretension);
    for (int s = 0; s < n; ++s) net.supports.push_back({rim[to_size(s)], 3});
    net.supports.push_back({rim[0], 1});
    net.supports.push_back({rim[0], 2});
    net.supports.push_back({rim[static_cast<std::size_t>((n + 2) / 4)], 1});
    // The plan of each spoke is a sector of the disc: the hub node takes the sector out to half
    // a segment beyond the hub ring, each middle node a band one segment wide.
    const double step = (outer - inner) / segments;
    auto band = [n](double from, double to) { return kPi * (to * to - from * from) / n; };
    for (int s = 0; s < n; ++s) {
        net.loads.push_back({upper[to_size(s)], 3, -o.load * band(0.0, inner + step / 2.0)});
        for (int j = 1; j < segments; ++j) {
            const int node = first_upper + s * (segments - 1) + (j - 1);
            const double radius = inner + j * step;
            net.loads.push_back(
                {node, 3, -o.load * band(radius - step / 2.0, radius + step / 2.0)});
        }
    }
    net.states_note = "the cables shortened to their pretension; ring and posts stress-free";
    net.title = "Bicycle-wheel roof of " + std::to_string(n) + " spokes";
    return net;
}

}  // namespace gen
