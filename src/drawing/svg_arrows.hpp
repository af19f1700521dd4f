// The arrows of net.svg: the loads and the reactions at the nodes, thinned and spread over the
// net where there are many.
#pragma once

#include <string>
#include <vector>

#include "drawing/svg_layout.hpp"
#include "drawing/svg_path.hpp"
#include "model/model.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

inline constexpr const char* load_colour = "#1b7837";
inline constexpr const char* reaction_colour = "#762a83";

// Arrows of forces at nodes, pointing the way the force acts on the node, the largest page::arrow
// pixels long. A load ends at its node, pushing or pulling it; a reaction starts at its node,
// holding it from outside the net. The arrows of the pressures on panels (drawing/svg_panels.hpp)
// count and draw records of pressures.txt in place of nodes.
struct Arrows {
    double largest = 0.0;
    int count = 0;           // nodes with a force
    std::vector<int> nodes;  // those drawn, in the order of the nodes
    bool elevations = true;  // drawn in the elevations as well as in the plan
};

// Of the points (indices into x, y and z) whose coordinates are finite: all of them, or where
// they are more than svg_arrow_limit, at most that many spread evenly over their box, in the
// order of the points.
std::vector<int> spread(const std::vector<int>& points, const NLP::Vector& x, const NLP::Vector& y,
                        const NLP::Vector& z);

// The arrows of the nonzero finite forces, at most svg_arrow_limit of them spread evenly over
// the net as drawn; an empty set when force was never read.
Arrows measure(const model::NodeTable<double>& force, const results::Report& drawn);

// An arrow of the page vector (dx, dy) ending at tip, added to d; none shorter than half a pixel.
void arrow(Path& d, page::Point tip, double dx, double dy);

// The group id of the drawn arrows in colour, each ending at its node or, from_node, starting
// there; in the plan only unless a.elevations.
void arrows(results::TextFile& file, const char* id, const char* colour, bool from_node,
            const model::NodeTable<double>& force, const Arrows& a, const results::Report& drawn,
            const page::Layout& layout);

// The legend's arrow at (x, y) in colour, with its words.
void legend_arrow(results::TextFile& file, double x, double y, const char* colour,
                  const std::string& words);

}  // namespace drawing::marks
