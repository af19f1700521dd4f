// The panels of net.svg that carry a pressure (pressures.txt beside the report): each shaded
// lightly under the net in the three views, and its pressure an arrow at its centre.
#pragma once

#include <vector>

#include "drawing/svg_arrows.hpp"
#include "drawing/svg_layout.hpp"
#include "mechanics/panels.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

inline constexpr const char* panel_colour = "#6baed6";
inline constexpr const char* panel_opacity = "0.3";
inline constexpr const char* pressure_colour = "#c51b7d";

// Where each record's panel stands as drawn: the mean of its corners at the positions of drawn,
// record by record (1..count, in the order of the records).
struct Centres {
    NLP::Vector x, y, z;
};

Centres panel_centres(const std::vector<mechanics::PanelPressure>& panels,
                      const results::Report& drawn);

// The arrows of the records whose pressure and force are nonzero and finite, the largest
// pressure page::arrow pixels long: at most svg_arrow_limit of them spread evenly over the
// centres, in plan only above svg_elevation_load_limit, as the loads are.
Arrows measure_pressures(const std::vector<mechanics::PanelPressure>& panels,
                         const Centres& centres);

// The group "panels": each panel of the records once, filled in the three views at the positions
// of drawn, all in one path so that where panels overlap in a view the shade stays as light.
void shade_panels(results::TextFile& file, const std::vector<mechanics::PanelPressure>& panels,
                  const results::Report& drawn, const page::Layout& layout);

// The group "pressures": each drawn arrow ends at its panel's centre and points along the force of
// its record, as a load ends at its node; each record's arrows with the hover text "panel P, kind
// K: pressure X" unless the net is grouped.
void pressure_arrows(results::TextFile& file, const std::vector<mechanics::PanelPressure>& panels,
                     const Arrows& a, const Centres& centres, const page::Layout& layout,
                     bool grouped);

// The legend's shaded panel at (x, y), with its words.
void legend_panel(results::TextFile& file, double x, double y);

}  // namespace drawing::marks
