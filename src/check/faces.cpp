#include "check/faces.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "check/panels.hpp"

namespace check {

namespace {

// The nodes joined to each node by an element, sorted, each once: those of node i (from 1) in
// neighbours[start[i - 1], start[i]).
struct Joints {
    std::vector<std::size_t> start;
    std::vector<int> neighbours;

    const int* begin(int node) const {
        return neighbours.data() + start[static_cast<std::size_t>(node - 1)];
    }
    const int* end(int node) const {
        return neighbours.data() + start[static_cast<std::size_t>(node)];
    }
    bool joined(int a, int b) const { return std::binary_search(begin(a), end(a), b); }
};

Joints adjacency(const Model& model) {
    const int n = model.node_count;
    auto inside = [n](int node) { return node >= 1 && node <= n; };
    std::vector<std::size_t> count(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= model.element_count; ++e) {
        const int a = model.elements(e).end_nodes(1);
        const int b = model.elements(e).end_nodes(2);
        if (a == b || !inside(a) || !inside(b)) continue;
        ++count[static_cast<std::size_t>(a)];
        ++count[static_cast<std::size_t>(b)];
    }
    std::vector<std::size_t> fill(static_cast<std::size_t>(n) + 1);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) fill[i] = fill[i - 1] + count[i];
    std::vector<int> all(fill[static_cast<std::size_t>(n)]);
    std::vector<std::size_t> at(fill.begin(), fill.end() - 1);
    for (int e = 1; e <= model.element_count; ++e) {
        const int a = model.elements(e).end_nodes(1);
        const int b = model.elements(e).end_nodes(2);
        if (a == b || !inside(a) || !inside(b)) continue;
        all[at[static_cast<std::size_t>(a - 1)]++] = b;
        all[at[static_cast<std::size_t>(b - 1)]++] = a;
    }
    // Each row sorted and its repeats dropped, packed to the front.
    Joints result;
    result.start.push_back(0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const auto first = all.begin() + static_cast<std::ptrdiff_t>(fill[i]);
        const auto last = all.begin() + static_cast<std::ptrdiff_t>(fill[i + 1]);
        std::sort(first, last);
        const auto kept = std::unique(first, last);
        result.neighbours.insert(result.neighbours.end(), first, kept);
        result.start.push_back(result.neighbours.size());
    }
    return result;
}

// A panel's corners in their order around it; the fourth 0 for a triangle.
using Corners = NLP::Fixed<int, 4>;

int corner_count(const Corners& corners) { return corners(4) == 0 ? 3 : 4; }

// Whether p lies inside the outline of the corners seen along n: on the same side of every
// side p0 -> q, (q - p0) x (p - p0) . n of one sign, each by more than a sine of 1e-9 between
// the side and p - p0 (a node hanging straight below a corner is not inside).
bool within(const Model& model, const Corners& corners, const Point& n, const Point& p) {
    const int count = corner_count(corners);
    int above = 0;
    int below = 0;
    for (int k = 1; k <= count; ++k) {
        const Point from = position(model, corners(k));
        const Point to = position(model, corners(k == count ? 1 : k + 1));
        const Point side = minus(to, from);
        const Point towards = minus(p, from);
        const double turn = dot(cross(side, towards), n);
        const double margin = 1e-9 * (length(side) * length(towards) * length(n));
        if (turn > margin) ++above;
        if (turn < -margin) ++below;
    }
    return above == count || below == count;
}

// Whether a node other than the corners, joined to one of them, lies inside the panel: the
// panel then encloses a smaller one, since that node's elements divide it or lead to what it
// holds inside.
bool encloses(const Model& model, const Joints& joints, const Corners& corners, const Point& n) {
    const int count = corner_count(corners);
    for (int k = 1; k <= count; ++k) {
        for (const int* e = joints.begin(corners(k)); e != joints.end(corners(k)); ++e) {
            bool corner = false;
            for (int j = 1; j <= count; ++j) corner = corner || corners(j) == *e;
            if (!corner && within(model, corners, n, position(model, *e))) return true;
        }
    }
    return false;
}

// The corners from the smallest node, the smaller of its neighbours second, reversed when the
// normal points down: a normal within 1e-6 of horizontal (or none) keeps the order of the
// numbers.
Corners upward(const Corners& corners, const Point& n) {
    if (!(n.z < -1e-6 * length(n))) return corners;
    if (corner_count(corners) == 3) return {{corners(1), corners(3), corners(2), 0}};
    return {{corners(1), corners(4), corners(3), corners(2)}};
}

// Whether the ring a-b-c-d, whose diagonals are both elements, is a braced cell: the diagonals
// cross seen along its normal (each parts the other's ends) and the ring is no more warped
// than a panel may be. Four nodes joined pairwise make one such ring at most, or none (one
// node inside the triangle of the others, or a body such as a tetrahedron).
bool braced(const Model& model, const Corners& ring) {
    const Point n = normal(model, ring);
    if (!(length(n) > 0.0)) return false;
    const Point a = position(model, ring(1));
    const Point b = position(model, ring(2));
    const Point c = position(model, ring(3));
    const Point d = position(model, ring(4));
    if (!either_side(a, c, b, d, n) || !either_side(b, d, a, c, n)) return false;
    const Warp w = warp(model, ring, n);
    return !(w.apart > kWarpLimit * w.mean);
}

// Whether the triangle a-b-c lies in a braced cell: a fourth node joined to its three corners
// makes with them a ring whose diagonals cross. The cell is one quadrilateral, and its four
// triangles would cover it twice.
bool in_braced_cell(const Model& model, const Joints& joints, int a, int b, int c) {
    for (const int* d = joints.begin(a); d != joints.end(a); ++d) {
        if (*d == b || *d == c || !joints.joined(b, *d) || !joints.joined(c, *d)) continue;
        if (braced(model, {{a, b, c, *d}}) || braced(model, {{a, b, *d, c}}) ||
            braced(model, {{a, c, b, *d}}))
            return true;
    }
    return false;
}

void add(std::vector<model::Panel>& out, const Model& model, const Joints& joints,
         const Corners& corners) {
    const Point n = normal(model, corners);
    if (encloses(model, joints, corners, n)) return;
    out.push_back(model::Panel{upward(corners, n), 0});
}

// Triangles a-b-c with a < b < c.
void triangles(std::vector<model::Panel>& out, const Model& model, const Joints& joints, int a) {
    for (const int* b = joints.begin(a); b != joints.end(a); ++b) {
        if (*b < a) continue;
        for (const int* c = joints.begin(*b); c != joints.end(*b); ++c)
            if (*c > *b && joints.joined(a, *c) && !in_braced_cell(model, joints, a, *b, *c))
                add(out, model, joints, {{a, *b, *c, 0}});
    }
}

// Rings a-b-c-d-a with a their smallest node and b < d: the paths a-b-c through each
// neighbour b above a, gathered by their far end c, give the rings as pairs of paths to the
// same c. wedges: scratch storage.
void quadrilaterals(std::vector<model::Panel>& out, const Model& model, const Joints& joints, int a,
                    std::vector<std::pair<int, int>>& wedges) {
    wedges.clear();
    for (const int* b = joints.begin(a); b != joints.end(a); ++b) {
        if (*b < a) continue;
        for (const int* c = joints.begin(*b); c != joints.end(*b); ++c)
            if (*c > a) wedges.emplace_back(*c, *b);
    }
    std::sort(wedges.begin(), wedges.end());
    for (std::size_t first = 0; first < wedges.size();) {
        std::size_t last = first;
        while (last < wedges.size() && wedges[last].first == wedges[first].first) ++last;
        const int c = wedges[first].first;
        const bool diagonal = joints.joined(a, c);
        for (std::size_t i = first; i < last; ++i) {
            for (std::size_t j = i + 1; j < last; ++j) {
                const int b = wedges[i].second;
                const int d = wedges[j].second;
                const bool crossed = joints.joined(b, d);
                if (diagonal != crossed) continue;
                if (!diagonal || braced(model, {{a, b, c, d}}))
                    add(out, model, joints, {{a, b, c, d}});
            }
        }
        first = last;
    }
}

// The corner numbers sorted, a triangle's fourth 0 last.
std::array<int, 4> key(const Corners& corners) {
    std::array<int, 4> sorted{corners(1), corners(2), corners(3), corners(4)};
    std::sort(sorted.begin(), sorted.begin() + corner_count(corners));
    return sorted;
}

void append_number(std::string& text, long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

}  // namespace

std::vector<model::Panel> faces(const Model& model) {
    const Joints joints = adjacency(model);
    std::vector<model::Panel> found;
    std::vector<std::pair<int, int>> wedges;
    for (int a = 1; a <= model.node_count; ++a) {
        triangles(found, model, joints, a);
        quadrilaterals(found, model, joints, a, wedges);
    }
    std::vector<std::pair<std::array<int, 4>, std::size_t>> order;
    order.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) order.emplace_back(key(found[i].nodes), i);
    std::sort(order.begin(), order.end());
    std::vector<model::Panel> sorted;
    sorted.reserve(found.size());
    for (const auto& entry : order) sorted.push_back(found[entry.second]);
    return sorted;
}

std::string section(const std::vector<model::Panel>& panels) {
    std::string text = ":Panels\n";
    append_number(text, static_cast<long long>(panels.size()));
    text += "\n";
    if (panels.empty()) return text;
    text += "No.  Node1  Node2  Node3  Node4\n";
    for (std::size_t i = 0; i < panels.size(); ++i) {
        append_number(text, static_cast<long long>(i + 1));
        for (int k = 1; k <= 4; ++k) {
            text += "  ";
            append_number(text, panels[i].nodes(k));
        }
        text += "\n";
    }
    return text;
}

}  // namespace check
