// The pieces of the net found node by node, then followed element by element from their
// lowest-numbered element; the lengths along them summed in that order.
#include "post/cutting.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "post/summary.hpp"

namespace post {

namespace {

using model::Model;

// The element that a piece runs on into through one end of an element, and the end at which it
// enters that one; element 0 where the piece ends.
struct Joint {
    int element;
    int end;
};

// An element at a node: the end of it that stands there.
struct Meeting {
    int element;
    int end;
};

// Two elements that might be joined at a node, and the cosine of the angle by which the piece
// would bend there.
struct Candidate {
    double cosine;
    Meeting first;
    Meeting second;
};

bool is_cable(const Model& model, int e) {
    const model::Element& element = model.elements(e);
    return !model.materials(element.material).bar && element.end_nodes(1) != element.end_nodes(2);
}

// The elements of each node that may be joined there, end by end: cables, each end at its node.
struct Incidence {
    std::vector<int> first;  // node i's meetings are at[first[i - 1]] .. at[first[i] - 1]
    std::vector<Meeting> at;
};

Incidence incidence(const Model& model) {
    Incidence found;
    found.first.assign(static_cast<std::size_t>(model.node_count) + 1, 0);
    for (int e = 1; e <= model.element_count; ++e)
        if (is_cable(model, e))
            for (int j = 1; j <= 2; ++j)
                ++found.first[static_cast<std::size_t>(model.elements(e).end_nodes(j))];
    for (std::size_t i = 1; i < found.first.size(); ++i) found.first[i] += found.first[i - 1];
    found.at.resize(static_cast<std::size_t>(found.first.back()));
    std::vector<int> next(found.first.begin(), found.first.end() - 1);
    for (int e = 1; e <= model.element_count; ++e)
        if (is_cable(model, e))
            for (int j = 1; j <= 2; ++j) {
                const int node = model.elements(e).end_nodes(j);
                found.at[static_cast<std::size_t>(next[static_cast<std::size_t>(node - 1)]++)] =
                    Meeting{e, j};
            }
    return found;
}

// The direction element m arrives in at its node, from its other end, as given.
NLP::Fixed<double, 3> arriving(const Model& model, Meeting m) {
    const model::Element& element = model.elements(m.element);
    const int here = element.end_nodes(m.end);
    const int there = element.end_nodes(3 - m.end);
    return {{model.coord_x(here) - model.coord_x(there), model.coord_y(here) - model.coord_y(there),
             model.coord_z(here) - model.coord_z(there)}};
}

// The cosine of the bend from a (arriving) into b (leaving, against its arriving direction):
// u . v / (|u| |v|), v = -b; NaN for an element of no length, which so bends by no angle.
double bend_cosine(const NLP::Fixed<double, 3>& a, const NLP::Fixed<double, 3>& b) {
    double dot = 0.0;
    for (int k = 1; k <= 3; ++k) dot = dot + a(k) * -b(k);
    return dot / (mechanics::chord(a(1), a(2), a(3)) * mechanics::chord(b(1), b(2), b(3)));
}

NLP::Array<NLP::Fixed<Joint, 2>> joints(const Model& model, double bend_limit) {
    NLP::Array<NLP::Fixed<Joint, 2>> joined(model.element_count);
    const double least_cosine = std::cos(bend_limit * (std::numbers::pi / 180.0));
    const Incidence meetings = incidence(model);
    std::vector<Candidate> candidates;
    for (int i = 1; i <= model.node_count; ++i) {
        const auto begin = meetings.at.begin() + meetings.first[static_cast<std::size_t>(i - 1)];
        const auto end = meetings.at.begin() + meetings.first[static_cast<std::size_t>(i)];
        candidates.clear();
        for (auto a = begin; a != end; ++a)
            for (auto b = a + 1; b != end; ++b) {
                const int material = model.elements(a->element).material;
                if (material != model.elements(b->element).material) continue;
                if (model.sliding_material(material)) {
                    // A sliding cable is one piece along its chain, whatever it bends by over
                    // a saddle: it runs on where exactly two elements of its material meet.
                    const auto same = std::count_if(begin, end, [&](const Meeting& m) {
                        return model.elements(m.element).material == material;
                    });
                    if (same == 2) candidates.push_back(Candidate{2.0, *a, *b});
                    continue;
                }
                const double cosine = bend_cosine(arriving(model, *a), arriving(model, *b));
                if (cosine > least_cosine) candidates.push_back(Candidate{cosine, *a, *b});
            }
        // The meetings are in the order of the elements, so each candidate's first element is
        // the lower of its two.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& p, const Candidate& q) {
            if (p.cosine != q.cosine) return p.cosine > q.cosine;
            if (p.first.element != q.first.element) return p.first.element < q.first.element;
            return p.second.element < q.second.element;
        });
        for (const Candidate& c : candidates) {
            Joint& first = joined(c.first.element)(c.first.end);
            Joint& second = joined(c.second.element)(c.second.end);
            if (first.element != 0 || second.element != 0) continue;
            first = Joint{c.second.element, c.second.end};
            second = Joint{c.first.element, c.first.end};
        }
    }
    return joined;
}

// The steps from element e on through its end `leaving`, e's own first: in the piece's
// direction, away from e. Returns whether the walk came back round to e (a ring).
bool walk(const Model& model, const NLP::Array<NLP::Fixed<Joint, 2>>& joined, int e, int leaving,
          std::vector<Step>& steps) {
    int element = e;
    int out = leaving;
    for (;;) {
        const Joint next = joined(element)(out);
        if (next.element == 0) return false;
        if (next.element == e) return true;
        element = next.element;
        out = 3 - next.end;
        const model::Element& at = model.elements(element);
        steps.push_back(Step{element, at.end_nodes(next.end), at.end_nodes(out)});
    }
}

}  // namespace

Pieces pieces_of_net(const Model& model, double bend_limit) {
    const NLP::Array<NLP::Fixed<Joint, 2>> joined = joints(model, bend_limit);
    Pieces found;
    found.steps.reserve(static_cast<std::size_t>(model.element_count));
    NLP::Array<bool> taken(model.element_count);
    std::vector<Step> ahead;
    std::vector<Step> behind;
    for (int e = 1; e <= model.element_count; ++e) {
        if (taken(e)) continue;
        const model::Element& element = model.elements(e);
        const Step own{e, element.end_nodes(1), element.end_nodes(2)};
        ahead.assign(1, own);
        behind.clear();
        const bool ring = walk(model, joined, e, 2, ahead);
        if (!ring) walk(model, joined, e, 1, behind);
        // behind runs away from e through its end 1: turned round, it leads into e.
        std::vector<Step> steps;
        steps.reserve(behind.size() + ahead.size());
        for (auto s = behind.rbegin(); s != behind.rend(); ++s)
            steps.push_back(Step{s->element, s->to, s->from});
        steps.insert(steps.end(), ahead.begin(), ahead.end());
        if (!ring && steps.back().element < steps.front().element) {
            std::reverse(steps.begin(), steps.end());
            for (Step& s : steps) std::swap(s.from, s.to);
        }
        for (const Step& s : steps) taken(s.element) = true;
        found.pieces.push_back(Piece{model.materials(element.material).bar, element.material,
                                     static_cast<int>(found.steps.size()),
                                     static_cast<int>(steps.size())});
        found.steps.insert(found.steps.end(), steps.begin(), steps.end());
    }
    return found;
}

Making making(const model::Design& design, int material, double force) {
    if (!design.given || design.materials(material).as != model::Designed::cable)
        return Making{force, 0.0};
    const model::MaterialDesign& d = design.materials(material);
    return Making{d.manufacturing_force, d.end_allowance};
}

double cutting_length(const Model& model, const results::Report& report, int e, double force) {
    const model::Element& element = model.elements(e);
    const model::Material& material = model.materials(element.material);
    const double drawn = mechanics::drawn_length(model, element);
    const double now =
        mechanics::element_length(report.coord_x, report.coord_y, report.coord_z, element);
    const double unstressed =
        mechanics::unstressed_length(element.state, drawn, element.cut, material.modulus, now);
    return mechanics::length_under_force(unstressed, force, material.modulus, material.area);
}

}  // namespace post
