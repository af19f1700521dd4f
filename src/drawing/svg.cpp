// The drawing net.svg: the frames of the three views, the net as given and in equilibrium, the
// arrows of the loads and reactions, the fixed nodes, the title block, the summary and the
// legend (the parts it shares with envelope.svg in drawing/svg_net.hpp, the panels under a
// pressure in drawing/svg_panels.hpp).
#include "drawing/svg.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/colours.hpp"
#include "drawing/svg_arrows.hpp"
#include "drawing/svg_blocks.hpp"
#include "drawing/svg_layout.hpp"
#include "drawing/svg_net.hpp"
#include "drawing/svg_panels.hpp"
#include "drawing/svg_path.hpp"
#include "drawing/svg_text.hpp"
#include "model/files.hpp"
#include "model/references.hpp"
#include "post/summary.hpp"
#include "results/textfile.hpp"

namespace drawing {

using results::TextFile;

namespace {

using model::Model;
using page::drawable;
using page::Frame;
using page::Layout;
using page::place;
using page::Point;
using page::views;
using namespace marks;

// The net as given, thin and grey: three lines per element (one per view), or one path for all.
void given(TextFile& file, const Model& model, const Layout& layout, bool grouped) {
    // Ungrouped, the style sits on the group and its lines inherit it; grouped, the one path
    // carries it instead, with no fill so that the path is not painted as an area.
    const char* style = "stroke=\"#cccccc\" stroke-width=\"0.8\"";
    file.text("<g id=\"input\"");
    if (!grouped) {
        file.text(" ");
        file.text(style);
    }
    file.text(">\n");
    if (grouped) {
        std::vector<int> all(static_cast<std::size_t>(model.element_count));
        // Elements are numbered from 1 and the vector from 0, hence the shift by one.
        for (int e = 1; e <= model.element_count; ++e) all[static_cast<std::size_t>(e - 1)] = e;
        path(file, lines(model, all, model.coord_x, model.coord_y, model.coord_z, layout),
             std::string(style) + " fill=\"none\"");
    } else {
        for (int e = 1; e <= model.element_count; ++e) {
            const model::Element& element = model.elements(e);
            const int a = element.end_nodes(1);
            const int b = element.end_nodes(2);
            for (int f = 0; f < 3; ++f) {
                const Point p =
                    place(layout, f, model.coord_x(a), model.coord_y(a), model.coord_z(a));
                const Point q =
                    place(layout, f, model.coord_x(b), model.coord_y(b), model.coord_z(b));
                // Each view is judged on its own: an end without a drawable position in one view
                // leaves the element in the others.
                if (drawable(p) && drawable(q)) line(file, p, q);
            }
            file.text("\n");
        }
    }
    file.text("</g>\n");
}

// The largest extent of the box of the net's finite points as given.
double span(const Model& model) {
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    // False until the first finite point, which sets both bounds on every axis. Without it the
    // zeros above would count as a point, and a net lying between 100 and 110 would get an extent
    // of 110 instead of 10.
    bool any = false;
    for (int i = 1; i <= model.node_count; ++i) {
        const double p[3] = {model.coord_x(i), model.coord_y(i), model.coord_z(i)};
        // One bad coordinate leaves the whole node out, so that its other two do not stretch the
        // box.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        for (int k = 0; k < 3; ++k) {
            if (!any || p[k] < low[k]) low[k] = p[k];
            if (!any || p[k] > high[k]) high[k] = p[k];
        }
        any = true;
    }
    double largest = 0.0;
    for (int k = 0; k < 3; ++k)
        if (high[k] - low[k] > largest) largest = high[k] - low[k];
    // 0 when no node is finite or all coincide. The difference can also overflow to infinity, so
    // callers test for both.
    return largest;
}

// The geometry drawn for the equilibrium: the net as given when there is none, the report's
// coordinates at a magnification of 1, otherwise the net as given plus the magnified
// displacements.
results::Report drawn_geometry(const Model& model, const results::Report& report,
                               post::Status status, double magnify) {
    // Only the coordinates are filled in; loads, reactions and axial forces must still be taken
    // from the report.
    results::Report drawn;
    const int n = model.node_count;
    drawn.coord_x = NLP::Vector(n);
    drawn.coord_y = NLP::Vector(n);
    drawn.coord_z = NLP::Vector(n);
    for (int i = 1; i <= n; ++i) {
        if (status == post::Status::none) {
            drawn.coord_x(i) = model.coord_x(i);
            drawn.coord_y(i) = model.coord_y(i);
            drawn.coord_z(i) = model.coord_z(i);
        } else if (magnify == 1.0 || !report.displ_x.created()) {
            drawn.coord_x(i) = report.coord_x(i);
            drawn.coord_y(i) = report.coord_y(i);
            drawn.coord_z(i) = report.coord_z(i);
        } else {
            // The displacement is added to the input position, not to the report's, which already
            // contains it: a node at 10 that moved 0.02 is drawn at 14 for a factor of 200.
            drawn.coord_x(i) = model.coord_x(i) + magnify * report.displ_x(i);
            drawn.coord_y(i) = model.coord_y(i) + magnify * report.displ_y(i);
            drawn.coord_z(i) = model.coord_z(i) + magnify * report.displ_z(i);
        }
    }
    return drawn;
}

}  // namespace

namespace {

// The largest displacement and the net's largest extent as given, where both are finite and
// positive; {0, 0} otherwise, or where the report holds no equilibrium.
std::pair<double, double> displacement_and_extent(const Model& model,
                                                  const results::Report& report) {
    const post::Summary s = post::summarise(model, report);
    const double extent = span(model);
    // The comparisons are negated so that NaN fails them too. Callers need only test the returned
    // extent: 0 means that there is nothing to compare.
    if (s.status == post::Status::none || !(s.displacement > 0.0) || !(extent > 0.0) ||
        !std::isfinite(extent))
        return {0.0, 0.0};
    return {s.displacement, extent};
}

}  // namespace

bool no_visible_displacement(const Model& model, const results::Report& report) {
    const auto [displacement, extent] = displacement_and_extent(model, report);
    return extent > 0.0 && displacement < svg_noise_fraction * extent;
}

double magnification(const Model& model, const results::Report& report) {
    const auto [displacement, extent] = displacement_and_extent(model, report);
    // Displacements that are rounding must not be blown up into a shape, and those already visible
    // stay at true size.
    if (!(extent > 0.0) || displacement < svg_noise_fraction * extent ||
        displacement >= svg_visible_fraction * extent)
        return 1.0;
    // The factor that would draw the largest displacement at a tenth of the extent. For an extent
    // of 100 and a displacement of 0.03 it is 333.3, power becomes 100, and the loop accepts 200
    // but not 500 or 1000, so the result is 200.
    const double wanted = 0.1 * extent / displacement;
    if (!(wanted >= 2.0) || !std::isfinite(wanted)) return 1.0;
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double factor = power;
    // Rounding down keeps the drawn displacement at or under the tenth. The step of 10 matters
    // where log10 of an exact power of ten comes out just below a whole number and power is one
    // decade short.
    for (const double step : {2.0, 5.0, 10.0})
        if (power * step <= wanted) factor = power * step;
    return factor;
}

namespace {

// The utilisations as net.svg colours them: below 0 where the element is compressed, 0 where
// its material has no design data.
NLP::Vector signed_utilisation(const results::Report& report, const NLP::Vector& utilisation) {
    NLP::Vector signed_use(utilisation.length());
    for (int e = 1; e <= utilisation.length(); ++e) {
        // A utilisation of 0.6 under a load of -12 becomes -0.6. A missing utilisation becomes 0
        // only where the load is a number; where the load is NaN as well, it stays NaN.
        const double u = utilisation(e);
        signed_use(e) = std::isnan(u) && !std::isnan(report.axial_load(e)) ? 0.0
                        : report.axial_load(e) < 0.0                       ? -std::fabs(u)
                                                                           : std::fabs(u);
    }
    return signed_use;
}

}  // namespace

Drawn svg(const Model& model, const results::Report& report, double magnify,
          const results::PressuresRead& pressures, const NLP::Vector* utilisation) {
    TextFile file(model::net_drawing_name);
    // The declaration belongs only to a file of its own; the overload called next writes the bare
    // svg element, so that a page can hold it.
    file.text(svg_declaration);
    const Drawn how = svg(file, model, report, magnify, pressures, utilisation);
    file.close();
    return how;
}

Drawn svg(TextFile& file, const Model& model, const results::Report& report, double magnify,
          const results::PressuresRead& pressures, const NLP::Vector* utilisation) {
    // Checked before the first use, since the end nodes index the coordinate vectors and the
    // material numbers choose the scales.
    for (int e = 1; e <= model.element_count; ++e) {
        model::require_end_nodes(model, e);
        model::require_material(model, e);
    }
    const post::Summary s = post::summarise(model, report);
    // Zero, a negative factor and NaN all choose the factor automatically.
    if (!(magnify > 0.0)) magnify = magnification(model, report);
    // Without an equilibrium the net is drawn as given, so the factor reported to the caller and
    // the title block must be 1 whatever was asked for.
    if (s.status == post::Status::none) magnify = 1.0;
    const Drawn how{magnify,
                    s.status != post::Status::none && no_visible_displacement(model, report)};
    // With no equilibrium the net as given is all there is to draw, so the element limit does not
    // apply to it.
    const bool with_input =
        s.status == post::Status::none || model.element_count <= svg_detail_limit;
    const bool grouped = model.element_count > svg_group_limit;
    const results::Report drawn = drawn_geometry(model, report, s.status, magnify);
    // Not const, because the height still grows below; head must come after that, as it receives
    // the sheet.
    Layout sheet = page::layout(model, drawn, with_input);
    // Taken from the report and not from the drawn geometry, whose magnified displacements would
    // falsify the distances between the ends.
    const NLP::Array<bool> slack = post::slack_elements(model, report);
    // Stays empty without utilisations, so each later use must test the pointer first.
    const NLP::Vector coloured =
        utilisation != nullptr ? signed_utilisation(report, *utilisation) : NLP::Vector();
    const Scales scales = utilisation != nullptr ? utilisation_scales(model, coloured)
                                                 : colour_scales(model, report.axial_load, slack);
    // The title block and the legend lie side by side: the page grows by the more of the two.
    sheet.height += std::max(heading_room(model), legend_room(scales));
    Arrows loads = measure(model.load, drawn);
    // The count before thinning decides: 300 loaded nodes still show in the elevations, 301 do
    // not.
    loads.elevations = loads.count <= svg_elevation_load_limit;
    // An empty set has a count of 0, which leaves out both the group of arrows and its line in the
    // legend.
    const Arrows reactions =
        s.status == post::Status::none ? Arrows{} : measure(report.reaction, drawn);
    const Centres centres = panel_centres(pressures.panels, drawn);
    const Arrows pressed = measure_pressures(pressures.panels, centres);

    head(file, sheet, scales.any, "cablenet: the net as given and in equilibrium");
    // Under everything else: a shade must not hide an element.
    if (!pressures.panels.empty()) shade_panels(file, pressures.panels, drawn, sheet);
    // SVG paints in document order, so the calls from here on set what covers what: the grey net
    // lies under the coloured one, and the supports and arrows lie over both.
    if (with_input) given(file, model, sheet, grouped);
    int undrawn = 0;
    if (s.status != post::Status::none) {
        // The hover words read the utilisation as passed in, without the sign that chooses the
        // colour, so a compressed element at -0.6 still reads 0.6. The lambda refers to report and
        // slack, which outlive the call that uses it.
        const Colouring colouring{
            utilisation != nullptr ? coloured : report.axial_load, slack, true,
            [&report, &slack, utilisation](int e) {
                std::string words =
                    model::figure(report.axial_load(e)) + (slack(e) ? " (slack)" : "");
                if (utilisation == nullptr) return words;
                const double u = (*utilisation)(e);
                return std::isnan(u) ? words + ", no design data"
                                     : words + ", utilisation " + model::short_number(u);
            }};
        undrawn =
            coloured_net(file, "equilibrium", model, colouring, drawn, sheet, scales, grouped);
    } else {
        // The group is written even when empty, so that the id is there whatever the status.
        file.text("<g id=\"equilibrium\"></g>\n");
    }
    supports(file, model, drawn, sheet, grouped);
    sliding_nodes(file, model, drawn, sheet, grouped);
    // The flag is from_node: loads end at their node, while the reactions below start at theirs.
    if (loads.count > 0) arrows(file, "loads", load_colour, false, model.load, loads, drawn, sheet);
    if (pressed.count > 0)
        pressure_arrows(file, pressures.panels, pressed, centres, sheet, grouped);
    if (reactions.count > 0)
        arrows(file, "reactions", reaction_colour, true, report.reaction, reactions, drawn, sheet);
    // Comes after the net because it reports undrawn, which is known only once coloured_net has
    // run.
    title_block(file, model, report, s, sheet, Notes{with_input, grouped, undrawn, how});
    summary_block(file, s, sheet);
    // The same scales and arrow sets as drawn are passed on, so the legend's ranges and its counts
    // of thinned arrows match the picture.
    legend(file, sheet, scales, grouped, s.bar_count > 0, slack_words, loads, reactions,
           !pressures.panels.empty(), pressed,
           Measured{utilisation != nullptr, "Utilisation in tension",
                    "Utilisation in compression (dashed)"});
    // Closes the element that head opened; a page that holds the drawing can go on writing after
    // it.
    file.text("</svg>\n");
    return how;
}

}  // namespace drawing
