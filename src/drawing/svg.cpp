// The drawing net.svg: the frames of the three views, the net as given and in equilibrium, the
// fixed nodes, the title block and the legend. Positions are written to a tenth of a pixel,
// which keeps a line of the drawing near fifty bytes.
#include "drawing/svg.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "drawing/svg_layout.hpp"
#include "model/references.hpp"
#include "nlp/error.hpp"
#include "results/number.hpp"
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

constexpr double kLegendWidth = 380.0;  // pixels

// Largest |load| among the finite ones; 0 when there is none.
double largest_load(const Report& report) {
    double largest = 0.0;
    for (int e = 1; e <= report.axial_load.length(); ++e) {
        const double n = std::fabs(report.axial_load(e));
        if (std::isfinite(n) && n > largest) largest = n;
    }
    return largest;
}

// A page position in tenths of a pixel, without a trailing ".0".
void pixels(TextFile& file, double x) {
    long long tenths = std::llround(x * 10.0);
    char digits[24];
    char* end = digits;
    if (tenths < 0) {
        *end++ = '-';
        tenths = -tenths;
    }
    end = std::to_chars(end, digits + sizeof digits, tenths / 10).ptr;
    if (tenths % 10 != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + tenths % 10);
    }
    file.text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void attribute(TextFile& file, const char* name, double x) {
    file.text(" ");
    file.text(name);
    file.text("=\"");
    pixels(file, x);
    file.text("\"");
}

void line(TextFile& file, Point a, Point b) {
    file.text("<line");
    attribute(file, "x1", a.x);
    attribute(file, "y1", a.y);
    attribute(file, "x2", b.x);
    attribute(file, "y2", b.y);
    file.text("/>");
}

// A report real without its leading blank: 1.25000000E+01, -3.00000000E-03, NaN.
std::string real_text(double x) {
    char text[results::real_room];
    return std::string(text, results::coordinate(x, text));
}

// A short number for the legend's ticks: four significant digits.
std::string short_text(double x) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 4).ptr;
    for (char* c = text; c != end; ++c)
        if (*c == 'e') *c = 'E';
    return std::string(text, end);
}

void text_at(TextFile& file, double x, double y, std::string_view words,
             const char* more = nullptr) {
    file.text("<text");
    attribute(file, "x", x);
    attribute(file, "y", y);
    if (more != nullptr) {
        file.text(" ");
        file.text(more);
    }
    file.text(">");
    file.text(words);
    file.text("</text>\n");
}

void head(TextFile& file, const Layout& layout) {
    file.text(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"");
    attribute(file, "width", layout.width);
    attribute(file, "height", layout.height);
    file.text(" viewBox=\"0 0 ");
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
    file.text("<linearGradient id=\"scale\"><stop offset=\"0\" stop-color=\"");
    file.text(compression_colour);
    file.text("\"/><stop offset=\"0.5\" stop-color=\"");
    file.text(zero_colour);
    file.text("\"/><stop offset=\"1\" stop-color=\"");
    file.text(tension_colour);
    file.text("\"/></linearGradient>\n</defs>\n");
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

// The net as given, thin and grey, three lines per element (one per view).
void given(TextFile& file, const Model& model, const Layout& layout) {
    file.text("<g id=\"input\" stroke=\"#cccccc\" stroke-width=\"0.8\">\n");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        for (int f = 0; f < 3; ++f) {
            const Point p = place(layout, f, model.coord_x(a), model.coord_y(a), model.coord_z(a));
            const Point q = place(layout, f, model.coord_x(b), model.coord_y(b), model.coord_z(b));
            if (drawable(p) && drawable(q)) line(file, p, q);
        }
        file.text("\n");
    }
    file.text("</g>\n");
}

// The net in equilibrium: one group per element with its colour, dashed in compression, its
// axial load as a tooltip (left out for very large nets) and one line per view. Returns how
// many elements miss a line in some view for want of a finite position of an end.
int solved(TextFile& file, const Model& model, const Report& report, const Layout& layout,
           double largest, bool with_titles) {
    int undrawn = 0;
    file.text("<g id=\"equilibrium\" stroke-width=\"1.8\" stroke-linecap=\"round\">\n");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        const double n = report.axial_load(e);
        file.text("<g stroke=\"");
        file.text(shade(n, largest));
        file.text("\"");
        if (n < 0.0) file.text(" stroke-dasharray=\"5 3\"");
        file.text(">");
        if (with_titles) {
            file.text("<title>element ");
            file.text(std::to_string(e));
            file.text(": ");
            file.text(real_text(n));
            file.text("</title>");
        }
        int drawn = 0;
        for (int f = 0; f < 3; ++f) {
            const Point p =
                place(layout, f, report.coord_x(a), report.coord_y(a), report.coord_z(a));
            const Point q =
                place(layout, f, report.coord_x(b), report.coord_y(b), report.coord_z(b));
            if (drawable(p) && drawable(q)) {
                line(file, p, q);
                ++drawn;
            }
        }
        if (drawn < 3) ++undrawn;
        file.text("</g>\n");
    }
    file.text("</g>\n");
    return undrawn;
}

// Nodes with a fixed direction, at their equilibrium position: filled when all three directions
// are fixed, hollow when only some are.
void supports(TextFile& file, const Model& model, const Report& report, const Layout& layout) {
    file.text("<g id=\"supports\">\n");
    for (int i = 1; i <= model.node_count; ++i) {
        const int fixed = model.dof(i, 1) + model.dof(i, 2) + model.dof(i, 3);
        if (fixed == 0) continue;
        for (int f = 0; f < 3; ++f) {
            const Point p =
                place(layout, f, report.coord_x(i), report.coord_y(i), report.coord_z(i));
            if (!drawable(p)) continue;
            file.text(fixed == 3 ? "<use href=\"#fixed\"" : "<use href=\"#partly\"");
            attribute(file, "x", p.x);
            attribute(file, "y", p.y);
            file.text("/>");
        }
        file.text("\n");
    }
    file.text("</g>\n");
}

// How many elements are in tension and in compression, and the largest of each.
struct Extremes {
    int tension_count = 0;
    double tension = 0.0;
    int tension_element = 0;
    int compression_count = 0;
    double compression = 0.0;
    int compression_element = 0;
    int nan_count = 0;
};

Extremes extremes(const Report& report) {
    Extremes x;
    for (int e = 1; e <= report.axial_load.length(); ++e) {
        const double n = report.axial_load(e);
        if (n > 0.0) {
            ++x.tension_count;
            if (x.tension_element == 0 || n > x.tension) {
                x.tension = n;
                x.tension_element = e;
            }
        }
        if (std::isnan(n)) ++x.nan_count;
        if (n < 0.0) {
            ++x.compression_count;
            if (x.compression_element == 0 || n < x.compression) {
                x.compression = n;
                x.compression_element = e;
            }
        }
    }
    return x;
}

void title_block(TextFile& file, const Model& model, const Report& report, const Layout& layout,
                 bool with_input, int undrawn) {
    int fixed = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) fixed += model.dof(i, k);
    const double x = page::margin;
    double y = layout.band_y + 14.0;
    const double step = 19.0;
    file.text("<g id=\"title\">\n");
    text_at(file, x, y, "cablenet: the net in equilibrium",
            "font-weight=\"bold\" font-size=\"15\"");
    y += step;
    text_at(file, x, y,
            std::to_string(model.node_count) + " nodes, " + std::to_string(model.element_count) +
                " elements, " + std::to_string(fixed) + " fixed directions");
    y += step;
    text_at(file, x, y,
            "Minor iterations " + std::to_string(report.minor_iterations) +
                ", total potential energy " + real_text(report.energy));
    y += step;
    text_at(file, x, y, "Allowable maximum residue " + real_text(report.allowable_residue));
    y += step;
    const Extremes most = extremes(report);
    std::string loads = "Elements: " + std::to_string(most.tension_count) + " in tension";
    if (most.tension_count > 0)
        loads += " (largest " + real_text(most.tension) + ", element " +
                 std::to_string(most.tension_element) + ")";
    loads += ", " + std::to_string(most.compression_count) + " in compression";
    if (most.compression_count > 0)
        loads += " (largest " + real_text(most.compression) + ", element " +
                 std::to_string(most.compression_element) + ")";
    if (most.nan_count > 0)
        loads += ", " + std::to_string(most.nan_count) + " not a number (black)";
    text_at(file, x, y, loads);
    y += step;
    std::string note = with_input
                           ? std::string("Thin grey: the net as given; coloured: in equilibrium. ")
                           : "Over " + std::to_string(svg_detail_limit) +
                                 " elements: only the net in equilibrium is drawn. ";
    if (undrawn > 0)
        note += std::to_string(undrawn) +
                " elements left out of some views (an end has no finite equilibrium position).";
    text_at(file, x, y, note, "fill=\"#555555\"");
    file.text("</g>\n");
}

void legend(TextFile& file, const Layout& layout, double largest) {
    const double x = layout.width - page::margin - kLegendWidth;
    double y = layout.band_y + 14.0;
    file.text("<g id=\"legend\">\n");
    text_at(file, x, y, "Axial load, in the force units of the model");
    y += 8.0;
    file.text("<rect");
    attribute(file, "x", x);
    attribute(file, "y", y);
    attribute(file, "width", kLegendWidth);
    file.text(" height=\"14\" fill=\"url(#scale)\"/>\n");
    y += 30.0;
    if (largest > 0.0) {
        text_at(file, x, y, short_text(-largest));
        text_at(file, x + kLegendWidth, y, short_text(largest), "text-anchor=\"end\"");
    }
    text_at(file, x + kLegendWidth / 2.0, y, "0", "text-anchor=\"middle\"");
    y += 18.0;
    text_at(file, x, y, "compression (dashed)");
    text_at(file, x + kLegendWidth, y, "tension", "text-anchor=\"end\"");
    y += 18.0;
    text_at(file, x, y, "A cable in compression or at zero load would go slack.",
            "fill=\"#555555\"");
    y += 22.0;
    file.text("<use href=\"#fixed\"");
    attribute(file, "x", x + 4.0);
    attribute(file, "y", y - 4.0);
    file.text("/>\n");
    text_at(file, x + 14.0, y, "fixed node");
    file.text("<use href=\"#partly\"");
    attribute(file, "x", x + 124.0);
    attribute(file, "y", y - 4.0);
    file.text("/>\n");
    text_at(file, x + 134.0, y, "fixed in some directions");
    file.text("</g>\n");
}

int channel(const char* hex, int i) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    return digit(hex[1 + 2 * i]) * 16 + digit(hex[2 + 2 * i]);
}

}  // namespace

// t = load / largest in -1..1; each channel = zero + |t| * (end - zero), rounded.
std::string shade(double axial_load, double largest) {
    if (std::isnan(axial_load)) return nan_colour;
    if (!(largest > 0.0) || axial_load == 0.0) return zero_colour;
    double t = std::fabs(axial_load) / largest;
    if (t > 1.0) t = 1.0;
    const char* end = axial_load > 0.0 ? tension_colour : compression_colour;
    static const char digits[] = "0123456789abcdef";
    std::string result = "#";
    for (int i = 0; i < 3; ++i) {
        const double zero = channel(zero_colour, i);
        const long value = std::lround(zero + t * (channel(end, i) - zero));
        result += digits[value / 16];
        result += digits[value % 16];
    }
    return result;
}

void svg(const Model& model, const Report& report) {
    for (int e = 1; e <= model.element_count; ++e) model::require_end_nodes(model, e);
    const bool with_input = model.element_count <= svg_detail_limit;
    const Layout sheet = page::layout(model, report, with_input);
    const double largest = largest_load(report);

    TextFile file("net.svg");
    head(file, sheet);
    if (with_input) given(file, model, sheet);
    const int undrawn = solved(file, model, report, sheet, largest, with_input);
    supports(file, model, report, sheet);
    title_block(file, model, report, sheet, with_input, undrawn);
    legend(file, sheet, largest);
    file.text("</svg>\n");
    file.close();
}

}  // namespace drawing
