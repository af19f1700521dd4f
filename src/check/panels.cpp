#include "check/panels.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

bool either_side(const Point& from, const Point& to, const Point& p, const Point& q,
                 const Point& n) {
    const Point along = minus(to, from);
    const double side_p = dot(cross(along, minus(p, from)), n);
    const double side_q = dot(cross(along, minus(q, from)), n);
    return (side_p > 0.0 && side_q < 0.0) || (side_p < 0.0 && side_q > 0.0);
}

Point normal(const Model& model, const NLP::Fixed<int, 4>& corners) {
    const Point a = position(model, corners(1));
    const Point b = position(model, corners(2));
    const Point c = position(model, corners(3));
    // Unit right triangle (0,0,0), (1,0,0), (0,1,0): the result is (0,0,1), twice the area of 1/2.
    if (corners(4) == 0) return cross(minus(b, a), minus(c, a));
    const Point d = position(model, corners(4));
    // Unit square in order around its outline: (1,1,0) x (-1,1,0) = (0,0,2), area 1. With the last
    // two corners swapped both diagonals are (0,1,0) and the result is zero, which the area test
    // catches.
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
            // Only earlier corners are compared, so a pair is told once, at its later corner; the
            // break keeps a node named three times from being told twice at the third.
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
        // The last corner joins back to the first, which closes the outline; for a triangle that
        // is the third.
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

// "1 4 3 2": the corners of a panel in the other order, from the same first one.
std::string reversed_order(const NLP::Fixed<int, 4>& corners) {
    const int count = corners(4) == 0 ? 3 : 4;
    std::string text = std::to_string(corners(1));
    for (int k = count; k >= 2; --k) text += " " + std::to_string(corners(k));
    return text + (count == 3 ? " 0" : "");
}

// The mean of a panel's corners.
Point centre(const Model& model, const NLP::Fixed<int, 4>& corners) {
    const int count = corners(4) == 0 ? 3 : 4;
    Point sum{0.0, 0.0, 0.0};
    for (int k = 1; k <= count; ++k) {
        const Point p = position(model, corners(k));
        sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    }
    return {sum.x / count, sum.y / count, sum.z / count};
}

// Whether panels a and b lie on either side of their side from u to v, seen along a's normal:
// then they are neighbours on a surface, and not one over the other.
bool across(const Model& model, const model::Panel& a, const model::Panel& b, int u, int v) {
    return either_side(position(model, u), position(model, v), centre(model, a.nodes),
                       centre(model, b.nodes), normal(model, a.nodes));
}

// Two panels beside each other go along the side they share in opposite directions when their
// normals point to the same side of the surface. Neighbours share one side, exactly two panels
// have it (a ridge where more meet joins none) and they lie across it. The panels so joined are
// told apart into those of each way round; in each group, the fewer are the reversed ones (of
// as many, those without its first panel), each named with the neighbours it runs against.
// sound: the panels with corners and area, by index.
void reversed(std::vector<Finding>& out, const Model& model,
              const std::vector<model::Panel>& panels, const std::vector<std::size_t>& sound) {
    struct Pass {
        std::size_t panel;
        bool forward;  // from the smaller node to the larger
    };
    std::map<std::pair<int, int>, std::vector<Pass>> sides;
    for (const std::size_t p : sound) {
        const NLP::Fixed<int, 4>& corners = panels[p].nodes;
        const int count = corners(4) == 0 ? 3 : 4;
        for (int k = 1; k <= count; ++k) {
            const int from = corners(k);
            const int to = corners(k == count ? 1 : k + 1);
            sides[{std::min(from, to), std::max(from, to)}].push_back(Pass{p, from < to});
        }
    }
    struct Shared {
        int sides = 0;
        bool against = false;  // going the same way along it
        bool across = false;
    };
    std::map<std::pair<std::size_t, std::size_t>, Shared> pairs;
    for (const auto& [side, passes] : sides) {
        if (passes.size() != 2 || passes[0].panel == passes[1].panel) continue;
        const std::size_t a = std::min(passes[0].panel, passes[1].panel);
        const std::size_t b = std::max(passes[0].panel, passes[1].panel);
        Shared& shared = pairs[{a, b}];
        shared.sides += 1;
        shared.against = passes[0].forward == passes[1].forward;
        shared.across = across(model, panels[a], panels[b], side.first, side.second);
    }
    // Each panel's neighbours, and whether each goes the same way along the side they share.
    std::vector<std::vector<std::pair<std::size_t, bool>>> beside(panels.size());
    for (const auto& [pair, shared] : pairs) {
        if (shared.sides != 1 || !shared.across) continue;
        beside[pair.first].emplace_back(pair.second, shared.against);
        beside[pair.second].emplace_back(pair.first, shared.against);
    }
    std::vector<int> way(panels.size(), -1);
    for (const std::size_t first : sound) {
        if (way[first] >= 0) continue;
        std::vector<std::size_t> group{first};
        way[first] = 0;
        for (std::size_t next = 0; next < group.size(); ++next)
            for (const auto& [other, against] : beside[group[next]]) {
                if (way[other] >= 0) continue;
                way[other] = way[group[next]] ^ static_cast<int>(against);
                group.push_back(other);
            }
        std::size_t others = 0;
        for (const std::size_t p : group) others += static_cast<std::size_t>(way[p]);
        if (others == 0) continue;
        const int wrong = 2 * others <= group.size() ? 1 : 0;
        std::sort(group.begin(), group.end());
        for (const std::size_t p : group) {
            if (way[p] != wrong) continue;
            std::vector<int> against;
            for (const auto& [other, opposed] : beside[p])
                if (opposed && way[other] != wrong) against.push_back(static_cast<int>(other + 1));
            std::sort(against.begin(), against.end());
            // Within a block of reversed panels, one may have only reversed ones beside it.
            const std::string whom = against.empty()
                                         ? "the rest of the surface, as the panels beside it do"
                                         : named("panel", against) + " beside it";
            warn(out, panels[p].line,
                 named_panel(static_cast<int>(p + 1)) + " runs against " + whom +
                     ": its corners go round the other way, so its normal points to the other "
                     "side of the surface and a pressure normal to the panels pushes it the "
                     "other way; give them in the other order (" +
                     reversed_order(panels[p].nodes) + ")");
        }
    }
}

}  // namespace

std::vector<Finding> panels(const Model& model, const std::vector<model::Panel>& panels) {
    std::vector<Finding> out;
    std::vector<std::size_t> sound;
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
        sound.push_back(i);
        if (panel.nodes(4) != 0) warped(out, model, panel, number, n);
    }
    reversed(out, model, panels, sound);
    return out;
}

}  // namespace check
