// The drawing net.svg: the net in plan and in two elevations, as given in thin grey and in
// equilibrium coloured by axial load (bars thick, over the cables), with the loads and reactions
// as arrows, the fixed nodes, a title block, a summary and a legend.
#pragma once

#include <string>

#include "drawing/report_reader.hpp"
#include "model/model.hpp"

namespace drawing {

// Above this many elements only the equilibrium geometry is drawn, so that the file stays one a
// browser can open.
inline constexpr int svg_detail_limit = 200000;

// Above this many elements the lines of one colour band are drawn as one path, without the
// hover texts: a browser draws a few dozen long paths far faster than a line per element.
inline constexpr int svg_group_limit = 5000;

// The colour bands of a grouped drawing, across the scale from its smallest to its largest load.
inline constexpr int svg_bands = 21;

// Above this many loaded (or supported) nodes, only every so many of their arrows is drawn.
inline constexpr int svg_arrow_limit = 1000;

// Writes net.svg of the working directory from the model as read (input, not start: its dof
// table holds 1 for a fixed direction) and the report of its run, the displacements drawn
// magnify times their size; 0 chooses the factor (see magnification). Returns the factor used.
// Throws NLP::ConstraintError for an element end node outside 1..node_count or a material
// outside the model's, model::UseError when net.svg cannot be written.
double svg(const model::Model& model, const Report& report, double magnify = 0.0);

// The factor that makes the largest displacement about a tenth of the net's largest extent, in
// steps of 1, 2 and 5 times a power of ten; 1 when the displacements are already a twentieth
// of it or more, or when there are none.
double magnification(const model::Model& model, const Report& report);

// The axial loads the colours run between: those of the elements that are neither slack nor
// without a finite load. With both signs present the scale diverges from grey at zero, blue
// below and red above, both halves at one rate (the larger half reaching its end colour);
// otherwise it is sequential from the smallest to the largest load present, in reds for
// tension and in blues for compression.
struct Scale {
    double low = 0.0;
    double high = 0.0;
};

Scale colour_scale(const model::Model& model, const Report& report);

// The ends and the middle of the diverging scale.
inline constexpr const char* compression_colour = "#2166ac";
inline constexpr const char* zero_colour = "#999999";
inline constexpr const char* tension_colour = "#b2182b";
// The ends of the sequential scales, from the least to the largest load.
inline constexpr const char* tension_low_colour = "#fdae61";
inline constexpr const char* tension_high_colour = "#67001f";
inline constexpr const char* compression_low_colour = "#92c5de";
inline constexpr const char* compression_high_colour = "#053061";
// An axial load that is not a number; a slack element (dotted).
inline constexpr const char* nan_colour = "#000000";
inline constexpr const char* slack_colour = "#888888";

// The colour "#rrggbb" of an axial load on the scale, linear between its stops and rounded per
// channel; a load beyond the scale takes its end's colour.
std::string shade(double axial_load, const Scale& scale);

}  // namespace drawing
