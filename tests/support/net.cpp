/*
 * Turns a net sketched in plain vectors into the model the mechanics work on, without going
 * through a model file. The sketch is first copied by read, and started then hands the copy to
 * mechanics::start. A generated net of any side, mixing materials, element states, supports and
 * loads, takes the same path.
 */
#include "support/net.hpp"

#include <random>

#include "mechanics/start.hpp"

namespace support {

model::Model read(const Sketch& net) {
    model::Model model;
    model.tolerance_factor = net.tolerance_factor;
    model.force_scale = net.force_scale;

    model.node_count = static_cast<int>(net.nodes.size());
    model.coord_x = model::Vector(model.node_count);
    model.coord_y = model::Vector(model.node_count);
    model.coord_z = model::Vector(model.node_count);
    // The model's arrays count from 1 and the sketch's vectors from 0, hence i - 1 here and
    // likewise below; node and material numbers in the sketch count from 1 already.
    for (int i = 1; i <= model.node_count; ++i) {
        const Node& node = net.nodes[static_cast<std::size_t>(i - 1)];
        model.coord_x(i) = node.x;
        model.coord_y(i) = node.y;
        model.coord_z(i) = node.z;
    }

    const int material_count = static_cast<int>(net.materials.size());
    model.materials = NLP::Array<model::Material>(material_count);
    for (int m = 1; m <= material_count; ++m)
        model.materials(m) = net.materials[static_cast<std::size_t>(m - 1)];

    model.element_count = static_cast<int>(net.cables.size());
    model.elements = NLP::Array<model::Element>(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        const Cable& cable = net.cables[static_cast<std::size_t>(e - 1)];
        model::Element& element = model.elements(e);
        element.end_nodes(1) = cable.end1;
        element.end_nodes(2) = cable.end2;
        element.material = cable.material;
        element.state = cable.state;
        element.cut = cable.cut;
    }

    model.prescribed = model::NodeTable<double>(model.node_count);
    model.supported = model::NodeTable<bool>(model.node_count);
    model.load = model::NodeTable<double>(model.node_count);
    // Entries are assigned in order, not added up: of two for the same node and direction the last
    // one holds, for supports and loads alike.
    for (const Support& support : net.supports) {
        model.supported(support.node, support.direction) = true;
        model.prescribed(support.node, support.direction) = support.prescribed;
    }
    for (const Load& load : net.loads) model.load(load.node, load.direction) = load.value;
    return model;
}

model::Model started(const Sketch& net) {
    model::Model model = read(net);
    mechanics::start(model);
    return model;
}

void fix(Sketch& net, int node, double ux, double uy, double uz) {
    net.supports.push_back({node, 1, ux});
    net.supports.push_back({node, 2, uy});
    net.supports.push_back({node, 3, uz});
}

model::Model mixed_net(int side) {
    Sketch net;
    // The fixed seed repeats the same jitter on every run, and the braces below draw it for x
    // before y.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            net.nodes.push_back({c + jitter(random), r + jitter(random), 0.1 * (c * c - r * r)});
    net.materials = {{1.6e8, 1.5e-4, 0.012, false}, {2.0e7, 3.0e-4, 0.02, false}};
    auto node = [side](int r, int c) { return r * side + c + 1; };
    int count = 0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            for (int across = 0; across < 2; ++across) {
                // Each node is tied to its neighbour in the next column and in the next row,
                // except past the last of either: 12 cables for a side of 3.
                if (across == 0 ? c + 1 == side : r + 1 == side) continue;
                const int other = across == 0 ? node(r, c + 1) : node(r + 1, c);
                // Only cables really added are counted, so material and state run through all six
                // pairings in turn: 1 with 0, 2 with 1, 1 with 2, 2 with 0, 1 with 1, 2 with 2.
                Cable cable{node(r, c), other, 1 + count % 2};
                cable.state = count % 3;
                cable.cut = cable.state == 1 ? 0.002 : cable.state == 2 ? 150.0 : 0.0;
                net.cables.push_back(cable);
                ++count;
            }
        }
    }
    // The order matters at the corners, where entries overlap. With a side above 1, node(0, 0)
    // ends with 0.003 along X, but node(0, side - 1) gets -0.002 along Y at c = 0 and is set back
    // to 0 by fix in the last round.
    for (int c = 0; c < side; ++c) {
        fix(net, node(0, c), 0.0, 0.0, 0.01 * c);
        fix(net, node(side - 1, c));
        net.supports.push_back({node(c, 0), 1, 0.003});  // partly fixed
        net.supports.push_back({node(c, side - 1), 2, -0.002});
    }
    // Every fifth node from 1 is loaded along Z, fixed or not, each by a different amount: node 6
    // gets -0.56.
    for (int i = 1; i <= side * side; i += 5) net.loads.push_back({i, 3, -0.5 - 0.01 * i});
    return started(net);
}

}  // namespace support
