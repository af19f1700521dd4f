// The drawing net.svg: the frames of the three views, the net as given and in equilibrium, the
// arrows of the loads and reactions, the fixed nodes, the title block, the summary and the
// legend. Positions are written to a tenth of a pixel, which keeps a line of the drawing near
// fifty bytes, and a grouped path near ten bytes an element.
#include "drawing/svg.hpp"

#include <cmath>
#include <map>
#include <vector>

#include "drawing/colours.hpp"
#include "drawing/summary.hpp"
#include "drawing/svg_arrows.hpp"
#include "drawing/svg_blocks.hpp"
#include "drawing/svg_layout.hpp"
#include "drawing/svg_path.hpp"
#include "drawing/svg_text.hpp"
#include "model/references.hpp"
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

void head(TextFile& file, const Layout& layout, const Scale& scale) {
    file.text(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"");
    // The page takes the window's size and the drawing scales to fit it: no scrolling.
    file.text(" width=\"100%\" height=\"100%\" viewBox=\"0 0 ");
    pixels(file, layout.width);
    file.text(" ");
    pixels(file, layout.height);
    file.text("\" font-family=\"sans-serif\" font-size=\"13\">\n");
    file.text("<title>cablenet: the net as given and in equilibrium</title>\n<defs>\n");
    file.text(
        "<rect id=\"fixed\" x=\"-3.5\" y=\"-3.5\" width=\"7\" height=\"7\" fill=\"#202020\"/>\n");
    file.text(
        "<rect id=\"partly\" x=\"-3.5\" y=\"-3.5\" width=\"7\" height=\"7\" fill=\"#ffffff\" "
        "stroke=\"#202020\" stroke-width=\"1.2\"/>\n");
    // The legend's bars, one per scale present: each blends linearly from its least load's
    // colour to its largest's, as the shades do.
    const auto gradient = [&file](const char* id, const char* from, const char* to) {
        file.text("<linearGradient id=\"");
        file.text(id);
        file.text("\"><stop offset=\"0\" stop-color=\"");
        file.text(from);
        file.text("\"/><stop offset=\"1\" stop-color=\"");
        file.text(to);
        file.text("\"/></linearGradient>\n");
    };
    if (scale.tension) gradient("tension-scale", tension_low_colour, tension_high_colour);
    if (scale.compression)
        gradient("compression-scale", compression_low_colour, compression_high_colour);
    file.text("</defs>\n");
    file.text("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    for (int f = 0; f < 3; ++f) {
        const Frame& frame = layout.frames[f];
        file.text("<rect");
        attribute(file, "x", frame.x);
        attribute(file, "y", frame.y);
        attribute(file, "width", frame.width);
        attribute(file, "height", frame.height);
        file.text(" fill=\"none\" stroke=\"#e0e0e0\"/>\n");
        text_at(file, frame.x, frame.y - 8.0, views[f].title);
    }
}

// The lines of the elements in the three views at the positions x, y, z, as a path.
Paths lines(const Model& model, const std::vector<int>& elements, const NLP::Vector& x,
            const NLP::Vector& y, const NLP::Vector& z, const Layout& layout) {
    Paths d;
    for (const auto& [a, b] : walk(model, elements))
        for (int f = 0; f < 3; ++f) {
            const Point p = place(layout, f, x(a), y(a), z(a));
            const Point q = place(layout, f, x(b), y(b), z(b));
            if (drawable(p) && drawable(q)) d.view[f].segment(p, q);
        }
    return d;
}

// The net as given, thin and grey: three lines per element (one per view), or one path for all.
void given(TextFile& file, const Model& model, const Layout& layout, bool grouped) {
    const char* style = "stroke=\"#cccccc\" stroke-width=\"0.8\"";
    file.text("<g id=\"input\"");
    if (!grouped) {
        file.text(" ");
        file.text(style);
    }
    file.text(">\n");
    if (grouped) {
        std::vector<int> all(static_cast<std::size_t>(model.element_count));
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
                if (drawable(p) && drawable(q)) line(file, p, q);
            }
            file.text("\n");
        }
    }
    file.text("</g>\n");
}

// How an element is drawn in equilibrium: its colour, and a dash pattern for compression and
// for a slack element.
struct Style {
    std::string colour;
    const char* dashes;  // nullptr for a full line
};

Style style(double n, bool slack, bool bar, const Scale& scale) {
    if (slack) return Style{slack_colour, dotted};
    return Style{shade(n, scale), n < 0.0 ? (bar ? bar_dashed : dashed) : nullptr};
}

bool is_bar(const Model& model, int e) { return model.materials(model.elements(e).material).bar; }

// The layers of the equilibrium, drawn in this order so that each lies on those before it:
// cables, compressed cables, bars, compressed bars. A mast shows over its guys, and a member
// that pushes over the net about it.
constexpr int kLayers = 4;

int layer(const Model& model, const Report& report, int e) {
    return 2 * (is_bar(model, e) ? 1 : 0) + (report.axial_load(e) < 0.0 ? 1 : 0);
}

// The net in equilibrium (x, y, z as drawn): per element a group with its colour, its tooltip and
// a line per view; or, grouped, a path for each colour band. Returns how many elements miss a
// line in some view for want of a drawable position of an end.
int solved(TextFile& file, const Model& model, const Report& report, const Report& drawn,
           const Layout& layout, const Scale& scale, bool grouped) {
    int undrawn = 0;
    // Grouped, the lines are drawn a pixel wide: a browser strokes such thin lines by a far
    // quicker way, and the many short elements of a large net read better so.
    file.text(grouped ? "<g id=\"equilibrium\" stroke-width=\"1\""
                      : "<g id=\"equilibrium\" stroke-width=\"1.8\"");
    file.text(" stroke-linecap=\"round\" fill=\"none\">\n");
    // Grouped: the elements by layer, then by band (the tension bands, the compression bands,
    // a load of zero), then the slack elements and the loads that are not numbers.
    std::map<int, std::vector<int>> bands;
    const int zero_key = 2 * svg_bands;
    const int slack_key = zero_key + 1;
    const int nan_key = slack_key + 1;
    const int keys = nan_key + 1;  // in a layer
    std::vector<int> layers[kLayers];
    for (int e = 1; e <= model.element_count; ++e) layers[layer(model, report, e)].push_back(e);
    for (const std::vector<int>& elements : layers) {
        for (const int e : elements) {
            const model::Element& element = model.elements(e);
            const int a = element.end_nodes(1);
            const int b = element.end_nodes(2);
            const double n = report.axial_load(e);
            const bool slack = is_slack(model, report, e);
            const bool bar = is_bar(model, e);
            if (grouped) {
                const int key =
                    slack                      ? slack_key
                    : std::isnan(n)            ? nan_key
                    : n > 0.0 && scale.tension ? band(n, scale.tension_least, scale.tension_most)
                    : n < 0.0 && scale.compression
                        ? svg_bands + band(n, scale.compression_least, scale.compression_most)
                        : zero_key;
                bands[layer(model, report, e) * keys + key].push_back(e);
            } else {
                const Style look = style(n, slack, bar, scale);
                file.text("<g stroke=\"");
                file.text(look.colour);
                file.text("\"");
                if (bar) {
                    file.text(" stroke-width=\"");
                    file.text(bar_width);
                    file.text("\"");
                }
                if (look.dashes != nullptr) {
                    file.text(" stroke-dasharray=\"");
                    file.text(look.dashes);
                    file.text("\"");
                }
                file.text("><title>element ");
                file.text(std::to_string(e));
                file.text(", nodes ");
                file.text(std::to_string(a));
                file.text(" to ");
                file.text(std::to_string(b));
                file.text(": ");
                file.text(real_text(n));
                if (slack) file.text(" (slack)");
                if (bar) file.text(" (bar)");
                file.text("</title>");
            }
            int drawn_views = 0;
            for (int f = 0; f < 3; ++f) {
                const Point p =
                    place(layout, f, drawn.coord_x(a), drawn.coord_y(a), drawn.coord_z(a));
                const Point q =
                    place(layout, f, drawn.coord_x(b), drawn.coord_y(b), drawn.coord_z(b));
                if (!drawable(p) || !drawable(q)) continue;
                ++drawn_views;
                if (!grouped) line(file, p, q);
            }
            if (drawn_views < 3) ++undrawn;
            if (!grouped) file.text("</g>\n");
        }
    }
    for (const auto& [layered, elements] : bands) {
        const bool bar = layered / keys >= 2;
        const int key = layered % keys;
        Style look;
        if (key == slack_key) {
            look = Style{slack_colour, dotted};
        } else if (key == nan_key) {
            look = Style{nan_colour, nullptr};
        } else if (key == zero_key) {
            look = Style{zero_colour, nullptr};
        } else if (key < svg_bands) {
            look = Style{shade(band_load(key, scale.tension_least, scale.tension_most), scale),
                         nullptr};
        } else {
            look = Style{
                shade(band_load(key - svg_bands, scale.compression_least, scale.compression_most),
                      scale),
                bar ? bar_dashed : dashed};
        }
        std::string attributes = "stroke=\"" + look.colour + "\"";
        if (bar) attributes += " stroke-width=\"" + std::string(bar_width) + "\"";
        if (look.dashes != nullptr)
            attributes += " stroke-dasharray=\"" + std::string(look.dashes) + "\"";
        path(file, lines(model, elements, drawn.coord_x, drawn.coord_y, drawn.coord_z, layout),
             attributes);
    }
    file.text("</g>\n");
    return undrawn;
}

// Nodes with a fixed direction: filled when all three directions are fixed, hollow when only
// some are; with their numbers on hover unless the net is grouped.
void supports(TextFile& file, const Model& model, const Report& drawn, const Layout& layout,
              bool grouped) {
    file.text("<g id=\"supports\">\n");
    for (int i = 1; i <= model.node_count; ++i) {
        const int fixed = model.dof(i, 1) + model.dof(i, 2) + model.dof(i, 3);
        if (fixed == 0) continue;
        for (int f = 0; f < 3; ++f) {
            const Point p = place(layout, f, drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i));
            if (!drawable(p)) continue;
            file.text(fixed == 3 ? "<use href=\"#fixed\"" : "<use href=\"#partly\"");
            attribute(file, "x", p.x);
            attribute(file, "y", p.y);
            if (grouped) {
                file.text("/>");
            } else {
                file.text("><title>node ");
                file.text(std::to_string(i));
                file.text("</title></use>");
            }
        }
        file.text("\n");
    }
    file.text("</g>\n");
}

// The largest extent of the box of the net's finite points as given.
double span(const Model& model) {
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool any = false;
    for (int i = 1; i <= model.node_count; ++i) {
        const double p[3] = {model.coord_x(i), model.coord_y(i), model.coord_z(i)};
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
    return largest;
}

// The geometry drawn for the equilibrium: the net as given when there is none, the report's
// coordinates at a magnification of 1, otherwise the net as given plus the magnified
// displacements.
Report drawn_geometry(const Model& model, const Report& report, Status status, double magnify) {
    Report drawn;
    const int n = model.node_count;
    drawn.coord_x = NLP::Vector(n);
    drawn.coord_y = NLP::Vector(n);
    drawn.coord_z = NLP::Vector(n);
    for (int i = 1; i <= n; ++i) {
        if (status == Status::none) {
            drawn.coord_x(i) = model.coord_x(i);
            drawn.coord_y(i) = model.coord_y(i);
            drawn.coord_z(i) = model.coord_z(i);
        } else if (magnify == 1.0 || !report.displ_x.created()) {
            drawn.coord_x(i) = report.coord_x(i);
            drawn.coord_y(i) = report.coord_y(i);
            drawn.coord_z(i) = report.coord_z(i);
        } else {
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
std::pair<double, double> displacement_and_extent(const Model& model, const Report& report) {
    const Summary s = summarise(model, report);
    const double extent = span(model);
    if (s.status == Status::none || !(s.displacement > 0.0) || !(extent > 0.0) ||
        !std::isfinite(extent))
        return {0.0, 0.0};
    return {s.displacement, extent};
}

}  // namespace

bool no_visible_displacement(const Model& model, const Report& report) {
    const auto [displacement, extent] = displacement_and_extent(model, report);
    return extent > 0.0 && displacement < svg_noise_fraction * extent;
}

double magnification(const Model& model, const Report& report) {
    const auto [displacement, extent] = displacement_and_extent(model, report);
    if (!(extent > 0.0) || displacement < svg_noise_fraction * extent ||
        displacement >= svg_visible_fraction * extent)
        return 1.0;
    const double wanted = 0.1 * extent / displacement;
    if (!(wanted >= 2.0) || !std::isfinite(wanted)) return 1.0;
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double factor = power;
    for (const double step : {2.0, 5.0, 10.0})
        if (power * step <= wanted) factor = power * step;
    return factor;
}

Drawn svg(const Model& model, const Report& report, double magnify) {
    for (int e = 1; e <= model.element_count; ++e) {
        model::require_end_nodes(model, e);
        model::require_material(model, e);
    }
    const Summary s = summarise(model, report);
    if (!(magnify > 0.0)) magnify = magnification(model, report);
    if (s.status == Status::none) magnify = 1.0;
    const Drawn how{magnify, s.status != Status::none && no_visible_displacement(model, report)};
    const bool with_input = s.status == Status::none || model.element_count <= svg_detail_limit;
    const bool grouped = model.element_count > svg_group_limit;
    const Report drawn = drawn_geometry(model, report, s.status, magnify);
    const Layout sheet = page::layout(model, drawn, with_input);
    const Scale scale = colour_scale(model, report);
    Arrows loads = measure(model.load, drawn);
    loads.elevations = loads.count <= svg_elevation_load_limit;
    const Arrows reactions = s.status == Status::none ? Arrows{} : measure(report.reaction, drawn);

    TextFile file("net.svg");
    head(file, sheet, scale);
    if (with_input) given(file, model, sheet, grouped);
    int undrawn = 0;
    if (s.status != Status::none) {
        undrawn = solved(file, model, report, drawn, sheet, scale, grouped);
    } else {
        file.text("<g id=\"equilibrium\"></g>\n");
    }
    supports(file, model, drawn, sheet, grouped);
    if (loads.count > 0) arrows(file, "loads", load_colour, false, model.load, loads, drawn, sheet);
    if (reactions.count > 0)
        arrows(file, "reactions", reaction_colour, true, report.reaction, reactions, drawn, sheet);
    title_block(file, model, report, s, sheet, Notes{with_input, grouped, undrawn, how});
    summary_block(file, s, sheet);
    legend(file, sheet, scale, grouped, s.bar_count > 0, loads, reactions);
    file.text("</svg>\n");
    file.close();
    return how;
}

}  // namespace drawing
