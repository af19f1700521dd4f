/*
 * Writes a model file for a roof whose prescribed stresses balance each other. Coordinates come
 * first, the forces follow from the geometry, and one helper appends each element together with
 * its state line, so the order of the add loops fixes the element numbers. Supports and loads are
 * counted while they are written, because each section states its count ahead of its lines.
 */
#include "support/wheel.hpp"

#include <cmath>
#include <numbers>

#include "support/figure.hpp"

namespace support {

// Two ring bars meet at a node, and each gives sin(pi / n) of its force along the radius. For n =
// 8 and radial 10 that makes 10 / (2 x 0.38268) = 13.066, or 26.131 with posts.
double ring_force(const Wheel& wheel) {
    const double layers = wheel.posts ? 2.0 : 1.0;
    return (layers * wheel.radial) / (2.0 * std::sin(std::numbers::pi / wheel.n));
}

std::string wheel(const Wheel& w) {
    const int n = w.n;
    const int rings = w.posts ? 3 : 2;
    const double area = 0.001;
    // With posts the hubs are 1 above and 1 below the outer ring.
    const double rise = w.posts ? 1.0 : 0.0;
    std::string nodes;
    for (int ring = 0; ring < rings; ++ring) {
        const double r = ring == 0 ? w.radius : 2.0;
        const double z = ring == 0 ? 0.0 : ring == 1 ? rise : -rise;
        for (int i = 0; i < n; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / n;
            nodes += std::to_string(ring * n + i + 1) + " " + figure(r * std::cos(angle)) + " " +
                     figure(r * std::sin(angle)) + " " + figure(z) + "\n";
        }
    }
    // The horizontal part of each radial is the radial force, which the rings balance; with
    // posts the radials slope, and the posts balance their vertical parts.
    const double run = w.radius - 2.0;
    // For radius 10 with posts, run is 8 and sloped 8.0623, so layer is 10.078 for a horizontal
    // part of 10. The radius must not be 2, since run is a divisor.
    const double sloped = std::sqrt(run * run + rise * rise);
    const double layer = w.radial * (sloped / run);
    const double hub = w.radial / (2.0 * std::sin(std::numbers::pi / n));
    std::string elements;
    std::string states;
    int count = 0;
    auto add = [&](int a, int b, int material, double force) {
        count = count + 1;
        elements += std::to_string(count) + " " + std::to_string(a) + " " + std::to_string(b) +
                    " " + std::to_string(material) + "\n";
        states += std::to_string(count) + " 2 " + figure(force / area) + "\n";
    };
    const double outer = w.rings != 0.0 ? w.rings : ring_force(w);
    for (int i = 1; i <= n; ++i) add(i, i % n + 1, 2, -outer);
    for (int i = 1; i <= n; ++i) add(n + i, n + i % n + 1, 1, w.rings != 0.0 ? w.rings : hub);
    for (int i = 1; i <= n; ++i) {
        add(i, n + i, 1, layer);
        if (w.radial_cut == 0.0) continue;
        // The line just added ends in the state 2, a blank, the stress and a line feed. Erasing
        // from that 2 onwards leaves the element number and a blank for the new state.
        states.erase(states.rfind(' ', states.size() - 2) - 1);
        states += "1 " + figure(w.radial_cut) + "\n";
    }
    if (w.posts) {
        for (int i = 1; i <= n; ++i) add(2 * n + i, 2 * n + i % n + 1, 1, hub);
        for (int i = 1; i <= n; ++i) add(i, 2 * n + i, 1, layer);
        // The post takes the vertical part of the sloped radial: 10 x 1 / 8 = 1.25 for the default
        // radius and force.
        for (int i = 1; i <= n; ++i) add(n + i, 2 * n + i, 2, -(layer * (rise / sloped)));
    }
    std::string supports;
    int held = 0;
    for (int i = 1; i <= n; ++i) {
        // For n = 8 these are nodes 1, 3 and 6, so held ends at 8 + 3 x 2 = 14.
        const bool pinned = i == 1 || i == 1 + n / 3 || i == 1 + 2 * n / 3;
        for (int k = pinned ? 1 : 3; k <= 3; ++k) {
            supports += std::to_string(i) + " " + std::to_string(k) + " 0\n";
            held = held + 1;
        }
    }
    std::string loads;
    int loaded = 0;
    for (int i = n + 1; i <= rings * n && w.hub_load != 0.0; ++i) {
        loads += std::to_string(i) + " 3 " + figure(w.hub_load) + "\n";
        loaded = loaded + 1;
    }
    return "Wheel roof\n:Run\n0.9 20 1.0E-3 1 500 5\n:Nodes\n" + std::to_string(rings * n) +
           "\nNo. X Y Z\n" + nodes +
           ":Materials\n2\nNo. E A W\n1 1.6E8 0.001 0 the cables\n2 2.1E8 0.001 0 bar, the "
           "compression ring\n:Elements\n" +
           std::to_string(count) + "\nNo. 1 2 M\n" + elements + ":States\n" +
           std::to_string(count) + "\nNo. State Cut\n" + states + ":Supports\n" +
           std::to_string(held) + "\nNode Dir Disp\n" + supports + ":Loads\n" +
           std::to_string(loaded) + (loaded > 0 ? "\nNode Dir Force\n" : "\n") + loads;
}

}  // namespace support
