/*
 * Turns a set of options into a net held as plain lists. build checks the options, fills in the
 * defaults that depend on the kind, passes them to the builder of that kind and refuses a result
 * holding a number that is not finite. The helpers before it append to the net they are given and
 * name nodes and materials by 1-based numbers. A cable's end nodes and material must be in the
 * lists before the cable is added, since its shortening is computed from them. Options that cannot
 * be used end in a model::UseError.
 */
#include "gen/nets.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gen/parts.hpp"
#include "mechanics/law.hpp"
#include "model/errors.hpp"
#include "nlp/index.hpp"

namespace gen {

using NLP::to_size;

int add_node(GeneratedNet& net, double x, double y, double z) {
    net.x.push_back(x);
    net.y.push_back(y);
    net.z.push_back(z);
    // The size after the push is the new node's 1-based number: the first node gets 1.
    return static_cast<int>(net.x.size());
}

double drawn_length(const GeneratedNet& net, int a, int b) {
    const std::size_t i = to_size(a - 1);  // the places of nodes a and b
    const std::size_t j = to_size(b - 1);
    return mechanics::chord(net.x[j] - net.x[i], net.y[j] - net.y[i], net.z[j] - net.z[i]);
}

// T = EA r / (1 - r) with r = cut / L gives cut = L T / (EA + T).
void add_cable(GeneratedNet& net, int material, int a, int b, double pretension) {
    const double length = drawn_length(net, a, b);
    const GeneratedNet::Material& m = net.materials[to_size(material - 1)];
    const double stiffness = m.modulus * m.area;
    // With the default stiffness of 1.6e8 x 1.5e-4 = 24000 kN and 30 kN of pretension, an element
    // 1 m long is shortened by 30 / 24030 = 0.00125 m. A pretension of 0 gives a cut of 0.
    net.elements.push_back({a, b, material, 1, length * pretension / (stiffness + pretension)});
}

void add_bar(GeneratedNet& net, int material, int a, int b) {
    net.elements.push_back({a, b, material, 0, 0.0});
}

void add_segmented_cable(GeneratedNet& net, int material, int a, int b, int segments,
                         double pretension) {
    // Places are kept rather than references to the coordinates, because add_node grows the
    // vectors and may move their contents.
    const std::size_t i = to_size(a - 1);  // the places of nodes a and b
    const std::size_t j = to_size(b - 1);
    int from = a;
    // Adds segments - 1 nodes, numbered consecutively from a towards b; wheel relies on that order
    // to find the nodes it loads. Four segments put them at t = 0.25, 0.5 and 0.75; with one
    // segment the loop is skipped and a single cable joins a to b.
    for (int k = 1; k < segments; ++k) {
        const double t = 1.0 * k / segments;
        const int to =
            add_node(net, net.x[i] + t * (net.x[j] - net.x[i]),
                     net.y[i] + t * (net.y[j] - net.y[i]), net.z[i] + t * (net.z[j] - net.z[i]));
        add_cable(net, material, from, to, pretension);
        from = to;
    }
    add_cable(net, material, from, b, pretension);
}

void add_cable_material(GeneratedNet& net, const Options& o) {
    net.materials.push_back({o.modulus, o.area, o.weight, false, ""});
}

// Structural steel: 210 GPa, 78.5 kN/m3.
void add_bar_material(GeneratedNet& net, const Options& o, const std::string& remark) {
    // Units are kN and m: the default bar_area of 0.004 m2 weighs 78.5 x 0.004 = 0.314 kN/m.
    net.materials.push_back({2.1e8, o.bar_area, 78.5 * o.bar_area, true, remark});
}

void hold(GeneratedNet& net, int node) {
    for (int k = 1; k <= 3; ++k) net.supports.push_back({node, k});
}

void require(bool test, const std::string& message) {
    if (!test) throw model::UseError(message);
}

namespace {

bool positive(double value) { return std::isfinite(value) && value > 0.0; }

// What every kind needs, and the options that belong to one kind only.
void check(const Options& o) {
    // An option counts as given when it differs from these defaults, so one set to its default
    // value passes for any kind.
    const Options d;
    require(o.span == d.span || positive(o.span), "--span must be a length above 0");
    require(positive(o.modulus), "--modulus must be above 0");
    require(positive(o.area), "--area must be above 0");
    require(std::isfinite(o.weight) && o.weight >= 0.0, "--weight must be 0 or more");
    require(std::isfinite(o.pretension) && o.pretension >= 0.0, "--pretension must be 0 or more");
    require(std::isfinite(o.load) && std::isfinite(o.point), "--load and --point must be numbers");
    require(std::isfinite(o.rise) && std::isfinite(o.inner), "--rise and --inner must be numbers");
    require(positive(o.bar_area), "--bar-area must be above 0");
    require(o.rings >= 0, "--rings must be 0 or more");
    // Both comparisons are false for a NaN, so it is refused here without a separate test.
    require(o.curvature > 0.0 && o.curvature < 1.0, "--curvature must lie between 0 and 1");
    require(o.line_search >= 1, "--line-search must be at least 1");
    require(std::isfinite(o.tolerance) && std::isfinite(o.force_scale),
            "--tolerance and --force-scale must be numbers");
    require(o.iterations >= 1, "--iterations must be at least 1");
    require(o.memory >= 0, "--memory must be 0 or more");
    require(!o.slack || o.kind == "cable", "--slack belongs to a cable");
    require(o.length == d.length || o.slack, "--length belongs to a cable with --slack");
    require(o.uplift == d.uplift || o.kind == "sail", "--uplift belongs to a sail");
    require(std::isfinite(o.uplift) && o.uplift >= 0.0, "--uplift must be 0 or more");
    const bool mast = o.kind == "mast";
    const bool roof = o.kind == "roof";
    require(mast || (o.guys == d.guys && !o.mid && o.wind == d.wind),
            "--guys, --mid and --wind belong to a mast");
    // Only ownership is tested here: a height that is NaN or 0 gets through and is refused by mast
    // or roof.
    require(mast || roof || o.height == d.height, "--height belongs to a mast or a roof");
    require(roof || (o.lean == d.lean && o.density == d.density && o.edge == d.edge &&
                     o.mast_force == d.mast_force && o.guy_force == d.guy_force && !o.held),
            "--lean, --density, --edge, --mast-force, --guy-force and --held belong to a roof");
}

// The defaults that differ from kind to kind.
Options resolved(Options o) {
    const bool roof = o.kind == "roof";
    // The span must be settled before the height, which for a roof derives from it: 20 m gives 0.4
    // x 20 = 8 m.
    if (o.span < 0.0) o.span = roof ? 20.0 : 30.0;
    if (o.height < 0.0) o.height = roof ? 0.4 * o.span : 30.0;
    return o;
}

GeneratedNet built(const Options& o) {
    if (o.kind == "hypar") return square(o, true);
    if (o.kind == "flat") return square(o, false);
    if (o.kind == "radial") return radial(o);
    if (o.kind == "cable") return o.slack ? slack_cable(o) : cable(o);
    if (o.kind == "sail") return sail(o);
    if (o.kind == "mast") return mast(o);
    if (o.kind == "wheel") return wheel(o);
    if (o.kind == "roof") return roof(o);
    throw model::UseError("unknown kind of net '" + o.kind +
                          "' (hypar, flat, radial, cable, sail, mast, wheel or roof)");
}

// Options each within its range may still give together a number no model file can hold: a
// rise of 1e308 over a span of 1e-300, a load per plan area of 1e308 on a plan of 1e300.
void require_finite(const GeneratedNet& net) {
    const auto refuse = [](const std::string& what) {
        throw model::UseError("the options give " + what +
                              " beyond the range of the arithmetic: choose smaller sizes, "
                              "spans, rises or loads");
    };
    for (std::size_t i = 0; i < net.x.size(); ++i)
        if (!std::isfinite(net.x[i]) || !std::isfinite(net.y[i]) || !std::isfinite(net.z[i]))
            refuse("node " + std::to_string(i + 1) + " a coordinate");
    for (std::size_t e = 0; e < net.elements.size(); ++e)
        if (!std::isfinite(net.elements[e].cut))
            refuse("element " + std::to_string(e + 1) + " a cut");
    for (const GeneratedNet::Material& m : net.materials)
        if (!std::isfinite(m.modulus * m.area) || !std::isfinite(m.weight))
            refuse("a material a stiffness or weight");
    for (const GeneratedNet::Load& load : net.loads)
        if (!std::isfinite(load.force)) refuse("node " + std::to_string(load.node) + " a load");
}

}  // namespace

GeneratedNet build(const Options& options) {
    // Must run on the options as given: once resolved has filled in a height, every kind but a
    // mast or a roof would be refused for having one.
    check(options);
    GeneratedNet net = built(resolved(options));
    require_finite(net);
    return net;
}

}  // namespace gen
