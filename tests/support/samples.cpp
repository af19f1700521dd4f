/*
 * Writes two small nets as sketches and passes them through started. three_states then overwrites
 * part of the result, so its variables, iterations and energy are set values and not the outcome
 * of a minimisation.
 */
#include "support/samples.hpp"

#include "support/net.hpp"

namespace support {

model::Model three_states() {
    Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}, {4.0, 0.0, 1.0}, {0.0, 3.0, 0.0}, {4.0, 3.0, 1.0}};
    net.materials = {{1000.0, 0.01, 0.5, false}, {2000.0, 0.02, 0.0, false}};
    // Each entry gives end 1, end 2, material, state and cut.
    net.cables = {{1, 2, 1, 0, 0.0}, {3, 2, 1, 1, 0.05}, {2, 4, 2, 2, 200.0}};
    fix(net, 1);
    fix(net, 3, 0.01);
    fix(net, 4);
    net.loads = {{2, 3, -1.5}, {4, 1, 0.3}};
    net.tolerance_factor = 0.001;
    net.force_scale = 1.0;
    model::Model model = started(net);
    // Node 2 is the only free node, so variables 1 to 3 are its displacements along X, Y and Z.
    model.variables(1) = 0.01;
    model.variables(2) = -0.02;
    model.variables(3) = 0.005;
    model.minor_iterations = 17;
    model.energy = -0.75;
    return model;
}

model::Model unconnected() {
    Sketch net;
    net.nodes = {
        {1.0, 2.0, 3.0}, {0.0, 0.0, 0.0}, {5.0, 5.0, 5.0}, {0.0, 1.0, 0.0}, {1e100, 0.0, 0.0}};
    fix(net, 1, 0.5, 0.0, -0.25);
    // Without a third value the prescribed displacement is 0.
    net.supports.push_back({3, 2});
    net.supports.push_back({4, 1});
    net.supports.push_back({4, 3});
    net.supports.push_back({5, 3, 1e-120});
    net.loads = {{1, 1, 2.5},  {1, 2, 0.0004}, {1, 3, -3.0},  {2, 1, 100.0},
                 {3, 2, -7.0}, {4, 1, -0.001}, {5, 3, -2e150}};
    net.tolerance_factor = 0.001;
    net.force_scale = 1.0;
    return started(net);
}

}  // namespace support
