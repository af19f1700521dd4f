/*
 * Turns forces at nodes into arrows on the page. The table of forces first goes through measure,
 * which counts the usable ones, finds the largest and has spread thin the nodes to a drawable
 * number. The resulting Arrows then goes to arrows, which scales each force by that largest one
 * and collects the strokes of arrow in a single path. Both steps need the same force table and the
 * same drawn geometry, since Arrows holds only node numbers.
 */
#include "drawing/svg_arrows.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "drawing/svg.hpp"
#include "drawing/svg_text.hpp"

namespace drawing::marks {

using page::drawable;
using page::Layout;
using page::place;
using page::Point;
using page::views;
using results::TextFile;

namespace {

// The plain sum of squares passes NaN on and can overflow to infinity; measure leaves out both.
double magnitude(const model::NodeTable<double>& force, int i) {
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + force(i, k) * force(i, k);
    return std::sqrt(squares);
}

}  // namespace

// The box of the points is cut into cubes, the smallest (growing by a quarter from a limit-th of
// the box) that leave no more occupied cubes than the limit, and of each occupied cube the point
// nearest its centre is taken. Every k-th in numbering would follow the numbering instead, which
// on a grid is one edge or a few rows.
std::vector<int> spread(const std::vector<int>& points, const NLP::Vector& x, const NLP::Vector& y,
                        const NLP::Vector& z) {
    std::vector<int> placed;
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    for (const int i : points) {
        const double p[3] = {x(i), y(i), z(i)};
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        for (int k = 0; k < 3; ++k) {
            // An empty list marks the first finite point, which sets both bounds, so the point may
            // be added only after this loop.
            if (placed.empty() || p[k] < low[k]) low[k] = p[k];
            if (placed.empty() || p[k] > high[k]) high[k] = p[k];
        }
        placed.push_back(i);
    }
    if (placed.size() <= static_cast<std::size_t>(svg_arrow_limit)) return placed;
    double extent = 0.0;
    for (int k = 0; k < 3; ++k)
        if (high[k] - low[k] > extent) extent = high[k] - low[k];
    // Points that all coincide give no cube size to start from, so one stands for them all; an
    // extent that overflowed ends here too.
    if (!(extent > 0.0) || !std::isfinite(extent)) return {placed.front()};
    // A cube is at least a limit-th of the box, so that its index along an axis stays within
    // 0..limit: three indices make one key.
    constexpr long long kAxis = svg_arrow_limit + 2;
    double cube = extent / svg_arrow_limit;
    for (;;) {
        // Cube -> (squared distance from its centre, point).
        std::unordered_map<long long, std::pair<double, int>> cubes;
        for (const int i : placed) {
            const double p[3] = {x(i), y(i), z(i)};
            long long key = 0;
            double squares = 0.0;
            for (int k = 0; k < 3; ++k) {
                double cell = std::floor((p[k] - low[k]) / cube);
                // The point at the far edge falls on index 1000, and rounding must not carry it
                // further, or keys of different cubes could coincide.
                if (cell > svg_arrow_limit) cell = svg_arrow_limit;
                // The indices are digits in base 1002: cells 2, 0 and 5 give 2 * 1004004 + 0 + 5 =
                // 2008013.
                key = key * kAxis + static_cast<long long>(cell);
                const double off = p[k] - (low[k] + (cell + 0.5) * cube);
                squares = squares + off * off;
            }
            const auto [at, added] = cubes.try_emplace(key, squares, i);
            // Equal distances go to the lower number, so the choice does not depend on the order
            // of the points.
            if (!added && (squares < at->second.first ||
                           (squares == at->second.first && i < at->second.second)))
                at->second = {squares, i};
        }
        if (cubes.size() <= static_cast<std::size_t>(svg_arrow_limit)) {
            std::vector<int> chosen;
            chosen.reserve(cubes.size());
            for (const auto& [key, nearest] : cubes) chosen.push_back(nearest.second);
            // The map's order is unspecified; sorting gives the order of the nodes and the same
            // output on each platform.
            std::sort(chosen.begin(), chosen.end());
            return chosen;
        }
        // The loop must end: after at most 31 enlargements the cube exceeds the box and all points
        // share one cube.
        cube *= 1.25;
    }
}

Arrows measure(const model::NodeTable<double>& force, const results::Report& drawn) {
    Arrows a;
    if (!force.created()) return a;
    std::vector<int> nodes;
    for (int i = 1; i <= force.rows(); ++i) {
        const double m = magnitude(force, i);
        if (!(m > 0.0) || !std::isfinite(m)) continue;
        ++a.count;
        nodes.push_back(i);
        // Taken over all the forces, before thinning, so the scale holds even if the node with the
        // largest one is not drawn.
        if (m > a.largest) a.largest = m;
    }
    a.nodes = spread(nodes, drawn.coord_x, drawn.coord_y, drawn.coord_z);
    return a;
}

void arrow(Path& d, Point tip, double dx, double dy) {
    const double length = std::hypot(dx, dy);
    // Also keeps the divisions by length below away from zero.
    if (length < 0.5) return;
    const Point tail{tip.x - dx, tip.y - dy};
    d.stroke(tail, tip);
    // The head is 35% of a short arrow and at most 7 pixels, reached at a length of 20. An arrow
    // of (40, 0) with its tip at (100, 50) has its tail at (60, 50) and barbs from (93, 53.5) and
    // (93, 46.5).
    const double head = length * 0.35 < 7.0 ? length * 0.35 : 7.0;
    const double ux = dx / length;
    const double uy = dy / length;
    d.stroke(Point{tip.x - head * ux - 0.5 * head * uy, tip.y - head * uy + 0.5 * head * ux}, tip);
    d.stroke(Point{tip.x - head * ux + 0.5 * head * uy, tip.y - head * uy - 0.5 * head * ux}, tip);
}

void arrows(TextFile& file, const char* id, const char* colour, bool from_node,
            const model::NodeTable<double>& force, const Arrows& a, const results::Report& drawn,
            const Layout& layout) {
    file.text("<g id=\"");
    file.text(id);
    file.text("\">\n");
    Path d;
    for (const int i : a.nodes) {
        for (int f = 0; f < (a.elevations ? 3 : 1); ++f) {
            const Point p = place(layout, f, drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i));
            if (!drawable(p)) continue;
            // Only the components in the plane of the view count, so a force square to it shrinks
            // to nothing and arrow drops it. The divisor is above 0 whenever a.nodes holds a node.
            const double u = force(i, views[f].u) / a.largest * page::arrow;
            const double v = force(i, views[f].v) / a.largest * page::arrow;
            // The page's y runs downwards, hence the minus on v. With u = 10 and v = 20 at a node
            // drawn at (200, 300), a reaction's tip is (210, 280) and its tail falls back on the
            // node.
            const Point tip = from_node ? Point{p.x + u, p.y - v} : p;
            arrow(d, tip, u, -v);
        }
    }
    path(file, d,
         std::string("stroke=\"") + colour +
             "\" stroke-width=\"1.3\" fill=\"none\" stroke-linecap=\"round\"");
    file.text("</g>\n");
}

void legend_arrow(TextFile& file, double x, double y, const char* colour,
                  const std::string& words) {
    Path d;
    // The tip is given, so the tail lands on x; 4 pixels above the baseline centres the arrow on
    // the words.
    arrow(d, Point{x + page::arrow, y - 4.0}, page::arrow, 0.0);
    path(file, d, std::string("stroke=\"") + colour + "\" stroke-width=\"1.3\" fill=\"none\"");
    text_at(file, x + page::arrow + 8.0, y, words);
}

}  // namespace drawing::marks
