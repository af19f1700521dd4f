#include "gen/nets.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "model/errors.hpp"

namespace gen {

namespace {

constexpr double kPi = 3.14159265358979323846;

int add_node(Net& net, double x, double y, double z) {
    net.x.push_back(x);
    net.y.push_back(y);
    net.z.push_back(z);
    return static_cast<int>(net.x.size());
}

// A cable between two nodes, shortened so that its tension in the drawn geometry is the
// pretension: T = EA r / (1 - r) with r = cut / L gives cut = L T / (EA + T).
void add_cable(Net& net, const Options& o, int a, int b, double pretension) {
    const double dx = net.x[b - 1] - net.x[a - 1];
    const double dy = net.y[b - 1] - net.y[a - 1];
    const double dz = net.z[b - 1] - net.z[a - 1];
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double stiffness = o.modulus * o.area;
    net.cables.push_back({a, b, length * pretension / (stiffness + pretension)});
}

void add_cable(Net& net, const Options& o, int a, int b) { add_cable(net, o, a, b, o.pretension); }

void hold(Net& net, int node) {
    for (int k = 1; k <= 3; ++k) net.supports.push_back({node, k});
}

double rise_of(const Options& o) { return o.rise < 0.0 ? o.span / 5.0 : o.rise; }

// A square plan of side x side nodes, the boundary held, cables both ways between neighbours
// (for each node its cable along X, then along Y).
Net square(const Options& o, bool saddle) {
    if (o.size < 3) throw model::UseError("--size must be at least 3 for a square net");
    Net net;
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
            if (c + 1 < n) add_cable(net, o, node(r, c), node(r, c + 1));
            if (r + 1 < n) add_cable(net, o, node(r, c), node(r + 1, c));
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
Net radial(const Options& o) {
    const int spokes = o.size;
    const int rings = o.rings > 0 ? o.rings : std::max(2, o.size / 4);
    if (spokes < 3 || rings < 2)
        throw model::UseError("a radial net needs --size (spokes) >= 3 and --rings >= 2");
    const double outer = o.span / 2.0;
    const double inner = (o.inner < 0.0 ? o.span / 5.0 : o.inner) / 2.0;
    if (!(inner > 0.0 && inner < outer))
        throw model::UseError("--inner must lie between 0 and --span");
    Net net;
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
            if (ring + 1 < rings) add_cable(net, o, node(ring, s), node(ring + 1, s));
            // The outer ring is held: cables along it would carry nothing to the net.
            if (ring + 1 < rings) add_cable(net, o, node(ring, s), node(ring, (s + 1) % spokes));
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

// A four-point sail: a square plan whose corners are the only anchors, two opposite ones raised,
// spanned by a diamond of cables at 45 degrees to the sides and bordered by edge cables of
// five times the pretension. The nodes are the points (i, j) of a grid of 2 size steps per side
// with i + j even; as drawn they lie on the hyperbolic paraboloid through the corners, where the
// diamond's two families balance each other, while the straight edges have yet to find their
// curve. With stiff strands and a small pretension its stiffness across the cables is tiny
// against that along them: a hard net for a first-order minimiser.
Net sail(const Options& o) {
    if (o.size < 1) throw model::UseError("--size must be at least 1 for a sail");
    Net net;
    const int m = 2 * o.size;
    const double step = o.span / m;
    const double rise = rise_of(o);
    std::vector<int> number((m + 1) * (m + 1), 0);
    auto at = [m](int i, int j) { return i * (m + 1) + j; };
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= m; ++j) {
            if ((i + j) % 2 != 0) continue;
            const double u = 1.0 * i / m;
            const double v = 1.0 * j / m;
            number[at(i, j)] =
                add_node(net, i * step, j * step, rise * (1.0 - u - v + 2.0 * u * v));
        }
    for (int i = 0; i < m; ++i)
        for (int j = 0; j <= m; ++j) {
            if ((i + j) % 2 != 0) continue;
            if (j + 1 <= m) add_cable(net, o, number[at(i, j)], number[at(i + 1, j + 1)]);
            if (j >= 1) add_cable(net, o, number[at(i, j)], number[at(i + 1, j - 1)]);
        }
    // Edge cables between the nodes of each side, two grid steps apart.
    for (int k = 0; k + 2 <= m; k += 2) {
        add_cable(net, o, number[at(k, 0)], number[at(k + 2, 0)], 5.0 * o.pretension);
        add_cable(net, o, number[at(k, m)], number[at(k + 2, m)], 5.0 * o.pretension);
        add_cable(net, o, number[at(0, k)], number[at(0, k + 2)], 5.0 * o.pretension);
        add_cable(net, o, number[at(m, k)], number[at(m, k + 2)], 5.0 * o.pretension);
    }
    for (const int corner : {at(0, 0), at(m, 0), at(0, m), at(m, m)}) hold(net, number[corner]);
    // Each free node carries the plan area of its diamond, 2 step^2 (half of it on a side).
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= m; ++j) {
            if ((i + j) % 2 != 0) continue;
            const bool corner = (i == 0 || i == m) && (j == 0 || j == m);
            if (corner) continue;
            const bool side = i == 0 || i == m || j == 0 || j == m;
            const double area = (side ? 1.0 : 2.0) * step * step;
            net.loads.push_back({number[at(i, j)], 3, -o.load * area});
        }
    net.title = "Four-point sail of " + std::to_string(net.x.size()) + " nodes";
    return net;
}

// One cable of size segments hanging in a parabola of the given sag between two held ends.
Net cable(const Options& o) {
    if (o.size < 2) throw model::UseError("--size must be at least 2 segments for a cable");
    Net net;
    const double sag = rise_of(o);
    for (int i = 0; i <= o.size; ++i) {
        const double x = o.span * i / o.size;
        const double u = 2.0 * x / o.span - 1.0;
        add_node(net, x, 0.0, -sag * (1.0 - u * u));
    }
    for (int i = 1; i <= o.size; ++i) add_cable(net, o, i, i + 1);
    hold(net, 1);
    hold(net, o.size + 1);
    // The cable stays in its vertical plane.
    for (int i = 2; i <= o.size; ++i) net.supports.push_back({i, 2});
    for (int i = 2; i <= o.size; ++i) net.loads.push_back({i, 3, -o.load});
    net.title = "Cable of " + std::to_string(o.size) + " segments between two supports";
    return net;
}

// Buffered writing with std::to_chars: shortest text that reads back to the same double.
class Writer {
  public:
    explicit Writer(std::FILE* file) : file_(file) {}
    ~Writer() { flush(); }
    bool ok() { return flush() && std::fflush(file_) == 0 && !std::ferror(file_); }
    Writer& text(const std::string& words) {
        for (char c : words) put(c);
        return *this;
    }
    Writer& number(double value) {
        room(32);
        used_ = static_cast<std::size_t>(
            std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value).ptr - buffer_);
        return *this;
    }
    Writer& number(long long value) {
        room(24);
        used_ = static_cast<std::size_t>(
            std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value).ptr - buffer_);
        return *this;
    }
    Writer& number(int value) { return number(static_cast<long long>(value)); }
    Writer& put(char c) {
        room(1);
        buffer_[used_++] = c;
        return *this;
    }

  private:
    void room(std::size_t n) {
        if (sizeof buffer_ - used_ < n) flush();
    }
    bool flush() {
        const bool written = std::fwrite(buffer_, 1, used_, file_) == used_;
        used_ = 0;
        return written;
    }
    std::FILE* file_;
    char buffer_[1 << 16];
    std::size_t used_ = 0;
};

}  // namespace

Net build(const Options& o) {
    if (o.kind == "hypar") return square(o, true);
    if (o.kind == "flat") return square(o, false);
    if (o.kind == "radial") return radial(o);
    if (o.kind == "cable") return cable(o);
    if (o.kind == "sail") return sail(o);
    throw model::UseError("unknown kind of net '" + o.kind +
                          "' (hypar, flat, radial, cable or sail)");
}

bool write(const Net& net, const Options& o, std::FILE* file) {
    Writer w(file);
    const int nodes = static_cast<int>(net.x.size());
    const int cables = static_cast<int>(net.cables.size());
    w.text(net.title).text(", written by cablenet-gen\n");
    w.text(
        ":Run parameters  curvature factor, line search limit, tolerance factor, force scale, "
        "iteration limit, memory size\n");
    w.number(o.curvature).put(' ').number(o.line_search).put(' ').number(o.tolerance).put(' ');
    w.number(o.force_scale).put(' ').number(o.iterations).put(' ').number(o.memory).put('\n');
    w.text(":Nodes\n").number(nodes).text("\nNo. X Y Z\n");
    for (int i = 0; i < nodes; ++i) {
        w.number(i + 1).put(' ').number(net.x[i]).put(' ').number(net.y[i]).put(' ');
        w.number(net.z[i]).put('\n');
    }
    w.text(":Materials\n1\nNo. Modulus Area Weight\n1 ").number(o.modulus).put(' ');
    w.number(o.area).put(' ').number(o.weight).put('\n');
    w.text(":Elements\n").number(cables).text("\nNo. End1 End2 Material\n");
    for (int e = 0; e < cables; ++e) {
        w.number(e + 1).put(' ').number(net.cables[e].end1).put(' ');
        w.number(net.cables[e].end2).text(" 1\n");
    }
    w.text(":States  every cable shortened to its pretension\n").number(cables);
    w.text("\nNo. State Cut\n");
    for (int e = 0; e < cables; ++e)
        w.number(e + 1).text(" 1 ").number(net.cables[e].cut).put('\n');
    w.text(":Supports\n").number(static_cast<int>(net.supports.size()));
    w.text("\nNode Direction Displacement\n");
    for (const auto& s : net.supports) w.number(s.node).put(' ').number(s.direction).text(" 0\n");
    w.text(":Loads\n").number(static_cast<int>(net.loads.size()));
    w.text("\nNode Direction Force\n");
    for (const auto& l : net.loads)
        w.number(l.node).put(' ').number(l.direction).put(' ').number(l.force).put('\n');
    return w.ok();
}

}  // namespace gen
