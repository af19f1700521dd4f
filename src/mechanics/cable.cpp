// One cable element in the current configuration: a straight bar with a linear law between
// elastic strain and axial load, in tension or in compression alike.
#include "mechanics/cable.hpp"

#include <cmath>

namespace mechanics {

// Called for every element at every evaluation of the energy: fixed-size locals only, one
// square root and one division by the stretch. Nothing degenerate is guarded (a zero chord, a
// zero initial length, a cut equal to the length, a zero modulus in state 2): the IEEE
// infinities and NaNs run through into the results.
ElementResponse cableobj(const driver::Model& model, const driver::Element& element,
                         const NLP::Vector& x, EndForces& end_forces) {
    // u(j, k): displacement of end j along k, free from x, fixed from the prescribed values.
    NLP::Fixed<NLP::Fixed<double, 3>, 2> u;
    for (int j = 1; j <= 2; ++j) {
        const int node = element.end_nodes(j);
        for (int k = 1; k <= 3; ++k) {
            const int v = model.dof(node, k);
            u(j)(k) = v <= model.variable_count ? x(v) : model.prescribed(node, k);
        }
    }

    const double length = element.initial_length;  // L0
    const NLP::Fixed<double, 3>& a = element.initial_direction;

    // D = (u2 - u1) / L0;  E = a + D, the current chord over L0.
    NLP::Fixed<double, 3> d;
    NLP::Fixed<double, 3> e;
    for (int k = 1; k <= 3; ++k) {
        d(k) = (u(2)(k) - u(1)(k)) / length;
        e(k) = a(k) + d(k);
    }

    // S = |E|, the current chord over L0.
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + e(k) * e(k);
    const double stretch = std::sqrt(squares);

    // strain = S - 1 = (S*S - 1) / (1 + S) = sum (a + E) . D / (1 + S): the quotient keeps
    // the small strains of a taut net free of the cancellation in S - 1.
    double numerator = 0.0;
    for (int k = 1; k <= 3; ++k) numerator = numerator + (a(k) + e(k)) * d(k);
    const double strain = numerator / (1.0 + stretch);

    const driver::Material& material = model.materials(element.material);
    const double cut = element.cut;
    double elastic_strain;
    double axial_load;
    double energy;
    if (element.state == 0) {
        // Stress-free as drawn: W = T/2 * strain * L0.
        elastic_strain = strain;
        axial_load = (elastic_strain * material.modulus) * material.area;
        energy = ((0.5 * axial_load) * elastic_strain) * length;
    } else if (element.state == 1) {
        // Shortened by cut: rest length L0 - c, elastic strain (strain + r) / (1 - r), r = c/L0.
        const double r = cut / length;
        elastic_strain = (strain + r) / (1.0 - r);
        axial_load = (elastic_strain * material.modulus) * material.area;
        energy = ((0.5 * axial_load) * elastic_strain) * (length - cut);
    } else {
        // Prescribed stress: a constant force T = c * A, whose potential is T times the chord.
        elastic_strain = cut / material.modulus;
        axial_load = cut * material.area;
        energy = (length * axial_load) * stretch;
    }

    // dW/du2 = T * E / S = -dW/du1.
    const double q = axial_load / stretch;
    for (int k = 1; k <= 3; ++k) {
        end_forces(1, k) = -q * e(k);
        end_forces(2, k) = q * e(k);
    }
    return ElementResponse{strain, elastic_strain, axial_load, energy};
}

// With chord = L0 * (1 + strain): state 0, T = E * A * strain, so dT/dchord = E * A / L0;
// state 1, T = E * A * (strain + r) / (1 - r), so dT/dchord = E * A / (L0 * (1 - r)), that is
// E * A / (L0 - c); state 2, T = c * A whatever the chord. Unguarded like cableobj.
double stiffness(const driver::Model& model, const driver::Element& element) {
    const driver::Material& material = model.materials(element.material);
    if (element.state == 0) return (material.modulus * material.area) / element.initial_length;
    if (element.state == 1)
        return (material.modulus * material.area) / (element.initial_length - element.cut);
    return 0.0;
}

}  // namespace mechanics
