// The shared parts of the drawings. Positions are written to a tenth of a pixel, which keeps a
// line of the drawing near fifty bytes, and a grouped path near ten bytes an element.
#include "drawing/svg_net.hpp"

#include <cmath>
#include <map>
#include <tuple>

#include "drawing/svg_text.hpp"
#include "mechanics/sliding.hpp"

namespace drawing::marks {

using model::Model;
using page::drawable;
using page::Frame;
using page::Layout;
using page::place;
using page::Point;
using page::views;
using results::TextFile;

namespace {

// How an element is drawn: its colour, and a dash pattern for compression and for a slack
// element.
struct Style {
    std::string colour;
    const char* dashes;  // nullptr for a full line
};

Style style(double n, bool slack, bool grey_dots, bool bar, const Scale& scale) {
    if (slack && grey_dots) return Style{slack_colour, dotted};
    if (slack) return Style{shade(n, scale), dotted};
    return Style{shade(n, scale), n < 0.0 ? (bar ? bar_dashed : dashed) : nullptr};
}

bool is_bar(const Model& model, int e) { return model.materials(model.elements(e).material).bar; }

// The layers of the net, drawn in this order so that each lies on those before it:
// cables, compressed cables, bars, compressed bars. A mast shows over its guys, and a member
// that pushes over the net about it.
constexpr int kLayers = 4;

int layer(const Model& model, const NLP::Vector& axial_load, int e) {
    return 2 * (is_bar(model, e) ? 1 : 0) + (axial_load(e) < 0.0 ? 1 : 0);
}

}  // namespace

void head(TextFile& file, const Layout& layout, const Scale& scale, const char* title) {
    file.text("<svg xmlns=\"http://www.w3.org/2000/svg\"");
    // The page takes the window's size and the drawing scales to fit it: no scrolling.
    file.text(" width=\"100%\" height=\"100%\" viewBox=\"0 0 ");
    pixels(file, layout.width);
    file.text(" ");
    pixels(file, layout.height);
    file.text("\" font-family=\"sans-serif\" font-size=\"13\">\n");
    file.text("<title>");
    file.text(title);
    file.text("</title>\n<defs>\n");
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

int coloured_net(TextFile& file, const char* id, const Model& model, const Colouring& colouring,
                 const results::Report& drawn, const Layout& layout, const Scales& scales,
                 bool grouped) {
    int undrawn = 0;
    // Grouped, the lines are drawn a pixel wide: a browser strokes such thin lines by a far
    // quicker way, and the many short elements of a large net read better so.
    file.text("<g id=\"");
    file.text(id);
    file.text(grouped ? "\" stroke-width=\"1\"" : "\" stroke-width=\"1.8\"");
    file.text(" stroke-linecap=\"round\" fill=\"none\">\n");
    // Grouped: the elements by layer, then by material (each on its own scales), then by band
    // (the tension bands, the compression bands, a load of zero), then the grey slack elements
    // and the loads that are not numbers; then the dotted twins of the bands, for slack elements
    // that keep their colour.
    std::map<std::tuple<int, int, int>, std::vector<int>> bands;
    const int zero_key = 2 * svg_bands;
    const int slack_key = zero_key + 1;
    const int nan_key = slack_key + 1;
    const int keys = nan_key + 1;  // in a layer, twice over: full and dotted
    std::vector<int> layers[kLayers];
    for (int e = 1; e <= model.element_count; ++e)
        layers[layer(model, colouring.axial_load, e)].push_back(e);
    for (const std::vector<int>& elements : layers) {
        for (const int e : elements) {
            const model::Element& element = model.elements(e);
            const int a = element.end_nodes(1);
            const int b = element.end_nodes(2);
            const double n = colouring.axial_load(e);
            const bool slack = colouring.dotted(e);
            const bool bar = is_bar(model, e);
            const Scale& scale = scales.of(model, e);
            if (grouped) {
                int key = slack && colouring.grey_dots ? slack_key
                          : std::isnan(n)              ? nan_key
                          : n > 0.0 && scale.tension
                              ? band(n, scale.tension_least, scale.tension_most)
                          : n < 0.0 && scale.compression
                              ? svg_bands + band(n, scale.compression_least, scale.compression_most)
                              : zero_key;
                if (slack && !colouring.grey_dots) key += keys;
                bands[{layer(model, colouring.axial_load, e), element.material, key}].push_back(e);
            } else {
                const Style look = style(n, slack, colouring.grey_dots, bar, scale);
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
                file.text(colouring.words(e));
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
        const auto [drawn_layer, material, keyed] = layered;
        const bool bar = drawn_layer >= 2;
        const bool dots = keyed >= keys;
        const int key = keyed % keys;
        const Scale& scale = scales.of_material[static_cast<std::size_t>(material)];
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
        if (dots) look.dashes = dotted;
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

void supports(TextFile& file, const Model& model, const results::Report& drawn,
              const Layout& layout, bool grouped) {
    file.text("<g id=\"supports\">\n");
    for (int i = 1; i <= model.node_count; ++i) {
        const int fixed = model.supported(i, 1) + model.supported(i, 2) + model.supported(i, 3);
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

void sliding_nodes(TextFile& file, const Model& model, const results::Report& drawn,
                   const Layout& layout, bool grouped) {
    std::vector<int> sliding_of;
    const std::vector<model::SlidingCable> cables = mechanics::sliding_chains(model, sliding_of);
    if (cables.empty()) return;
    file.text("<g id=\"sliding\" fill=\"none\" stroke=\"#202020\">\n");
    for (std::size_t k = 0; k < cables.size(); ++k) {
        const std::vector<int>& nodes = cables[k].nodes;
        // The ends hold the cable; a closed one slides through every node, its first once.
        const std::size_t first = cables[k].closed ? 0 : 1;
        for (std::size_t at = first; at + 1 < nodes.size(); ++at) {
            const int i = nodes[at];
            for (int f = 0; f < 3; ++f) {
                const Point p =
                    place(layout, f, drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i));
                if (!drawable(p)) continue;
                file.text("<circle r=\"4\"");
                attribute(file, "cx", p.x);
                attribute(file, "cy", p.y);
                if (grouped) {
                    file.text("/>");
                } else {
                    file.text("><title>node ");
                    file.text(std::to_string(i));
                    file.text(": sliding cable ");
                    file.text(std::to_string(k + 1));
                    file.text(" slides through</title></circle>");
                }
            }
            file.text("\n");
        }
    }
    file.text("</g>\n");
}

}  // namespace drawing::marks
