// The drawing net.svg: the net in plan and in two elevations, as given in thin grey and in
// equilibrium coloured by axial load, with the fixed nodes, a legend and a title block.
#pragma once

#include <string>

#include "drawing/report_reader.hpp"
#include "model/model.hpp"

namespace drawing {

// Above this many elements only the equilibrium geometry is drawn, without the tooltips, so that
// the file stays one a browser can open.
inline constexpr int svg_detail_limit = 200000;

// Writes net.svg of the working directory from the model as read (input, not start: its dof
// table holds 1 for a fixed direction) and the report of its run. Throws NLP::ConstraintError for
// an element end node outside 1..node_count, model::UseError when net.svg cannot be written.
void svg(const model::Model& model, const Report& report);

// The ends and the middle of the diverging scale.
inline constexpr const char* compression_colour = "#2166ac";
inline constexpr const char* zero_colour = "#999999";
inline constexpr const char* tension_colour = "#b2182b";
// An axial load that is not a number.
inline constexpr const char* nan_colour = "#000000";

// The colour "#rrggbb" of an axial load on the scale from -largest (compression_colour) through
// 0 (zero_colour) to +largest (tension_colour), linear in each half and rounded per channel.
// Any load takes zero_colour when largest is 0; a load beyond the scale takes its end's colour.
std::string shade(double axial_load, double largest);

}  // namespace drawing
