/*
 * Draws the loaded panels of a net: one translucent fill for their areas, arrows for their
 * pressures and an entry in the legend. The arrows take three steps: panel_centres averages the
 * corners, measure_pressures uses those centres to choose which records get an arrow and finds the
 * largest pressure, and pressure_arrows draws the choice. Records are numbered from 1 in the order
 * of the list, so all three steps must be given the same, unchanged list. The shading needs none
 * of these results and works straight from the node positions.
 */
#include "drawing/svg_panels.hpp"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing/svg.hpp"
#include "drawing/svg_path.hpp"
#include "drawing/svg_text.hpp"

namespace drawing::marks {

using mechanics::PanelPressure;
using page::drawable;
using page::Layout;
using page::place;
using page::Point;
using page::views;
using results::TextFile;

namespace {

// A triangle's fourth node is 0.
int corner_count(const PanelPressure& p) { return p.nodes(4) == 0 ? 3 : 4; }

double magnitude(const model::Fixed<double, 3>& v) {
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + v(k) * v(k);
    return std::sqrt(squares);
}

// Record numbers run from 1 while the vector starts at 0; r is not range checked, so it must lie
// in 1..size.
const PanelPressure& record(const std::vector<PanelPressure>& panels, int r) {
    return panels[static_cast<std::size_t>(r - 1)];
}

// Twice the area of the polygon on the page, by the shoelace sum: its sign tells the way round
// the corners run.
double turning(const Point* corners, int count) {
    double sum = 0.0;
    // The remainder joins the last corner back to the first. A square (0,0), (10,0), (10,10),
    // (0,10) sums 0 + 100 + 100 + 0 = 200, twice its area; the reverse order gives -200.
    for (int i = 0; i < count; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % count];
        sum = sum + (a.x * b.y - b.x * a.y);
    }
    return sum;
}

// <path d/> of the stroke, with its hover text unless that is empty.
void arrow_path(TextFile& file, const Path& d, const std::string& title) {
    // The title is written unescaped, so it must hold no markup characters.
    file.text("<path d=\"");
    file.text(d.text());
    if (title.empty()) {
        file.text("\"/>\n");
        return;
    }
    file.text("\"><title>");
    file.text(title);
    file.text("</title></path>\n");
}

}  // namespace

Centres panel_centres(const std::vector<PanelPressure>& panels, const results::Report& drawn) {
    const int count = static_cast<int>(panels.size());
    Centres c{NLP::Vector(count), NLP::Vector(count), NLP::Vector(count)};
    for (int r = 1; r <= count; ++r) {
        const PanelPressure& p = record(panels, r);
        const int corners = corner_count(p);
        double x = 0.0, y = 0.0, z = 0.0;
        // Stopping at the corner count keeps a triangle's node 0 from being looked up, and the
        // division below is then by 3.
        for (int k = 1; k <= corners; ++k) {
            x = x + drawn.coord_x(p.nodes(k));
            y = y + drawn.coord_y(p.nodes(k));
            z = z + drawn.coord_z(p.nodes(k));
        }
        c.x(r) = x / corners;
        c.y(r) = y / corners;
        c.z(r) = z / corners;
    }
    return c;
}

Arrows measure_pressures(const std::vector<PanelPressure>& panels, const Centres& centres) {
    Arrows a;
    std::vector<int> records;
    for (int r = 1; r <= static_cast<int>(panels.size()); ++r) {
        const PanelPressure& p = record(panels, r);
        const double size = std::fabs(p.pressure);
        // The tests that follow are written as !(x > 0.0) so that a NaN, which fails every
        // comparison, is left out too.
        const double force = magnitude(p.force);
        // A panel seen edge on along the load's direction carries none: there is no way to point.
        if (!(size > 0.0) || !std::isfinite(size) || !(force > 0.0) || !std::isfinite(force))
            continue;
        ++a.count;
        records.push_back(r);
        // The largest is taken over all records that qualify, before spread thins them, so the
        // scale may come from a record whose arrow is not drawn.
        if (size > a.largest) a.largest = size;
    }
    a.nodes = spread(records, centres.x, centres.y, centres.z);
    a.elevations = a.count <= svg_elevation_load_limit;
    return a;
}

void shade_panels(TextFile& file, const std::vector<PanelPressure>& panels,
                  const results::Report& drawn, const Layout& layout) {
    file.text("<g id=\"panels\">\n");
    // One path, its outlines all running the same way round: under the nonzero rule where two
    // overlap both are filled, where opposite ways would cut a hole.
    Path d;
    std::set<int> shaded;
    for (const PanelPressure& p : panels) {
        // A panel with several records is outlined from the first of them only.
        if (!shaded.insert(p.panel).second) continue;
        const int count = corner_count(p);
        for (int f = 0; f < 3; ++f) {
            Point corners[4];
            bool placed = true;
            for (int k = 1; k <= count; ++k) {
                const int i = p.nodes(k);
                corners[k - 1] =
                    place(layout, f, drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i));
                // One corner without a drawable position drops the panel from this view alone; the
                // other views still get it.
                placed = placed && drawable(corners[k - 1]);
            }
            const double turn = placed ? turning(corners, count) : 0.0;
            // A panel seen edge on covers nothing.
            if (!(turn > 0.0) && !(turn < 0.0)) continue;
            // Reversing the corners makes the turn positive: a triangle swaps its first and third,
            // a quadrilateral its first with fourth and second with third.
            if (turn < 0.0)
                for (int k = 0; k < count / 2; ++k) std::swap(corners[k], corners[count - 1 - k]);
            d.polygon(corners, count);
        }
    }
    path(file, d,
         std::string("fill=\"") + panel_colour + "\" fill-opacity=\"" + panel_opacity + "\"");
    file.text("</g>\n");
}

void pressure_arrows(TextFile& file, const std::vector<PanelPressure>& panels, const Arrows& a,
                     const Centres& centres, const Layout& layout, bool grouped) {
    file.text("<g id=\"pressures\" stroke=\"");
    file.text(pressure_colour);
    file.text("\" stroke-width=\"1.3\" fill=\"none\" stroke-linecap=\"round\">\n");
    Path all;
    // The nodes of these arrows are record numbers. measure_pressures admitted only nonzero,
    // finite pressures and forces, which the divisions below rely on. With a largest pressure of
    // 2.0, a pressure of 0.5 gets a quarter of page::arrow.
    for (const int r : a.nodes) {
        const PanelPressure& p = record(panels, r);
        Path own;
        Path& d = grouped ? all : own;
        // Along the force, the pressure's share of the largest arrow.
        const double scale = std::fabs(p.pressure) / a.largest * page::arrow / magnitude(p.force);
        for (int f = 0; f < (a.elevations ? 3 : 1); ++f) {
            const Point tip = place(layout, f, centres.x(r), centres.y(r), centres.z(r));
            if (!drawable(tip)) continue;
            // The vertical component is negated because y grows downwards on an SVG page. A force
            // partly out of the view's plane shows as a shorter arrow.
            arrow(d, tip, p.force(views[f].u) * scale, -(p.force(views[f].v) * scale));
        }
        // A record with no drawable centre in any view leaves its path empty and writes nothing.
        if (!grouped && !own.empty())
            arrow_path(file, own,
                       "panel " + std::to_string(p.panel) + ", kind " +
                           std::to_string(static_cast<int>(p.kind)) + ": pressure " +
                           model::figure(p.pressure));
    }
    if (!all.empty()) arrow_path(file, all, "");
    file.text("</g>\n");
}

// y is the baseline of the words; the swatch, 10 high, stands on it.
void legend_panel(TextFile& file, double x, double y) {
    file.text("<rect");
    attribute(file, "x", x);
    attribute(file, "y", y - 10.0);
    attribute(file, "width", page::arrow);
    file.text(" height=\"10\" fill=\"");
    file.text(panel_colour);
    file.text("\" fill-opacity=\"");
    file.text(panel_opacity);
    file.text("\"/>\n");
    text_at(file, x + page::arrow + 8.0, y, "panel with a pressure (shaded)");
}

}  // namespace drawing::marks
