// The natural frequencies and mode shapes of small vibrations about an equilibrium: the tangent
// stiffness there (elastic and geometric parts, elements in compression with their negative
// geometric part, slack cables of a tension-only run with nothing) against a lumped mass.
#pragma once

#include <vector>

#include "model/model.hpp"

namespace mechanics {

struct Masses {
    double gravity = 9.81;  // in the model's units: kN and m give tonnes
    // The permanent loads along -Z of the model file hang on as mass too (the cladding): those
    // of hanging, taken from the model as read (hanging_loads).
    bool from_loads = false;
    std::vector<double> hanging;
};

// Per node (entry i for node i, entry 0 unused), the loads along -Z of the model as read, before
// start adds the self-weight to them: what from_loads hangs on as mass. Upward loads hang none.
std::vector<double> hanging_loads(const model::Model& model);

// What a mode is. A rigid mode moves a free direction that nothing stiffens (a net held by
// slack cables, a direction no support holds): its frequency is 0. An unstable one lowers the
// energy (cables or bars pushing past buckling): it has no frequency, and its growth rate is
// told as a negative one.
enum class ModeKind { vibration, rigid, unstable };

struct Mode {
    ModeKind kind = ModeKind::vibration;
    double eigenvalue = 0.0;  // omega^2
    double frequency = 0.0;   // Hz; 0 for a rigid mode, -sqrt(-omega^2) / (2 pi) for an unstable
    double period = 0.0;      // 1 / frequency, s; infinite for a rigid or unstable mode
    // The effective modal mass along X, Y and Z as a share of the mass that moves that way (of
    // the free directions): over all modes the shares sum to 1.
    double mass[3] = {0.0, 0.0, 0.0};
    // Node by node, X, Y and Z (3 (i - 1) + k - 1), 0 where a direction is fixed; the largest in
    // size is 1.
    std::vector<double> shape;
};

struct Modes {
    bool found = false;  // false where the eigensolver failed (the message says why)
    std::vector<Mode> modes;
    int rigid = 0;
    int unstable = 0;
    // Free directions with neither mass nor stiffness: a node on no element of weight or
    // stiffness, which can move at no cost and no frequency. Node by node, X, Y, Z.
    std::vector<int> massless_nodes;
    std::vector<int> massless_directions;    // 1..3, beside massless_nodes
    double total_mass[3] = {0.0, 0.0, 0.0};  // of the free directions along X, Y and Z
    bool indefinite = false;                 // the shifted stiffness was factored by the LU
};

// Each node's lumped mass (entry i for node i, entry 0 unused): half of each element's weight at
// each end over gravity, and with from_loads the hanging loads over gravity too. The model must
// have been through start (its lengths are known then).
std::vector<double> lumped_masses(const model::Model& model, const Masses& masses);

// The count lowest modes of the model at its displacements (model.variables), a model in
// equilibrium.
Modes vibration(const model::Model& model, int count, const Masses& masses);

}  // namespace mechanics
