// The members found node by node in the equilibrium, then each element checked against the
// resistance of its member.
#include "post/design.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"

namespace post {

namespace {

using model::Designed;
using model::Model;

// Bars that run straight on through a node are merged into members with a disjoint-set forest kept
// in a parent table, and every bar then gets the summed length of its member. The checks set each
// element's axial load against a resistance chosen by its material's design data and, for bars, by
// the sign of the load. The member lengths come from the report's equilibrium coordinates and feed
// the buckling formulas, so they have to be known before the first bar is checked. NaN stands
// throughout for a value that does not apply.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// A bar with both ends at one node is left out: it would be listed twice there and be taken for
// its own partner.
bool is_bar(const Model& model, int e) {
    const model::Element& element = model.elements(e);
    return model.materials(element.material).bar && element.end_nodes(1) != element.end_nodes(2);
}

// The direction of element e from its end at node `at` to its other end.
NLP::Fixed<double, 3> leaving(const Model& model, const NLP::Vector& x, const NLP::Vector& y,
                              const NLP::Vector& z, int e, int at) {
    const model::Element& element = model.elements(e);
    const int there = element.end_nodes(1) == at ? element.end_nodes(2) : element.end_nodes(1);
    return {{x(there) - x(at), y(there) - y(at), z(there) - z(at)}};
}

// The root of the member element e belongs to, halving the paths as it goes.
int root(std::vector<int>& parent, int e) {
    // A root is its own parent. Each pass hangs e on its grandparent and moves there: with 4 under
    // 3 under 2 under 1, the walk from 4 sets parent[4] to 2, steps to 2, then reaches 1.
    while (parent[static_cast<std::size_t>(e)] != e) {
        int& up = parent[static_cast<std::size_t>(e)];
        up = parent[static_cast<std::size_t>(up)];
        e = up;
    }
    return e;
}

}  // namespace

Buckling buckling(double modulus, double area, const model::MaterialDesign& d, double length) {
    Buckling b;
    const double effective = d.length_factor * length;
    const double squeeze = area * d.yield_strength;
    // The critical load falls with the square of the length: a member twice as long has a quarter
    // of it.
    b.critical =
        std::numbers::pi * std::numbers::pi * modulus * d.second_moment / (effective * effective);
    b.slenderness = std::sqrt(squeeze / b.critical);
    const double lambda = b.slenderness;
    b.phi = 0.5 * (1.0 + d.imperfection * (lambda - 0.2) + lambda * lambda);
    // With lambda 1 and alpha 0.21, phi is 1.084 and the reduction about 0.666. At lambda 0.1 the
    // formula gives about 1.02, which the cap brings down to 1, so buckling never raises the
    // resistance above that in tension.
    b.reduction = std::min(1.0, 1.0 / (b.phi + std::sqrt(b.phi * b.phi - lambda * lambda)));
    b.resistance = b.reduction * squeeze / d.partial_factor;
    return b;
}

double cable_resistance(const model::MaterialDesign& d) {
    return d.breaking_load / d.partial_factor;
}

double tension_resistance(double area, const model::MaterialDesign& d) {
    return area * d.yield_strength / d.partial_factor;
}

NLP::Vector member_lengths(const Model& model, const NLP::Vector& x, const NLP::Vector& y,
                           const NLP::Vector& z) {
    const int count = model.element_count;
    // Every bar's meetings, node by node: an element with its end at the node.
    std::vector<std::vector<int>> at(static_cast<std::size_t>(model.node_count) + 1);
    for (int e = 1; e <= count; ++e)
        if (is_bar(model, e))
            for (int j = 1; j <= 2; ++j)
                at[static_cast<std::size_t>(model.elements(e).end_nodes(j))].push_back(e);
    std::vector<int> parent(static_cast<std::size_t>(count) + 1);
    // Each element starts as a member of its own, so a bar that is joined to nothing keeps just
    // its own length. Index 0 is unused.
    for (int e = 0; e <= count; ++e) parent[static_cast<std::size_t>(e)] = e;
    // For 1 degree this is about -0.99985; a smaller cosine means a straighter run.
    const double least_cosine = -std::cos(straight_degrees * (std::numbers::pi / 180.0));
    for (int i = 1; i <= model.node_count; ++i) {
        const std::vector<int>& meeting = at[static_cast<std::size_t>(i)];
        for (std::size_t a = 0; a < meeting.size(); ++a) {
            const int material = model.elements(meeting[a]).material;
            const auto same = [&](int e) { return model.elements(e).material == material; };
            // Bars of other materials at the node don't count. Where three of one material meet,
            // none of them is joined.
            if (std::count_if(meeting.begin(), meeting.end(), same) != 2) continue;
            // The search starts after a, so the pair is handled once, from its earlier element;
            // from the later one nothing is found.
            const auto b =
                std::find_if(meeting.begin() + static_cast<long>(a) + 1, meeting.end(), same);
            if (b == meeting.end()) continue;
            // Straight on: the two leave the node in opposite directions, u . v / (|u| |v|) near
            // -1; an element of no length gives NaN, and joins nothing.
            const NLP::Fixed<double, 3> u = leaving(model, x, y, z, meeting[a], i);
            const NLP::Fixed<double, 3> v = leaving(model, x, y, z, *b, i);
            double dot = 0.0;
            for (int k = 1; k <= 3; ++k) dot = dot + u(k) * v(k);
            const double cosine =
                dot / (mechanics::chord(u(1), u(2), u(3)) * mechanics::chord(v(1), v(2), v(3)));
            if (cosine < least_cosine)
                parent[static_cast<std::size_t>(root(parent, *b))] = root(parent, meeting[a]);
        }
    }
    // The sums are gathered at the roots first and handed out in a second pass, as a member's
    // total is complete only after its last element. Bars of lengths 2, 3 and 2 in one line each
    // get 7.
    std::vector<double> summed(static_cast<std::size_t>(count) + 1, 0.0);
    for (int e = 1; e <= count; ++e)
        if (is_bar(model, e)) {
            double& sum = summed[static_cast<std::size_t>(root(parent, e))];
            sum = sum + mechanics::element_length(x, y, z, model.elements(e));
        }
    NLP::Vector lengths(count);
    for (int e = 1; e <= count; ++e)
        lengths(e) = model.materials(model.elements(e).material).bar
                         ? summed[static_cast<std::size_t>(root(parent, e))]
                         : not_a_number;
    return lengths;
}

std::vector<Check> checks(const Model& model, const model::Design& design,
                          const results::Report& report) {
    const Buckling none{not_a_number, not_a_number, not_a_number, not_a_number, not_a_number};
    std::vector<Check> found(static_cast<std::size_t>(model.element_count),
                             Check{not_a_number, not_a_number, not_a_number, false, none});
    if (!design.given) return found;
    NLP::Vector lengths;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const model::Material& material = model.materials(element.material);
        const model::MaterialDesign& d = design.materials(element.material);
        const double n = report.axial_load(e);
        Check& check = found[static_cast<std::size_t>(e - 1)];
        if (d.as == Designed::cable) {
            check.resistance = cable_resistance(d);
            check.utilisation = n / check.resistance;
            check.pushing = n < 0.0;
        } else if (d.as == Designed::bar) {
            // Worked out once, at the first designed bar; a net without one skips the search for
            // members.
            if (!lengths.created())
                lengths = member_lengths(model, report.coord_x, report.coord_y, report.coord_z);
            check.member_length = lengths(e);
            check.buckling = buckling(material.modulus, material.area, d, check.member_length);
            // An axial load of exactly 0 counts as tension and gives utilisation 0. In compression
            // the sign is turned, so -150 against a resistance of 200 gives 0.75.
            if (n < 0.0) {
                check.resistance = check.buckling.resistance;
                check.utilisation = -n / check.resistance;
            } else {
                check.resistance = tension_resistance(material.area, d);
                check.utilisation = n / check.resistance;
            }
        }
    }
    return found;
}

}  // namespace post
