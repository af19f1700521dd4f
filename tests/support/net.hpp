// Small models written directly in code, as the model file reader would leave them.
#pragma once

#include <vector>

#include "model/model.hpp"

namespace support {

struct Node {
    double x, y, z;
};

struct Cable {
    int end1, end2;
    int material = 1;
    int state = 0;
    double cut = 0.0;
};

// Fixes one direction (1..3) of a node at a prescribed displacement.
struct Support {
    int node, direction;
    double prescribed = 0.0;
};

struct Load {
    int node, direction;
    double value;
};

struct Sketch {
    std::vector<Node> nodes;
    std::vector<model::Material> materials;
    std::vector<Cable> cables;
    std::vector<Support> supports;
    std::vector<Load> loads;
    double tolerance_factor = 0.001;
    double force_scale = 1.0;  // > 0: start does not evaluate the energy
};

// The model in the state the reader leaves it: its supports and loads as given.
model::Model read(const Sketch& net);

// The same model after start.
model::Model started(const Sketch& net);

// Fixes all three directions of a node at the given displacements.
void fix(Sketch& net, int node, double ux = 0.0, double uy = 0.0, double uz = 0.0);

// A square net of side x side nodes with every state, both materials, nodes free, fixed and
// partly fixed, prescribed displacements and loads; started. Side 13: 312 elements, blocks of
// 64 and a last one of 56.
model::Model mixed_net(int side = 13);

}  // namespace support
