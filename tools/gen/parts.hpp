// The pieces every generated net is built from, and the builders of the kinds, shared by the
// files of the generator.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "gen/nets.hpp"
#include "nlp/index.hpp"

namespace gen {

constexpr double kPi = 3.14159265358979323846;

int add_node(GeneratedNet& net, double x, double y, double z);

// The drawn length of an element between two nodes.
double drawn_length(const GeneratedNet& net, int a, int b);

// An element of the material in state 1, shortened so that its tension in the drawn
// geometry is the pretension.
void add_cable(GeneratedNet& net, int material, int a, int b, double pretension);

// A bar, stress-free as drawn (state 0).
void add_bar(GeneratedNet& net, int material, int a, int b);

// A cable between two nodes drawn in segments through new nodes on the straight line between
// them, each shortened to the pretension.
void add_segmented_cable(GeneratedNet& net, int material, int a, int b, int segments,
                         double pretension);

// The cable material of the options as material 1, then the steel bars of bar_area as
// material 2 (only when the net has bars).
void add_cable_material(GeneratedNet& net, const Options& o);
void add_bar_material(GeneratedNet& net, const Options& o, const std::string& remark);

void hold(GeneratedNet& net, int node);

// Whether a net of so many nodes keeps its element count (a few times as many) within the
// counts of a model file.
inline bool countable(long long nodes) { return nodes <= INT_MAX / 4; }

// Throws model::UseError with the message unless the test holds.
void require(bool test, const std::string& message);

// The net of a four-point roof over a square plan of side span: the points (i, j) of a grid of
// steps x steps (steps even) with i + j even, at the height the function gives of (i, j) /
// steps, joined by a diamond of cables at 45 degrees to the sides, for each point its cable
// to (i + 1, j + 1), then to (i + 1, j - 1). The nodes of a side are two steps apart; the
// corners are (0, 0), (steps, 0), (0, steps) and (steps, steps).
struct FourPointNet {
    int steps;
    std::vector<int> number;  // the node at each point, 0 where i + j is odd
    std::size_t place(int i, int j) const { return NLP::to_size(i * (steps + 1) + j); }
    int at(int i, int j) const { return number[place(i, j)]; }
};
FourPointNet four_point_net(GeneratedNet& net, int steps, double span,
                            const std::function<double(double, double)>& height,
                            const std::function<void(int, int)>& cable);

// The edge cables between the neighbouring nodes of each side, the four sides in turn.
void four_point_edges(const FourPointNet& grid, const std::function<void(int, int)>& cable);

GeneratedNet square(const Options& o, bool saddle);
GeneratedNet radial(const Options& o);
GeneratedNet sail(const Options& o);
GeneratedNet cable(const Options& o);
GeneratedNet slack_cable(const Options& o);
GeneratedNet mast(const Options& o);
GeneratedNet wheel(const Options& o);
GeneratedNet roof(const Options& o);

}  // namespace gen
