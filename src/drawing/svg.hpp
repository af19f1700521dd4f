// The drawing net.svg: the net in plan and in two elevations, as given in thin grey and in
// equilibrium coloured by axial load (bars thick, over the cables), with the loads and reactions
// as arrows, the panels under a pressure shaded with their pressures as arrows, the fixed nodes, a
// title block, a summary and a legend.
#pragma once

#include <string>

#include "drawing/colours.hpp"
#include "model/model.hpp"
#include "results/pressures_reader.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace drawing {

// Above this many elements only the equilibrium geometry is drawn, so that the file stays one a
// browser can open.
inline constexpr int svg_detail_limit = 200000;

// Above this many elements the lines of one colour band are drawn as one path, without the
// hover texts: a browser draws a few dozen long paths far faster than a line per element.
inline constexpr int svg_group_limit = 5000;

// Above this many loaded (or supported) nodes, the arrows are thinned to at most this many,
// spread evenly over the net.
inline constexpr int svg_arrow_limit = 1000;

// Above this many loaded nodes the loads are drawn in plan only: in the elevations their arrows
// would bury the net. The summary keeps their sums.
inline constexpr int svg_elevation_load_limit = 300;

// The largest displacement against the net's largest extent as given: below the first it is
// rounding, not a movement, and drawn at true size; from the second on it is visible at true
// size.
inline constexpr double svg_noise_fraction = 1e-9;
inline constexpr double svg_visible_fraction = 0.01;

// How the drawing was made: the factor of the displacements, and whether they are too small
// to be anything but rounding.
struct Drawn {
    double magnify = 1.0;
    bool no_visible_displacement = false;
};

// Writes net.svg of the working directory from the model as read (input, not start), the report of
// its run and the pressures on its panels (none without pressures.txt: the drawing is then the same
// to the byte as before panels were drawn), the displacements drawn magnify times their size; 0
// chooses the factor (see magnification). Throws NLP::ConstraintError for an element end node
// outside 1..node_count or a material outside the model's, model::UseError when net.svg cannot be
// written.
// Where utilisation is given (1..element_count, post::checks' utilisations), the net in
// equilibrium is coloured by it instead of the axial loads, on one scale for every material from
// 0 to 1 (or the largest, where one is above 1): tension red and compression (a bar's buckling, a
// cable that pushes) blue and dashed, an element without design data (NaN) grey.
Drawn svg(const model::Model& model, const results::Report& report, double magnify = 0.0,
          const results::PressuresRead& pressures = {}, const NLP::Vector* utilisation = nullptr);

// The same drawing written into an open file as its svg element, for a page that holds it.
Drawn svg(results::TextFile& file, const model::Model& model, const results::Report& report,
          double magnify, const results::PressuresRead& pressures,
          const NLP::Vector* utilisation = nullptr);

// The factor that makes the largest displacement about a tenth of the net's largest extent, in
// steps of 1, 2 and 5 times a power of ten; 1 when there are none, when they are rounding
// (below svg_noise_fraction of the extent) and when they are visible already
// (svg_visible_fraction of it or more).
double magnification(const model::Model& model, const results::Report& report);

// Whether the largest displacement is below svg_noise_fraction of the net's extent.
bool no_visible_displacement(const model::Model& model, const results::Report& report);

}  // namespace drawing
