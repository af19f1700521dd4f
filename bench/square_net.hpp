// A generated square cable net for timing: a hyperbolic paraboloid (saddle) of side x side
// nodes at unit spacing, the boundary held, cables both ways between neighbouring nodes, every
// fourth cable shortened a little to pretension the net, a uniform downward load on the free
// nodes. The model is left as the reader would leave it: call driver::start next.
#pragma once

#include "driver/model.hpp"

namespace bench {

struct SquareNet {
    int side = 100;           // nodes along each edge
    double rise = 0.1;        // z = rise * (u*u - v*v) with u, v in -1..1 across the net
    double modulus = 1.6e8;   // steel strand, kN/m2
    double area = 1.5e-4;     // m2
    double weight = 0.012;    // kN/m
    double cut = 0.002;       // m, on every fourth cable
    double node_load = -0.5;  // kN along Z on every free node
};

inline driver::Model square_net(const SquareNet& net) {
    driver::Model model;
    model.curvature_factor = 0.9;
    model.line_search_limit = 20;
    model.tolerance_factor = 0.001;
    model.force_scale = 1.0;
    model.iteration_limit = 10000;
    model.memory_size = 5;

    const int side = net.side;
    const double half = 0.5 * (side - 1);
    // Node (row r, column c), both 1..side, is number (r - 1) * side + c.
    auto node = [side](int r, int c) { return (r - 1) * side + c; };

    model.node_count = side * side;
    model.coord_x = driver::Vector(model.node_count);
    model.coord_y = driver::Vector(model.node_count);
    model.coord_z = driver::Vector(model.node_count);
    model.prescribed = driver::NodeTable<double>(model.node_count);
    model.dof = driver::NodeTable<int>(model.node_count);
    model.load = driver::NodeTable<double>(model.node_count);
    for (int r = 1; r <= side; ++r) {
        for (int c = 1; c <= side; ++c) {
            const int i = node(r, c);
            const double u = (c - 1 - half) / half;
            const double v = (r - 1 - half) / half;
            model.coord_x(i) = c - 1;
            model.coord_y(i) = r - 1;
            model.coord_z(i) = net.rise * (u * u - v * v);
            const bool boundary = r == 1 || r == side || c == 1 || c == side;
            for (int k = 1; k <= 3; ++k) model.dof(i, k) = boundary ? 1 : 0;
            if (!boundary) model.load(i, 3) = net.node_load;
        }
    }

    model.materials = NLP::Array<driver::Material>(1);
    model.materials(1) = driver::Material{net.modulus, net.area, net.weight};

    // Each node's cable to the right, then its cable upward.
    model.element_count = 2 * side * (side - 1);
    model.elements = NLP::Array<driver::Element>(model.element_count);
    int e = 0;
    auto add = [&](int a, int b) {
        e = e + 1;
        driver::Element& element = model.elements(e);
        element.end_nodes(1) = a;
        element.end_nodes(2) = b;
        element.material = 1;
        if (e % 4 == 0) {
            element.state = 1;
            element.cut = net.cut;
        }
    };
    for (int r = 1; r <= side; ++r) {
        for (int c = 1; c <= side; ++c) {
            if (c < side) add(node(r, c), node(r, c + 1));
            if (r < side) add(node(r, c), node(r + 1, c));
        }
    }
    return model;
}

}  // namespace bench
