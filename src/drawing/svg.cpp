// The drawing net.svg: the frames of the three views, the net as given and in equilibrium, the
// arrows of the loads and reactions, the fixed nodes, the title block, the summary and the
// legend. Positions are written to a tenth of a pixel, which keeps a line of the drawing near
// fifty bytes, and a grouped path near ten bytes an element.
#include "drawing/svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/summary.hpp"
#include "drawing/svg_layout.hpp"
#include "model/references.hpp"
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
constexpr double kSummaryX = 540.0;     // left edge of the summary block
constexpr const char* kLoadColour = "#1b7837";
constexpr const char* kReactionColour = "#762a83";

// A page position in tenths of a pixel, without a trailing ".0".
void tenths_text(std::string& out, long long tenths) {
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
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void pixels(TextFile& file, double x) {
    std::string text;
    tenths_text(text, std::llround(x * 10.0));
    file.text(text);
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

// The d of a path of many short lines. A line that starts or ends where the last one ended
// continues from there with relative steps, as the lines of one cable do; any other starts
// afresh.
class Path {
  public:
    void segment(Point a, Point b) {
        const long long ax = std::llround(a.x * 10.0), ay = std::llround(a.y * 10.0);
        const long long bx = std::llround(b.x * 10.0), by = std::llround(b.y * 10.0);
        if (pen_ && ax == x_ && ay == y_) {
            step(bx, by);
        } else if (pen_ && bx == x_ && by == y_) {
            step(ax, ay);
        } else {
            move(ax, ay);
            step(bx, by);
        }
    }
    // A line that always starts afresh, for the arrows.
    void stroke(Point a, Point b) {
        move(std::llround(a.x * 10.0), std::llround(a.y * 10.0));
        step(std::llround(b.x * 10.0), std::llround(b.y * 10.0));
    }
    bool empty() const { return d_.empty(); }
    const std::string& text() const { return d_; }

  private:
    void move(long long x, long long y) {
        d_ += 'M';
        tenths_text(d_, x);
        d_ += ' ';
        tenths_text(d_, y);
        relative_ = false;
        x_ = x;
        y_ = y;
        pen_ = true;
    }
    void step(long long x, long long y) {
        d_ += relative_ ? ' ' : 'l';
        tenths_text(d_, x - x_);
        d_ += ' ';
        tenths_text(d_, y - y_);
        relative_ = true;
        x_ = x;
        y_ = y;
    }

    std::string d_;
    bool pen_ = false;
    bool relative_ = false;
    long long x_ = 0, y_ = 0;
};

void path(TextFile& file, const Path& d, const std::string& style) {
    if (d.empty()) return;
    file.text("<path ");
    file.text(style);
    file.text(" d=\"");
    file.text(d.text());
    file.text("\"/>\n");
}

// One path of the lines of the three views, each view's lines kept apart so that they chain.
struct Paths {
    Path view[3];
};

void path(TextFile& file, const Paths& d, const std::string& style) {
    if (d.view[0].empty() && d.view[1].empty() && d.view[2].empty()) return;
    file.text("<path ");
    file.text(style);
    file.text(" d=\"");
    for (const Path& view : d.view) file.text(view.text());
    file.text("\"/>\n");
}

// The end nodes of the elements, ordered so that as many as possible follow on from the one
// before: each run goes on from its last node along an element not yet taken, as far as it
// leads, so that a path draws a cable of many elements as one line of relative steps.
std::vector<std::pair<int, int>> walk(const Model& model, const std::vector<int>& elements) {
    const int nodes = model.node_count;
    std::vector<int> first(static_cast<std::size_t>(nodes) + 2, 0);
    for (const int e : elements)
        for (int j = 1; j <= 2; ++j)
            ++first[static_cast<std::size_t>(model.elements(e).end_nodes(j)) + 1];
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    std::vector<int> at(first.begin(), first.end() - 1);
    std::vector<int> incident(2 * elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k)
        for (int j = 1; j <= 2; ++j)
            incident[static_cast<std::size_t>(
                at[static_cast<std::size_t>(model.elements(elements[k]).end_nodes(j))]++)] =
                static_cast<int>(k);
    std::vector<int> next(first.begin(), first.end() - 1);  // the first incident not yet passed
    std::vector<bool> taken(elements.size(), false);
    const auto onward = [&](int node) {
        const std::size_t i = static_cast<std::size_t>(node);
        while (next[i] < first[i + 1]) {
            const int k = incident[static_cast<std::size_t>(next[i]++)];
            if (!taken[static_cast<std::size_t>(k)]) return k;
        }
        return -1;
    };
    std::vector<std::pair<int, int>> order;
    order.reserve(elements.size());
    for (std::size_t start = 0; start < elements.size(); ++start) {
        if (taken[start]) continue;
        taken[start] = true;
        const model::Element& element = model.elements(elements[start]);
        int node = element.end_nodes(2);
        order.emplace_back(element.end_nodes(1), node);
        for (int k = onward(node); k >= 0; k = onward(node)) {
            taken[static_cast<std::size_t>(k)] = true;
            const model::Element& more = model.elements(elements[static_cast<std::size_t>(k)]);
            const int other = more.end_nodes(1) == node ? more.end_nodes(2) : more.end_nodes(1);
            order.emplace_back(node, other);
            node = other;
        }
    }
    return order;
}

// A report real without its leading blank: 1.25000000E+01, -3.00000000E-03, NaN.
std::string real_text(double x) {
    char text[results::real_room];
    return std::string(text, results::coordinate(x, text));
}

// Text from the model file as XML takes it: markup characters escaped, control characters and
// bytes that are not UTF-8 shown as '?', and at most room characters.
std::string escaped(std::string_view text, std::size_t room) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        if (shown == room) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80       ? 1
                             : c >> 5 == 6  ? 2
                             : c >> 4 == 14 ? 3
                             : c >> 3 == 30 ? 4
                                            : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        // Overlong forms, UTF-16 surrogates, code points beyond U+10FFFF and U+FFFE, U+FFFF are
        // no characters XML takes.
        if (whole && length > 1) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            whole = c >= 0xc2 && c <= 0xf4 && !(c == 0xe0 && next < 0xa0) &&
                    !(c == 0xed && next >= 0xa0) && !(c == 0xf0 && next < 0x90) &&
                    !(c == 0xf4 && next >= 0x90) &&
                    !(c == 0xef && next == 0xbf && length == 3 &&
                      static_cast<unsigned char>(text[i + 2]) >= 0xbe);
        }
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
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

int channel(const char* hex, int i) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    return digit(hex[1 + 2 * i]) * 16 + digit(hex[2 + 2 * i]);
}

// The colour a fraction t (0..1) of the way from one colour to another.
std::string blend(const char* from, const char* to, double t) {
    if (t > 1.0) t = 1.0;
    if (!(t > 0.0)) t = 0.0;
    static const char digits[] = "0123456789abcdef";
    std::string result = "#";
    for (int i = 0; i < 3; ++i) {
        const double start = channel(from, i);
        const long value = std::lround(start + t * (channel(to, i) - start));
        result += digits[value / 16];
        result += digits[value % 16];
    }
    return result;
}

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

constexpr const char* kDashed = "5 3";
constexpr const char* kDotted = "0.1 3.5";
// A bar is drawn twice as thick as a cable. Its round caps reach half its width past each dash,
// so its dashes are spaced wider to keep a gap.
constexpr const char* kBarWidth = "3.6";
constexpr const char* kBarDashed = "8 8";

Style style(double n, bool is_slack, bool bar, const Scale& scale) {
    if (is_slack) return Style{slack_colour, kDotted};
    return Style{shade(n, scale), n < 0.0 ? (bar ? kBarDashed : kDashed) : nullptr};
}

bool is_bar(const Model& model, int e) { return model.materials(model.elements(e).material).bar; }

// The layers of the equilibrium, drawn in this order so that each lies on those before it:
// cables, compressed cables, bars, compressed bars. A mast shows over its guys, and a member
// that pushes over the net about it.
constexpr int kLayers = 4;

int layer(const Model& model, const Report& report, int e) {
    return 2 * (is_bar(model, e) ? 1 : 0) + (report.axial_load(e) < 0.0 ? 1 : 0);
}

// The colour band of a load in a grouped drawing: svg_bands of equal width across the scale of
// its sign, from its least load to its largest, each drawn in the colour of the load at its
// middle; a single load of a sign takes the last band, in the colour of the largest.
int band(double n, double least, double most) {
    const double span = most - least;
    if (!(span != 0.0)) return svg_bands - 1;
    const double t = (n - least) / span;
    if (!(t > 0.0)) return 0;
    if (t >= 1.0) return svg_bands - 1;
    return static_cast<int>(std::floor(t * svg_bands));
}

double band_load(int b, double least, double most) {
    if (least == most) return most;
    return least + (most - least) * ((b + 0.5) / svg_bands);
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
            const bool is_slack = slack(model, report, e);
            const bool bar = is_bar(model, e);
            if (grouped) {
                const int key =
                    is_slack                   ? slack_key
                    : std::isnan(n)            ? nan_key
                    : n > 0.0 && scale.tension ? band(n, scale.tension_least, scale.tension_most)
                    : n < 0.0 && scale.compression
                        ? svg_bands + band(n, scale.compression_least, scale.compression_most)
                        : zero_key;
                bands[layer(model, report, e) * keys + key].push_back(e);
            } else {
                const Style look = style(n, is_slack, bar, scale);
                file.text("<g stroke=\"");
                file.text(look.colour);
                file.text("\"");
                if (bar) {
                    file.text(" stroke-width=\"");
                    file.text(kBarWidth);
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
                if (is_slack) file.text(" (slack)");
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
            look = Style{slack_colour, kDotted};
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
                bar ? kBarDashed : kDashed};
        }
        std::string attributes = "stroke=\"" + look.colour + "\"";
        if (bar) attributes += " stroke-width=\"" + std::string(kBarWidth) + "\"";
        if (look.dashes != nullptr)
            attributes += " stroke-dasharray=\"" + std::string(look.dashes) + "\"";
        path(file, lines(model, elements, drawn.coord_x, drawn.coord_y, drawn.coord_z, layout),
             attributes);
    }
    file.text("</g>\n");
    return undrawn;
}

// Arrows of forces at nodes, pointing the way the force acts on the node, the largest page::arrow
// pixels long. A load ends at its node, pushing or pulling it; a reaction starts at its node,
// holding it from outside the net.
struct Arrows {
    double largest = 0.0;
    int count = 0;           // nodes with a force
    std::vector<int> nodes;  // those drawn, in the order of the nodes
    bool elevations = true;  // drawn in the elevations as well as in the plan
};

double magnitude(const model::NodeTable<double>& force, int i) {
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + force(i, k) * force(i, k);
    return std::sqrt(squares);
}

// At most svg_arrow_limit of the nodes, spread evenly over the net as drawn: the box of the
// nodes is cut into cubes, the smallest (growing by a quarter from a limit-th of the box) that
// leave no more occupied cubes than the limit, and of each occupied cube the node nearest its
// centre is taken. Every k-th in numbering would follow the numbering instead, which on a grid
// is one edge or a few rows.
std::vector<int> spread(const std::vector<int>& nodes, const Report& drawn) {
    std::vector<int> placed;
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    for (const int i : nodes) {
        const double p[3] = {drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i)};
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        for (int k = 0; k < 3; ++k) {
            if (placed.empty() || p[k] < low[k]) low[k] = p[k];
            if (placed.empty() || p[k] > high[k]) high[k] = p[k];
        }
        placed.push_back(i);
    }
    if (placed.size() <= static_cast<std::size_t>(svg_arrow_limit)) return placed;
    double extent = 0.0;
    for (int k = 0; k < 3; ++k)
        if (high[k] - low[k] > extent) extent = high[k] - low[k];
    if (!(extent > 0.0) || !std::isfinite(extent)) return {placed.front()};
    // A cube is at least a limit-th of the box, so that its index along an axis stays within
    // 0..limit: three indices make one key.
    constexpr long long kAxis = svg_arrow_limit + 2;
    double cube = extent / svg_arrow_limit;
    for (;;) {
        // Cube -> (squared distance from its centre, node).
        std::unordered_map<long long, std::pair<double, int>> cubes;
        for (const int i : placed) {
            const double p[3] = {drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i)};
            long long key = 0;
            double squares = 0.0;
            for (int k = 0; k < 3; ++k) {
                double cell = std::floor((p[k] - low[k]) / cube);
                if (cell > svg_arrow_limit) cell = svg_arrow_limit;
                key = key * kAxis + static_cast<long long>(cell);
                const double off = p[k] - (low[k] + (cell + 0.5) * cube);
                squares = squares + off * off;
            }
            const auto [at, added] = cubes.try_emplace(key, squares, i);
            if (!added && (squares < at->second.first ||
                           (squares == at->second.first && i < at->second.second)))
                at->second = {squares, i};
        }
        if (cubes.size() <= static_cast<std::size_t>(svg_arrow_limit)) {
            std::vector<int> chosen;
            chosen.reserve(cubes.size());
            for (const auto& [key, nearest] : cubes) chosen.push_back(nearest.second);
            std::sort(chosen.begin(), chosen.end());
            return chosen;
        }
        cube *= 1.25;
    }
}

Arrows measure(const model::NodeTable<double>& force, const Report& drawn) {
    Arrows a;
    if (!force.created()) return a;
    std::vector<int> nodes;
    for (int i = 1; i <= force.rows(); ++i) {
        const double m = magnitude(force, i);
        if (!(m > 0.0) || !std::isfinite(m)) continue;
        ++a.count;
        nodes.push_back(i);
        if (m > a.largest) a.largest = m;
    }
    a.nodes = spread(nodes, drawn);
    return a;
}

void arrow(Path& d, Point tip, double dx, double dy) {
    const double length = std::hypot(dx, dy);
    if (length < 0.5) return;
    const Point tail{tip.x - dx, tip.y - dy};
    d.stroke(tail, tip);
    const double head = length * 0.35 < 7.0 ? length * 0.35 : 7.0;
    const double ux = dx / length;
    const double uy = dy / length;
    d.stroke(Point{tip.x - head * ux - 0.5 * head * uy, tip.y - head * uy + 0.5 * head * ux}, tip);
    d.stroke(Point{tip.x - head * ux + 0.5 * head * uy, tip.y - head * uy - 0.5 * head * ux}, tip);
}

void arrows(TextFile& file, const char* id, const char* colour, bool from_node,
            const model::NodeTable<double>& force, const Arrows& a, const Report& drawn,
            const Layout& layout) {
    file.text("<g id=\"");
    file.text(id);
    file.text("\">\n");
    Path d;
    for (const int i : a.nodes) {
        for (int f = 0; f < (a.elevations ? 3 : 1); ++f) {
            const Point p = place(layout, f, drawn.coord_x(i), drawn.coord_y(i), drawn.coord_z(i));
            if (!drawable(p)) continue;
            const double u = force(i, views[f].u) / a.largest * page::arrow;
            const double v = force(i, views[f].v) / a.largest * page::arrow;
            const Point tip = from_node ? Point{p.x + u, p.y - v} : p;
            arrow(d, tip, u, -v);
        }
    }
    path(file, d,
         std::string("stroke=\"") + colour +
             "\" stroke-width=\"1.3\" fill=\"none\" stroke-linecap=\"round\"");
    file.text("</g>\n");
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

// What the title block says of how the net is drawn.
struct Notes {
    bool with_input;
    bool grouped;
    int undrawn;
    Drawn drawn;
};

// Text cut into lines of at most width characters at blanks, for the title block's notes.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void title_block(TextFile& file, const Model& model, const Report& report, const Summary& s,
                 const Layout& layout, const Notes& notes) {
    int fixed = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) fixed += model.dof(i, k);
    const double x = page::margin;
    double y = layout.band_y + 14.0;
    const double step = 19.0;
    file.text("<g id=\"title\">\n");
    text_at(file, x, y, model.title.empty() ? std::string("cablenet") : escaped(model.title, 64),
            "font-weight=\"bold\" font-size=\"15\"");
    y += step;
    const char* look = s.status == Status::equilibrium ? "font-weight=\"bold\""
                       : s.status == Status::none      ? "font-weight=\"bold\" fill=\"#b2182b\""
                                                       : "font-weight=\"bold\" fill=\"#b35806\"";
    text_at(file, x, y, status_text(s), look);
    y += step;
    // What stopped the run, or why its status is unknown: at most three lines, the rest cut.
    std::vector<std::string> why;
    for (const std::string& note : s.status_notes)
        for (const std::string& part : wrapped(note, 80)) why.push_back(part);
    for (std::size_t i = 0; i < why.size() && i < 3; ++i) {
        text_at(file, x, y, escaped(why[i], 80) + (i == 2 && why.size() > 3 ? " ..." : ""),
                "fill=\"#b35806\"");
        y += step;
    }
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
    std::string counts = "Elements: " + std::to_string(s.tension_count) + " in tension, " +
                         std::to_string(s.compression_count) + " in compression (dashed), " +
                         std::to_string(s.slack_count) + " slack (dotted grey)";
    if (s.nan_count > 0) counts += ", " + std::to_string(s.nan_count) + " not a number (black)";
    if (s.bar_count > 0)
        counts +=
            "; " + std::to_string(s.bar_count) + (s.bar_count == 1 ? " bar" : " bars") + " (thick)";
    text_at(file, x, y, counts);
    y += step;
    std::string note;
    if (s.status == Status::none) {
        note = "Only the net as given is drawn, in grey.";
    } else {
        note = notes.with_input
                   ? std::string("Thin grey: the net as given; coloured: in equilibrium")
                   : "Over " + std::to_string(svg_detail_limit) +
                         " elements: only the net in equilibrium is drawn";
        note += ".";
        if (notes.grouped)
            note += " Over " + std::to_string(svg_group_limit) + " elements: no hover texts.";
    }
    text_at(file, x, y, note, "fill=\"#555555\"");
    if (s.status != Status::none) {
        y += step;
        std::string factor =
            notes.drawn.magnify == 1.0
                ? std::string("Displacements drawn at true size (factor 1).")
                : "Displacements drawn " + short_number(notes.drawn.magnify) + " times magnified.";
        if (notes.drawn.no_visible_displacement)
            factor =
                "No visible displacement (the largest is rounding against the net's "
                "extent). " +
                factor;
        text_at(file, x, y, factor, "font-weight=\"bold\" fill=\"#555555\"");
    }
    if (notes.undrawn > 0) {
        y += step;
        text_at(file, x, y,
                std::to_string(notes.undrawn) +
                    " elements left out of some views (an end has no drawable position).",
                "fill=\"#555555\"");
    }
    file.text("</g>\n");
}

void summary_block(TextFile& file, const Summary& s, const Layout& layout) {
    const double x = kSummaryX;
    const double column = 95.0;
    double y = layout.band_y + 14.0;
    const double step = 17.0;
    file.text("<g id=\"summary\">\n");
    text_at(file, x, y, "Summary", "font-weight=\"bold\"");
    for (int k = 0; k < 3; ++k)
        text_at(file, x + 100.0 + column * (k + 1), y, std::string(1, "XYZ"[k]),
                "text-anchor=\"end\" font-weight=\"bold\"");
    const auto row = [&](const char* label, double a, double b, double c) {
        y += step;
        text_at(file, x, y, label);
        const double values[3] = {a, b, c};
        for (int k = 0; k < 3; ++k)
            text_at(file, x + 100.0 + column * (k + 1), y, short_number(values[k]),
                    "text-anchor=\"end\"");
    };
    row("loads", s.load(1), s.load(2), s.load(3));
    row("self-weight", 0.0, 0.0, -s.self_weight);
    if (s.reactions) {
        row("reactions", s.reaction(1), s.reaction(2), s.reaction(3));
        row("out of balance", s.load(1) + s.reaction(1), s.load(2) + s.reaction(2),
            s.load(3) - s.self_weight + s.reaction(3));
    }
    y += step;
    if (s.largest_element > 0) {
        y += step;
        text_at(file, x, y,
                "Largest axial load " + short_number(s.largest) + " (element " +
                    std::to_string(s.largest_element) + ")");
        y += step;
        text_at(file, x, y,
                "Smallest axial load " + short_number(s.smallest) + " (element " +
                    std::to_string(s.smallest_element) + ")");
    }
    if (s.displaced_node > 0) {
        y += step;
        text_at(file, x, y,
                "Largest displacement " + short_number(s.displacement) + " (node " +
                    std::to_string(s.displaced_node) + ")");
    }
    y += step;
    text_at(file, x, y,
            std::to_string(s.compression_count) + " elements in compression, " +
                std::to_string(s.slack_count) + " slack");
    file.text("</g>\n");
}

void legend_arrow(TextFile& file, double x, double y, const char* colour,
                  const std::string& words) {
    Path d;
    arrow(d, Point{x + page::arrow, y - 4.0}, page::arrow, 0.0);
    path(file, d, std::string("stroke=\"") + colour + "\" stroke-width=\"1.3\" fill=\"none\"");
    text_at(file, x + page::arrow + 8.0, y, words);
}

std::string arrow_words(const char* what, const Arrows& a) {
    std::string words = what + short_number(a.largest) + " (the largest)";
    if (a.nodes.size() < static_cast<std::size_t>(a.count))
        words += "; " + std::to_string(a.nodes.size()) + " of " + std::to_string(a.count) +
                 " drawn, spread over the net";
    if (!a.elevations) words += "; in plan only";
    return words;
}

// A bar of one of the scales, its least load at the left end and its largest at the right.
void scale_bar(TextFile& file, double x, double& y, const std::string& words, const char* id,
               double least, double most) {
    text_at(file, x, y, words);
    y += 8.0;
    file.text("<rect");
    attribute(file, "x", x);
    attribute(file, "y", y);
    attribute(file, "width", kLegendWidth);
    file.text(" height=\"14\" fill=\"url(#");
    file.text(id);
    file.text(")\"/>\n");
    y += 30.0;
    // A single load takes the colour of the largest, at the right end.
    if (most != least) text_at(file, x, y, short_number(least));
    text_at(file, x + kLegendWidth, y, short_number(most), "text-anchor=\"end\"");
}

void legend(TextFile& file, const Layout& layout, const Scale& scale, bool grouped, bool bars,
            const Arrows& loads, const Arrows& reactions) {
    const double x = layout.width - page::margin - kLegendWidth;
    double y = layout.band_y + 14.0;
    file.text("<g id=\"legend\">\n");
    const std::string units =
        grouped ? ", in the force units of the model (in " + std::to_string(svg_bands) + " bands)"
                : std::string(", in the force units of the model");
    if (scale.tension) {
        scale_bar(file, x, y, "Tension" + units, "tension-scale", scale.tension_least,
                  scale.tension_most);
        y += 22.0;
    }
    if (scale.compression) {
        scale_bar(file, x, y, "Compression (dashed)" + units, "compression-scale",
                  scale.compression_least, scale.compression_most);
        y += 22.0;
    }
    if (!scale.tension && !scale.compression) {
        text_at(file, x, y, "Axial load: none (grey)");
        y += 20.0;
    }
    Path dots;
    dots.segment(Point{x, y - 4.0}, Point{x + page::arrow, y - 4.0});
    path(file, dots,
         std::string("stroke=\"") + slack_colour +
             "\" stroke-width=\"1.8\" stroke-linecap=\"round\" "
             "stroke-dasharray=\"" +
             kDotted + "\"");
    text_at(file, x + page::arrow + 8.0, y, "slack: no load, ends closer than the rest length");
    if (bars) {
        y += 20.0;
        Path thick;
        thick.segment(Point{x, y - 4.0}, Point{x + page::arrow, y - 4.0});
        path(file, thick,
             std::string("stroke=\"") + zero_colour + "\" stroke-width=\"" + kBarWidth +
                 "\" stroke-linecap=\"round\"");
        text_at(file, x + page::arrow + 8.0, y, "bar: pushes as well as pulls, never slack");
    }
    if (loads.count > 0) {
        y += 20.0;
        legend_arrow(file, x, y, kLoadColour, arrow_words("load ", loads));
    }
    if (reactions.count > 0) {
        y += 20.0;
        legend_arrow(file, x, y, kReactionColour, arrow_words("reaction ", reactions));
    }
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

Scale colour_scale(const Model& model, const Report& report) {
    Scale scale;
    for (int e = 1; e <= model.element_count; ++e) {
        const double n = report.axial_load(e);
        if (!std::isfinite(n) || slack(model, report, e)) continue;
        if (n > 0.0) {
            if (!scale.tension || n < scale.tension_least) scale.tension_least = n;
            if (!scale.tension || n > scale.tension_most) scale.tension_most = n;
            scale.tension = true;
        } else if (n < 0.0) {
            if (!scale.compression || n > scale.compression_least) scale.compression_least = n;
            if (!scale.compression || n < scale.compression_most) scale.compression_most = n;
            scale.compression = true;
        }
    }
    return scale;
}

std::string shade(double axial_load, const Scale& scale) {
    const double n = axial_load;
    if (std::isnan(n)) return nan_colour;
    // The fraction of the way from the least load of a scale to its largest; a single load of a
    // sign is its largest.
    const auto along = [n](double least, double most) {
        return most != least ? (n - least) / (most - least) : 1.0;
    };
    if (n > 0.0 && scale.tension)
        return blend(tension_low_colour, tension_high_colour,
                     along(scale.tension_least, scale.tension_most));
    if (n < 0.0 && scale.compression)
        return blend(compression_low_colour, compression_high_colour,
                     along(scale.compression_least, scale.compression_most));
    return zero_colour;
}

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
    if (loads.count > 0) arrows(file, "loads", kLoadColour, false, model.load, loads, drawn, sheet);
    if (reactions.count > 0)
        arrows(file, "reactions", kReactionColour, true, report.reaction, reactions, drawn, sheet);
    title_block(file, model, report, s, sheet, Notes{with_input, grouped, undrawn, how});
    summary_block(file, s, sheet);
    legend(file, sheet, scale, grouped, s.bar_count > 0, loads, reactions);
    file.text("</svg>\n");
    file.close();
    return how;
}

}  // namespace drawing
