// One cable element in the current configuration: a straight bar with a linear law between
// elastic strain and axial load, in tension or in compression alike; in a tension-only run, in
// tension only, slack where it is shorter than its rest length.
#include "mechanics/cable.hpp"

#include "mechanics/law.hpp"
#include "mechanics/sliding.hpp"

namespace mechanics {

LawInput law_input(const model::Model& model, const model::Element& element, const NLP::Vector& x) {
    // u(j, k): displacement of end j along k, free from x, fixed from the prescribed values.
    NLP::Fixed<NLP::Fixed<double, 3>, 2> u;
    for (int j = 1; j <= 2; ++j) {
        const int node = element.end_nodes(j);
        for (int k = 1; k <= 3; ++k) u(j)(k) = model.displacement(x, node, k);
    }
    const model::Material& material = model.materials(element.material);
    const NLP::Fixed<double, 3>& a = element.initial_direction;
    return LawInput{element.initial_length,
                    a(1),
                    a(2),
                    a(3),
                    static_cast<double>(element.state),
                    element.cut,
                    material.modulus,
                    material.area,
                    u(2)(1) - u(1)(1),
                    u(2)(2) - u(1)(2),
                    u(2)(3) - u(1)(3),
                    material.bar ? 1.0 : 0.0};
}

namespace {

// An element evaluated by its own law.
inline ElementResponse own(const model::Model& model, const model::Element& element,
                           const NLP::Vector& x, EndForces& end_forces) {
    const LawInput in = law_input(model, element, x);
    const LawOutput out = model.tension_only ? law<true>(in) : law(in);
    end_forces(1, 1) = -out.f1;
    end_forces(1, 2) = -out.f2;
    end_forces(1, 3) = -out.f3;
    end_forces(2, 1) = out.f1;
    end_forces(2, 2) = out.f2;
    end_forces(2, 3) = out.f3;
    return ElementResponse{out.strain, out.elastic_strain, out.axial_load, out.energy, out.slack};
}

// An element of a model with sliding cables. One of a cable: the cable's law, its force on the
// element's ends along the element's own chord; its strain is its own chord's, its elastic
// strain and load the cable's, and its energy the cable's share by drawn length. Apart from
// cableobj, and never inlined into it, so that an element of a model without sliding cables
// pays one test for them.
[[gnu::noinline, gnu::cold]] ElementResponse sliding(const model::Model& model,
                                                     const model::Element& element,
                                                     const NLP::Vector& x, EndForces& end_forces) {
    int place = 0;
    const model::SlidingCable* found = sliding_cable(model, element, place);
    if (found == nullptr) return own(model, element, x, end_forces);
    const model::SlidingCable& cable = *found;
    std::vector<Stretch> stretches;
    const LawOutput out = cable_law(
        model, cable, [&](int node, int k) { return model.displacement(x, node, k); }, stretches);
    const Stretch& s = stretches[static_cast<std::size_t>(place)];
    const double f[3] = {out.f1 * s.n1, out.f1 * s.n2, out.f1 * s.n3};
    for (int k = 1; k <= 3; ++k) {
        end_forces(1, k) = -f[k - 1];
        end_forces(2, k) = f[k - 1];
    }
    const double drawn =
        model.elements(cable.elements[static_cast<std::size_t>(place)]).initial_length;
    return ElementResponse{s.strain, out.elastic_strain, out.axial_load,
                           out.energy * (drawn / cable.length), out.slack};
}

}  // namespace

ElementResponse cableobj(const model::Model& model, const model::Element& element,
                         const NLP::Vector& x, EndForces& end_forces) {
    if (!model.sliding_of.empty()) [[unlikely]]
        return sliding(model, element, x, end_forces);
    return own(model, element, x, end_forces);
}

int slack_count(const model::Model& model, const NLP::Vector& x) {
    if (!model.tension_only) return 0;
    int count = 0;
    EndForces end_forces;
    for (int e = 1; e <= model.element_count; ++e)
        count = count + cableobj(model, model.elements(e), x, end_forces).slack;
    return count;
}

Compressed compressed(const model::Model& model, const NLP::Vector& x) {
    Compressed count;
    EndForces end_forces;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (!(cableobj(model, element, x, end_forces).axial_load < 0.0)) continue;
        int& kind = model.materials(element.material).bar ? count.bars : count.cables;
        kind = kind + 1;
    }
    return count;
}

double axial_stiffness(const model::Model& model, const model::Element& element) {
    const model::Material& material = model.materials(element.material);
    return axial_stiffness(element.state, element.initial_length, element.cut, material.modulus,
                           material.area);
}

}  // namespace mechanics
