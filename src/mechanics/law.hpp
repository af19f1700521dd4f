// The law of one cable element, from the relative displacement of its ends to its strain,
// axial load, energy and the force vector at its second end. The one place where the element's
// arithmetic is written: the single-element evaluation and the evaluation of the whole net both
// run it, so that they agree to the last bit.
#pragma once

#include <cmath>

namespace mechanics {

// What the law needs of an element. kind is the state as a real (0, 1 or 2), so that a loop
// over many elements can keep every operand in the same vector lanes.
struct LawInput {
    double length;         // L0
    double a1, a2, a3;     // unit chord from end 1 to end 2, as drawn
    double kind;           // state
    double cut;            // c: a shortening in state 1, a stress in state 2
    double modulus;        // E
    double area;           // A
    double du1, du2, du3;  // u(2, k) - u(1, k)
    // 1 for a bar (a member that pushes), 0 for a cable. Read by the tension-only law alone, so
    // the standard law's lanes never need it filled.
    double pushes = 0.0;
};

struct LawOutput {
    double strain;
    double elastic_strain;
    double axial_load;
    double energy;
    double f1, f2, f3;  // derivatives of the energy by the displacement of end 2; end 1 has -f
    bool slack;         // let go slack by the tension-only law; never by the bar's
};

// Written without branches: every state's candidate is formed and the state only selects
// among values already computed, so that many elements can run in vector lanes at once. A
// selected value is the same operation on the same operands as in a branch; the values not
// selected are dropped, whatever they are.
// Nothing degenerate is guarded: IEEE infinities and NaNs run through.
//
// tension_only: a cable (not a bar) in state 0 or 1 whose chord is shorter than its rest length
// (its elastic strain below 0) is slack: no load, no energy, no force, and an elastic strain of
// 0, whatever its chord, even one shrunk to nothing.
// Its energy, 1/2 E A (L - Lr)^2 / Lr above the rest length and 0 below, and the forces, its
// gradient, both reach 0 at the rest length from either side, so the minimiser needs nothing
// new. State 2 keeps its prescribed force. The bar (false) is the program's standard law, and
// its instructions are the same as if the slack law did not exist.
template <bool tension_only = false>
inline LawOutput law(const LawInput& in) {
    const double length = in.length;
    // D = (u2 - u1) / L0;  E = a + D, the current chord over L0.
    const double d1 = in.du1 / length;
    const double d2 = in.du2 / length;
    const double d3 = in.du3 / length;
    const double e1 = in.a1 + d1;
    const double e2 = in.a2 + d2;
    const double e3 = in.a3 + d3;
    // S = |E|, the current chord over L0.
    double squares = 0.0;
    squares = squares + e1 * e1;
    squares = squares + e2 * e2;
    squares = squares + e3 * e3;
    const double stretch = std::sqrt(squares);
    // strain = S - 1 = (S*S - 1) / (1 + S) = sum (a + E) . D / (1 + S): the quotient keeps the
    // small strains of a taut net free of the cancellation in S - 1.
    double numerator = 0.0;
    numerator = numerator + (in.a1 + e1) * d1;
    numerator = numerator + (in.a2 + e2) * d2;
    numerator = numerator + (in.a3 + e3) * d3;
    const double strain = numerator / (1.0 + stretch);

    const bool drawn = in.kind == 0.0;      // stress-free as drawn
    const bool shortened = in.kind == 1.0;  // rest length L0 - c
    const bool prescribed = !(drawn | shortened);
    // State 1: r = c / L0, elastic strain (strain + r) / (1 - r) from the shortened length.
    // State 2: the strain the prescribed stress causes, c / E. One division serves both.
    const double r = in.cut / length;
    const double sum = strain + r;
    const double complement = 1.0 - r;
    const double over = shortened ? sum : in.cut;
    const double under = shortened ? complement : in.modulus;
    const double quotient = over / under;
    const double elastic_strain = drawn ? strain : quotient;

    // States 0 and 1: T = E A ee, W = T/2 ee times the rest length.
    // State 2: the constant force T = c A, whose potential is T times the current chord.
    const double elastic_load = (elastic_strain * in.modulus) * in.area;
    const double prescribed_load = in.cut * in.area;
    const double axial_load = prescribed ? prescribed_load : elastic_load;
    const double shortened_length = length - in.cut;
    const double rest = drawn ? length : shortened_length;
    const double elastic_energy = ((0.5 * axial_load) * elastic_strain) * rest;
    const double potential = (length * axial_load) * stretch;
    const double energy = prescribed ? potential : elastic_energy;

    // dW/du2 = T E / S = -dW/du1.
    const double q = axial_load / stretch;
    if constexpr (tension_only) {
        // A NaN strain is not slack and runs through. The forces are selected too: q * E would
        // be 0/0 on a chord shrunk to nothing.
        const bool slack = !prescribed & (in.pushes == 0.0) & (elastic_strain < 0.0);
        const double none = 0.0;
        return LawOutput{strain,
                         slack ? none : elastic_strain,
                         slack ? none : axial_load,
                         slack ? none : energy,
                         slack ? none : q * e1,
                         slack ? none : q * e2,
                         slack ? none : q * e3,
                         slack};
    } else {
        return LawOutput{strain, elastic_strain, axial_load, energy, q * e1, q * e2, q * e3, false};
    }
}

}  // namespace mechanics

namespace mechanics {

// The element rules that other parts of the program need outside the law: each written once,
// here, with the law's own operations in the law's own order, so that a checker, a drawing or
// the form finder that uses them agrees with the law to the last bit.

// The length between two points, from the differences of their coordinates:
// sqrt(dx*dx + dy*dy + dz*dz), summed in that order.
inline double chord(double dx, double dy, double dz) {
    double squares = 0.0;
    squares = squares + dx * dx;
    squares = squares + dy * dy;
    squares = squares + dz * dz;
    return std::sqrt(squares);
}

// The unstressed length of an element drawn length long: as drawn in state 0, shortened by the
// cut in state 1. State 2 has none (its force ignores the length); length - cut is returned for
// it as the law forms it, and means nothing.
inline double rest_length(int state, double length, double cut) {
    return state == 0 ? length : length - cut;
}

// The length to cut an element to, unloaded: its rest length in states 0 and 1 (rest_length of its
// drawn length); in state 2, whose prescribed stress c stretches it by the strain c / E, its
// length in equilibrium divided by (1 + c / E).
inline double unstressed_length(int state, double drawn, double cut, double modulus,
                                double equilibrium) {
    if (state == 2) return equilibrium / (1.0 + cut / modulus);
    return rest_length(state, drawn, cut);
}

// The unstressed length measured on the shop floor under a manufacturing force F: stretched by
// the elastic strain F / (E A), the length times (1 + F / (E A)).
inline double length_under_force(double unstressed, double force, double modulus, double area) {
    return unstressed * (1.0 + force / (modulus * area));
}

// The elastic strain a cut c puts into an element of drawn length L with its ends unmoved, the
// law's (strain + r) / (1 - r) at strain 0: r / (1 - r), r = c / L.
inline double cut_strain(double length, double cut) {
    const double r = cut / length;
    return r / (1.0 - r);
}

// The share of an element's self-weight that hangs on each of its two end nodes:
// (L * weight) * 0.5, downward.
inline double weight_share(double length, double weight) { return (length * weight) * 0.5; }

// The rate of an element's axial load with its chord, dT / d(chord): E A over the rest length in
// states 0 and 1, 0 in state 2, whose force is prescribed. Unguarded like the law.
inline double axial_stiffness(int state, double length, double cut, double modulus, double area) {
    if (state == 2) return 0.0;
    return (modulus * area) / rest_length(state, length, cut);
}

// The share of its axial stiffness a slack cable keeps in a matrix of the net (never in the
// energy or the forces): enough to keep a net held only by slack cables from being a mechanism
// to the factorisation, too little to matter to a step once a cable is taut again.
constexpr double slack_token = 1.0e-6;

// The stiffness of one element: the derivatives of its end-2 force (f1, f2, f3) by the relative
// displacement (du1, du2, du3), the 3 x 3 block
//   K = axial n n^T + geometric (I - n n^T)
// with n the unit chord as it is now: the material part along the chord (EA over the rest
// length, none for a prescribed force) and the geometric part T / L across it. End 1 has -K
// against end 2 and K on itself.
struct StiffnessBlock {
    double axial;
    double geometric;
    double n1, n2, n3;

    // K(r, s), r and s in 1..3.
    double operator()(int r, int s) const {
        const double n[3] = {n1, n2, n3};
        const double along = (axial - geometric) * (n[r - 1] * n[s - 1]);
        return r == s ? along + geometric : along;
    }
};

// out is what law(in) gave. A slack cable (law<true>) has no stiffness of its own; it is given
// slack_token of its axial part along its chord (along its drawn direction where the chord has
// shrunk to nothing), and no geometric part.
inline StiffnessBlock stiffness_block(const LawInput& in, const LawOutput& out) {
    const double length = in.length;
    const double e1 = in.a1 + in.du1 / length;
    const double e2 = in.a2 + in.du2 / length;
    const double e3 = in.a3 + in.du3 / length;
    const double stretch = chord(e1, e2, e3);
    const int state = static_cast<int>(in.kind);
    const double axial = axial_stiffness(state, length, in.cut, in.modulus, in.area);
    if (out.slack) {
        if (stretch > 0.0)
            return StiffnessBlock{slack_token * axial, 0.0, e1 / stretch, e2 / stretch,
                                  e3 / stretch};
        return StiffnessBlock{slack_token * axial, 0.0, in.a1, in.a2, in.a3};
    }
    return StiffnessBlock{axial, out.axial_load / (length * stretch), e1 / stretch, e2 / stretch,
                          e3 / stretch};
}

}  // namespace mechanics

namespace mechanics {

// A sliding cable runs frictionless through the nodes inside its chain: one force along its
// whole length, the element law applied to the whole cable, whose chord is the length of the
// polyline through its nodes. Each stretch between two nodes is measured by the law's own
// operations, and the whole cable's elongation is the sum of theirs; the law then sees the
// cable as one straight element of the summed drawn length along X, elongated by that sum.

// One stretch of a sliding cable now: the strain of its chord from its drawn length, the unit
// chord from end 1 to end 2 and its length.
struct Stretch {
    double strain;
    double n1, n2, n3;
    double chord;
};

// in as for the element (its state, cut and material unread). The law's own first operations in
// the law's order, written again rather than drawn out of the law into a function they share:
// shared, they cost the law's lanes a tenth of a per cent more instructions on a net of 40 x 40.
inline Stretch stretch(const LawInput& in) {
    const double length = in.length;
    const double d1 = in.du1 / length;
    const double d2 = in.du2 / length;
    const double d3 = in.du3 / length;
    const double e1 = in.a1 + d1;
    const double e2 = in.a2 + d2;
    const double e3 = in.a3 + d3;
    const double stretch = chord(e1, e2, e3);
    double numerator = 0.0;
    numerator = numerator + (in.a1 + e1) * d1;
    numerator = numerator + (in.a2 + e2) * d2;
    numerator = numerator + (in.a3 + e3) * d3;
    return Stretch{numerator / (1.0 + stretch), e1 / stretch, e2 / stretch, e3 / stretch,
                   length * stretch};
}

// The law's input for a whole sliding cable of drawn length `length` (the sum of its
// elements'), lengthened by elongation (the sum of its stretches' length * strain). The law's
// f1 is then the derivative of the cable's energy by its chord: each stretch's end 2 has f1
// times its unit chord, end 1 minus that, and an inner node the force times the sum of the two
// unit chords leaving it, a frictionless pulley.
inline LawInput whole_cable(double length, int state, double cut, double modulus, double area,
                            double elongation, bool pushes) {
    return LawInput{length, 1.0,        0.0, 0.0, static_cast<double>(state), cut, modulus,
                    area,   elongation, 0.0, 0.0, pushes ? 1.0 : 0.0};
}

}  // namespace mechanics
