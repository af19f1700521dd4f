// Form finding by force densities: the geometry in which a net with given force densities
// (force over length, element by element) balances its loads, found from the linear equations
// of node equilibrium, and the model of that geometry, pretensioned so that it starts in
// equilibrium.
//
// Each direction is a system of its own: at a free node i,
//   sum over its elements e = (i, j) of q_e (x_i - x_j) = p_i,
// the fixed ends' terms taken to the right-hand side. The matrix is a weighted graph Laplacian
// over the free nodes of the direction, positive definite when every one of them is joined to a
// node fixed in that direction through elements with q > 0. A bar in compression (a material
// marked bar, a negative force) has q < 0 and makes the matrix indefinite: it is then factored
// by LU, and is singular where compressions cancel the tensions that hold a node.
#pragma once

#include <variant>

#include "model/model.hpp"

namespace mechanics {

struct FormOptions {
    // Find the force densities of the prescribed-stress elements (state 2) with the form, so
    // that their forces in it are those prescribed (mechanics/form_newton.hpp).
    bool forces = false;
    // Add the self-weight of the elements, half on each end, to the loads.
    bool self_weight = false;
    // The most rounds (linear solutions: of the force densities, of Newton's steps for the
    // forces; of the self-weight) before giving up.
    int rounds = 1000;
};

// The found form, by node and by element.
struct Form {
    NLP::Vector x, y, z;  // coordinates
    NLP::Vector density;  // q, force over length, in the last round
    NLP::Vector length;   // in the found form
    NLP::Vector force;    // q * length
    int rounds = 0;       // the linear solutions made
    // The sparse factorisations made: of the force density equations (one per set of free
    // nodes a round), and of the tangent of Newton's method, which steps near the form share.
    int factorisations = 0;
    // With FormOptions::forces: the largest |force - prescribed| / |prescribed| of a state-2
    // element, and that element (0 when none is prescribed a force).
    double mismatch = 0.0;
    int mismatch_element = 0;
};

// The relative mismatch of the forces that ends the rounds.
inline constexpr double force_tolerance = 1e-6;

// Why a model gives no form: the kind, the node or element it concerns and the numbers that
// decided, for the program to word with the lines of its file. The first four are faults of
// the model as drawn; the others say that no form exists (to working precision).
enum class FormFault {
    none,
    no_drawn_length,            // element: its end nodes coincide, and it has a force
    drawn_force_not_finite,     // element, cut, length: as drawn
    pushed,                     // element, material, force (a compression) of a cable as drawn
    no_stiffness,               // element, material: modulus x area is 0 or no number
    unheld,                     // node (the first), directions, more_nodes, compressed
    singular,                   // direction: compressions cancel tensions (LU)
    unsolvable,                 // direction: densities too far apart (Cholesky)
    beyond_range,               // node, or element with length and force; in the first round
    weight_runs_away,           // as beyond_range in round `rounds`, with the self-weight
    forces_run_away,            // as beyond_range in round `rounds`, Newton's method's densities
    shrinks,                    // element: its end nodes meet in the found form
    forces_unmatched,           // rounds, mismatch, element (the worst), force, prescribed
    forces_unbalanced,          // as forces_unmatched, and node, direction, imbalance
    ends_meet,                  // rounds, element, length, drawn, node, direction, imbalance,
                                // loaded, weighed: the steps draw a prescribed element's ends
                                // together, its force holding them by force and not by length
    weight_unsettled,           // rounds, drift
    compressed_past_stiffness,  // element, force, stiffness: a bar compressed by E A or more
    rest_length_beyond_range,   // element, force, stiffness: compressed a hair below E A
};

struct FormFailure {
    FormFault kind = FormFault::none;
    int node = 0;
    int element = 0;
    int material = 0;
    int direction = 0;        // 1..3
    int directions = 0;       // unheld: bit k - 1 set for each direction k the node is free in
    int more_nodes = 0;       // unheld: other nodes held likewise by nothing
    bool compressed = false;  // unheld: a bar in compression in the net
    int rounds = 0;
    double force = 0.0;
    double length = 0.0;
    double cut = 0.0;
    double stiffness = 0.0;
    double prescribed = 0.0;
    double mismatch = 0.0;   // relative
    double drift = 0.0;      // the largest relative change of a length in the last round
    double imbalance = 0.0;  // forces_unbalanced: the out-of-balance force of node, direction
    double drawn = 0.0;      // ends_meet: the element's length as drawn
    bool loaded = false;     // ends_meet: the model has loads
    bool weighed = false;    // ends_meet: with the self-weight, and some material weighs
    // ends_meet: the largest fraction of the loads and self-weight found to have a form with
    // the element's ends apart (0: none found), and the least found to have none (1: the
    // whole); between them the forms cease.
    double carried = 0.0;
    double ceased = 1.0;
    bool undecided = false;  // ends_meet: the try at ceased reached neither (its rounds ran out)
    explicit operator bool() const { return kind != FormFault::none; }
};

// Finds the form of a model as read (start has not run on it; it is not changed). Supported
// directions keep their drawn coordinate plus the prescribed displacement. Each element is
// given the force density of the geometry as drawn: its force there (state 1 the force of its
// shortening, state 2 cut * area, state 0 none) over its drawn length, negative for a bar in
// compression. Gives a failure instead of a form for a cable (an element whose material is not
// a bar) pushed as drawn, an element with a force but of no length, whose force is no finite
// number, or with a material without stiffness (the found form gives its force as a
// shortening); for a free node that no element with a force joins to a support in one of its
// free directions, for equations made singular by compressions, for a found form with an
// element of no length, a coordinate, length or force that is no finite number (in a later
// round: the rounds run away, and end as not settling or not matching) or a bar compressed by
// its axial stiffness or more, and, with options.forces, when the forces do not match within
// options.rounds rounds or no step of Newton's method brings the form nearer to them. Every number
// of a form it returns is finite, and so is every cut formed gives it. The references of the
// elements are checked first (model/references.hpp): a program words them at their lines before it
// asks for a form.
std::variant<Form, FormFailure> form(const model::Model& model, const FormOptions& options);

// The model of the found form, as the reader would give it from its file: the found
// coordinates, every element with a force in state 1 with the cut that gives it its force in
// the found geometry (a negative cut, a lengthening, for a bar in compression) and the others
// in state 0, the supports without displacement (the found
// coordinates hold it), the loads and everything else as in the model.
model::Model formed(const model::Model& model, const Form& form);

}  // namespace mechanics
