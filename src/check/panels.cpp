#include "check/panels.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "check/wording.hpp"

namespace check {

Point position(const Model& model, int node) {
    return {model.coord_x(node), model.coord_y(node), model.coord_z(node)};
}

Point minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Point cross(const Point& a, const Point& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double length(const Point& a) { return std::sqrt(dot(a, a)); }

Point normal(const Model& model, const NLP::Fixed<int, 4>& corners) {
    const Point a = position(model, corners(1));
    const Point b = position(model, corners(2));
    const Point c = position(model, corners(3));
    if (corners(4) == 0) return cross(minus(b, a), minus(c, a));
    const Point d = position(model, corners(4));
    return cross(minus(c, a), minus(d, b));
}

// The diagonals a-c and b-d lie in two parallel planes normal to n = (c - a) x (d - b): the
// distance between the lines is |(b - a) . n| / |n|, zero for a plane quadrilateral.
Warp warp(const Model& model, const NLP::Fixed<int, 4>& corners, const Point& n) {
    const Point a = position(model, corners(1));
    const Point b = position(model, corners(2));
    const Point c = position(model, corners(3));
    const Point d = position(model, corners(4));
    return {std::fabs(dot(minus(b, a), n)) / length(n),
            (length(minus(c, a)) + length(minus(d, b))) / 2.0};
}

namespace {

std::string named_panel(int number) { return "panel " + std::to_string(number); }

// Whether every corner is a node of the net, once; tells those that are not.
bool cornered(std::vector<Finding>& out, const Model& model, const model::Panel& panel,
              int number) {
    bool sound = true;
    for (int k = 1; k <= 4; ++k) {
        const int node = panel.nodes(k);
        if (node == 0) {
            if (k == 4) continue;
            warn(out, panel.line,
                 named_panel(number) + ": its corner " + std::to_string(k) +
                     " is node 0: only the fourth may be 0, which makes a triangle");
            sound = false;
        } else if (node < 1 || node > model.node_count) {
            warn(out, panel.line,
                 named_panel(number) + ": node " + std::to_string(node) +
                     " is no node of the net (1.." + std::to_string(model.node_count) + ")");
            sound = false;
        } else {
            for (int j = 1; j < k; ++j) {
                if (panel.nodes(j) != node) continue;
                warn(out, panel.line,
                     named_panel(number) + " names node " + std::to_string(node) +
                         " twice: its corners must be three or four different nodes");
                sound = false;
                break;
            }
        }
    }
    return sound;
}

// The longest side of the panel, around its corners in order.
double longest_side(const Model& model, const NLP::Fixed<int, 4>& corners) {
    const int count = corners(4) == 0 ? 3 : 4;
    double longest = 0.0;
    for (int k = 1; k <= count; ++k) {
        const int next = k == count ? 1 : k + 1;
        longest = std::max(
            longest, length(minus(position(model, corners(next)), position(model, corners(k)))));
    }
    return longest;
}

void warped(std::vector<Finding>& out, const Model& model, const model::Panel& panel, int number,
            const Point& n) {
    const auto [apart, mean] = check::warp(model, panel.nodes, n);
    const double warp = apart / mean;
    if (!(warp > kWarpLimit)) return;
    warn(out, panel.line,
         named_panel(number) + " is warped: its diagonals pass " + check::number(apart) +
             " apart, " + check::number(warp) + " of their mean length " + check::number(mean) +
             " (above " + check::number(kWarpLimit) +
             "): it is no plane surface and its normal is a compromise; split it into two "
             "triangles along the diagonal the surface follows");
}

}  // namespace

std::vector<Finding> panels(const Model& model, const std::vector<model::Panel>& panels) {
    std::vector<Finding> out;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const model::Panel& panel = panels[i];
        const int number = static_cast<int>(i + 1);
        // A number no line of the file names (told with the section).
        if (panel.line == 0 && panel.nodes(1) == 0 && panel.nodes(2) == 0 && panel.nodes(3) == 0 &&
            panel.nodes(4) == 0)
            continue;
        if (!cornered(out, model, panel, number)) continue;
        const Point n = normal(model, panel.nodes);
        const double area = length(n) / 2.0;
        const double side = longest_side(model, panel.nodes);
        if (!(area > kAreaLimit * (side * side))) {
            warn(out, panel.line,
                 named_panel(number) + " has no area: " + check::number(area) +
                     " against a longest side of " + check::number(side) +
                     " (its corners on one line, or a quadrilateral's corners in an order across "
                     "it): a pressure on it loads nothing and its normal has no direction");
            continue;
        }
        if (panel.nodes(4) != 0) warped(out, model, panel, number, n);
    }
    return out;
}

}  // namespace check
