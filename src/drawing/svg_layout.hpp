// The page of net.svg: three views of the net side by side at one scale (plan X-Y, elevations
// X-Z and Y-Z), each in a frame with its second axis pointing up the page, and a band under
// them for the title block, the summary and the legend. Lengths in pixels.
#pragma once

#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace drawing::page {

inline constexpr double margin = 20.0;  // around everything
inline constexpr double arrow = 30.0;   // the arrow of the largest load or reaction
// The band under the views for the title block, the summary and the legend; a drawing whose
// blocks need more makes its page taller.
inline constexpr double band_height = 270.0;

struct View {
    int u;  // the direction to the right
    int v;  // the direction up
    const char* title;
};

inline constexpr View views[3] = {{1, 2, "Plan: X to the right, Y up"},
                                  {1, 3, "Elevation: X to the right, Z up"},
                                  {2, 3, "Elevation: Y to the right, Z up"}};

// A view placed on the page: its frame, and where the lowest u and the highest v of the net
// fall.
struct Frame {
    double x, y, width, height;
    double origin_x, origin_y;
};

struct Layout {
    NLP::Fixed<double, 3> low, high;  // the box of the net's finite points
    double unit;      // what a length is taken times before the scale: 1, or 1/8 for a net whose
                      // extent is beyond the range of a double
    double scale;     // pixels per unit of length times unit
    Frame frames[3];  // in the order of views
    double width, height;
    double band_y;  // top of the title block, the summary and the legend
};

struct Point {
    double x, y;
};

// Lays the page out for the finite points of the net as drawn in equilibrium (the coordinates
// of drawn) and, with_input, as given.
Layout layout(const model::Model& model, const results::Report& report, bool with_input);

// Where the point (x, y, z) of the net falls in view f (0, 1, 2).
Point place(const Layout& layout, int f, double x, double y, double z);

// Whether a point is an ordinary number of pixels, to be drawn.
bool drawable(Point p);

}  // namespace drawing::page
