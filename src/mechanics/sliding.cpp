/*
 * Strings elements of sliding materials into chains and answers which chain an element is on.
 * sliding_chains indexes the elements by node through meeting(), then walks each chain back to its
 * beginning and forward over its whole run, asking through() at each node whether it goes on.
 * find_sliding_cables stores the chains in the model, where sliding_cable looks them up;
 * prescribe_along_chains builds temporary ones and writes only to elements. Cable numbers start at
 * 1, so 0 in sliding_of means no cable.
 */
#include "mechanics/sliding.hpp"

#include <cstddef>
#include <functional>

#include "model/references.hpp"
#include "nlp/index.hpp"

namespace mechanics {

using NLP::to_size;

namespace {

// Per node, the sliding elements that meet there, in element order.
struct Meeting {
    std::vector<int> first;  // node i's elements are at first[i] .. first[i + 1] - 1
    std::vector<int> element;
};

Meeting meeting(const model::Model& model) {
    Meeting m;
    // Counts go one slot late, so that the running sum turns them into starts. Elements 1 (nodes
    // 1, 2) and 2 (nodes 2, 3) give first = 0, 0, 1, 3, 4: node 2's elements are at 1 and 2.
    m.first.assign(static_cast<std::size_t>(model.node_count) + 2, 0);
    auto sliding = [&](int e) { return model.sliding_material(model.elements(e).material); };
    for (int e = 1; e <= model.element_count; ++e)
        if (sliding(e))
            for (int j = 1; j <= 2; ++j) m.first[to_size(model.elements(e).end_nodes(j) + 1)] += 1;
    for (int i = 1; i <= model.node_count; ++i) m.first[to_size(i + 1)] += m.first[to_size(i)];
    m.element.resize(to_size(m.first.back()));
    // Write positions, advanced on a copy so that first keeps the starts.
    std::vector<int> next(m.first.begin(), m.first.end() - 1);
    for (int e = 1; e <= model.element_count; ++e)
        if (sliding(e))
            for (int j = 1; j <= 2; ++j)
                m.element[to_size(next[to_size(model.elements(e).end_nodes(j))]++)] = e;
    return m;
}

// The elements of the material that meet at node, and the one of them that is not `besides`
// where there are exactly two.
struct Through {
    // Includes the element arrived by, so 2 means the chain runs on.
    int count = 0;
    int other = 0;
};

Through through(const model::Model& model, const Meeting& m, int node, int material, int besides) {
    Through t;
    for (int at = m.first[to_size(node)]; at < m.first[to_size(node + 1)]; ++at) {
        const int e = m.element[to_size(at)];
        if (model.elements(e).material != material) continue;
        t.count = t.count + 1;
        if (e != besides) t.other = e;
    }
    return t;
}

// node must be one of the element's ends: any other number yields end 1.
int other_end(const model::Element& element, int node) {
    return element.end_nodes(1) == node ? element.end_nodes(2) : element.end_nodes(1);
}

}  // namespace

std::vector<model::SlidingCable> sliding_chains(const model::Model& model,
                                                std::vector<int>& sliding_of) {
    std::vector<model::SlidingCable> cables;
    sliding_of.clear();
    // sliding_of stays empty here, which sliding_cable takes as no cables at all.
    if (model.sliding_materials.empty()) return cables;
    // Checked first because meeting() uses the end nodes as indexes.
    for (int e = 1; e <= model.element_count; ++e) {
        model::require_end_nodes(model, e);
        model::require_material(model, e);
    }
    const Meeting m = meeting(model);
    sliding_of.assign(to_size(model.element_count), 0);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& start = model.elements(e);
        if (!model.sliding_material(start.material) || sliding_of[to_size(e - 1)] != 0) continue;
        const int material = start.material;
        // Back along the chain to where it ends, or round to e again.
        int node = start.end_nodes(1);
        int element = e;
        bool closed = false;
        for (;;) {
            const Through t = through(model, m, node, material, element);
            // Stops with node at the chain's outer end and element the last one before it, just
            // what the forward walk starts from. With elements 1 (nodes 2, 3) and 2 (nodes 1, 2),
            // going back from 1 stops at node 1 on element 2; the cable is then elements 2, 1 and
            // nodes 1, 2, 3.
            if (t.count != 2) break;
            if (t.other == e) {
                closed = true;
                node = start.end_nodes(1);
                element = e;
                break;
            }
            element = t.other;
            node = other_end(model.elements(element), node);
        }
        model::SlidingCable cable;
        cable.material = material;
        cable.closed = closed;
        cable.nodes.push_back(node);
        const int number = static_cast<int>(cables.size()) + 1;
        for (;;) {
            sliding_of[to_size(element - 1)] = number;
            cable.elements.push_back(element);
            node = other_end(model.elements(element), node);
            cable.nodes.push_back(node);
            const Through t = through(model, m, node, material, element);
            // The second test ends a closed chain, whose first element already has this number;
            // its first node is then listed again as its last.
            if (t.count != 2 || sliding_of[to_size(t.other - 1)] == number) break;
            element = t.other;
        }
        cables.push_back(std::move(cable));
    }
    return cables;
}

void find_sliding_cables(model::Model& model) {
    model.sliding = sliding_chains(model, model.sliding_of);
    for (model::SlidingCable& cable : model.sliding) {
        bool prescribed = false;
        bool shortened = false;
        double cuts = 0.0;
        for (const int c : cable.elements) {
            const model::Element& stretch = model.elements(c);
            cable.length = cable.length + stretch.initial_length;
            if (stretch.state == 2 && !prescribed) {
                prescribed = true;
                cable.cut = stretch.cut;
            } else if (stretch.state == 1) {
                shortened = true;
                cuts = cuts + stretch.cut;
            }
        }
        // A prescribed stress overrides the cuts of state 1, which otherwise add up: 0.1 and 0.2
        // make one cut of 0.3.
        cable.state = prescribed ? 2 : shortened ? 1 : 0;
        if (!prescribed) cable.cut = cuts;
    }
}

void prescribe_along_chains(model::Model& model) {
    std::vector<int> sliding_of;
    for (const model::SlidingCable& cable : sliding_chains(model, sliding_of)) {
        const model::Element* prescribed = nullptr;
        for (const int e : cable.elements)
            if (prescribed == nullptr && model.elements(e).state == 2)
                prescribed = &model.elements(e);
        if (prescribed == nullptr) continue;
        // Also replaces the state and cut of stretches in state 1.
        const double stress = prescribed->cut;
        for (const int e : cable.elements) {
            model.elements(e).state = 2;
            model.elements(e).cut = stress;
        }
    }
}

const model::SlidingCable* sliding_cable(const model::Model& model, const model::Element& element,
                                         int& place) {
    if (model.sliding_of.empty()) return nullptr;
    const model::Element* table = model.elements.data();
    // std::less orders even pointers into different arrays, where the built-in < promises nothing.
    const std::less<const model::Element*> before;
    long e = -1;
    if (!before(&element, table) && before(&element, table + model.element_count)) {
        e = &element - table;
    } else {
        // A copy: the element of the same ends and material.
        for (int i = 1; i <= model.element_count && e < 0; ++i) {
            const model::Element& other = model.elements(i);
            if (other.material == element.material && other.end_nodes(1) == element.end_nodes(1) &&
                other.end_nodes(2) == element.end_nodes(2))
                e = i - 1;
        }
        if (e < 0) return nullptr;
    }
    const int number = model.sliding_of[static_cast<std::size_t>(e)];
    if (number == 0) return nullptr;
    const model::SlidingCable& cable = model.sliding[to_size(number - 1)];
    // e counts from 0 here, cable.elements from 1. place is left untouched when nullptr is
    // returned.
    for (std::size_t i = 0; i < cable.elements.size(); ++i)
        if (cable.elements[i] == e + 1) place = static_cast<int>(i);
    return &cable;
}

}  // namespace mechanics
