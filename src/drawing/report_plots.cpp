// The plots as plain svg: a frame, ticks with their figures, the marks, a legend.
#include "drawing/report_plots.hpp"

#include <algorithm>
#include <cmath>

#include "drawing/svg_path.hpp"
#include "drawing/svg_text.hpp"
#include "post/summary.hpp"

namespace drawing::plots {

namespace {

using results::TextFile;

// The plot's box inside a page of kWidth by kHeight.
constexpr double kWidth = 680.0;
// The units are those of the viewBox. The 50 below kBottom hold the tick figures (baseline at 237)
// and the axis label (254); the 30 above kTop hold the y label and the legend; the 70 left of
// kLeft hold the y figures, which end at 64.
constexpr double kHeight = 270.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 660.0;
constexpr double kTop = 30.0;
constexpr double kBottom = 220.0;

// Colours told apart in print and by most who see colours poorly.
constexpr const char* kColours[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                    "#e69f00", "#56b4e9", "#000000", "#999999"};
constexpr std::size_t kColourCount = sizeof kColours / sizeof kColours[0];

// Wraps round after the last colour: with eight of them, k = 8 gets the first again.
const char* colour(std::size_t k) { return kColours[k % kColourCount]; }

// low and high are the outermost ticks, not the ends of the data, so the frame begins and ends on
// a tick. across and up divide by high - low, so high must stay above low.
struct Axis {
    double low, high;
    std::vector<double> ticks;
};

Axis axis(double low, double high) {
    Axis a;
    a.ticks = ticks(low, high);
    a.low = a.ticks.front();
    a.high = a.ticks.back();
    // Equal ends, as when every value is the same, would make across and up divide by zero; data
    // at 3 alone gets an axis from 3 to 4.
    if (!(a.high > a.low)) a.high = a.low + 1.0;
    return a;
}

double across(const Axis& a, double x) {
    return kLeft + (x - a.low) / (a.high - a.low) * (kRight - kLeft);
}
// svg counts y downwards, hence the subtraction from kBottom: a.low lands at 220 and a.high at 30.
// Nothing is clamped, so a value outside the axis would fall outside the frame.
double up(const Axis& a, double y) {
    return kBottom - (y - a.low) / (a.high - a.low) * (kBottom - kTop);
}

// No width or height is given, only the viewBox, so the page's style sets the size and the drawing
// scales with it. The element stays open; bars and lines end it themselves after the legend.
void open(TextFile& file, const std::string& title) {
    file.text("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" viewBox=\"0 0 ");
    marks::pixels(file, kWidth);
    file.text(" ");
    marks::pixels(file, kHeight);
    file.text("\" font-family=\"sans-serif\" font-size=\"11\" role=\"img\">\n<title>");
    file.text(marks::escaped(title, title.size()));
    file.text("</title>\n");
}

// The frame, the grid at the ticks with their figures, and the labels of the axes.
void frame(TextFile& file, const Axis& x, const Axis& y, const std::string& x_label,
           const std::string& y_label) {
    // The y ticks run across the whole box as a grid, the x ticks are short marks below it. Their
    // colour comes from the group the caller wraps around this call; the texts turn the stroke
    // off, or their letters would be outlined in it.
    for (const double t : y.ticks) {
        const double at = up(y, t);
        marks::line(file, {kLeft, at}, {kRight, at});
        marks::text_at(file, kLeft - 6.0, at + 4.0, model::short_number(t),
                       "text-anchor=\"end\" stroke=\"none\"");
    }
    for (const double t : x.ticks) {
        const double at = across(x, t);
        marks::line(file, {at, kBottom}, {at, kBottom + 5.0});
        marks::text_at(file, at, kBottom + 17.0, model::short_number(t),
                       "text-anchor=\"middle\" stroke=\"none\"");
    }
    file.text("<rect");
    marks::attribute(file, "x", kLeft);
    marks::attribute(file, "y", kTop);
    marks::attribute(file, "width", kRight - kLeft);
    marks::attribute(file, "height", kBottom - kTop);
    file.text(" fill=\"none\" stroke=\"#555555\"/>\n");
    marks::text_at(file, (kLeft + kRight) / 2.0, kBottom + 34.0,
                   marks::escaped(x_label, x_label.size()),
                   "text-anchor=\"middle\" stroke=\"none\"");
    marks::text_at(file, kLeft, kTop - 10.0, marks::escaped(y_label, y_label.size()),
                   "text-anchor=\"start\" stroke=\"none\"");
}

// The legend: a swatch and a name for each, in a row along the top right.
void legend(TextFile& file, const std::vector<std::string>& names) {
    // Placed from the right edge leftwards, last name first, so that the names still read in their
    // order. Each takes 14 for the swatch and its gap, about 6.5 a character and 12 to its
    // neighbour: a last name of 10 characters starts at 660 - 91 = 569.
    double x = kRight;
    for (std::size_t k = names.size(); k-- > 0;) {
        const std::string name = marks::escaped(names[k], names[k].size());
        // The width is reckoned from the unescaped name, since an escaped character is several
        // bytes long but shows as one.
        x -= 14.0 + 6.5 * static_cast<double>(names[k].size()) + 12.0;
        file.text("<rect");
        marks::attribute(file, "x", x);
        marks::attribute(file, "y", kTop - 19.0);
        file.text(" width=\"10\" height=\"10\" fill=\"");
        file.text(colour(k));
        file.text("\"/>\n");
        marks::text_at(file, x + 14.0, kTop - 10.0, name);
    }
}

// The least and largest finite values, with 0 where from_zero; {0, 0} where there is none.
std::pair<double, double> range(const std::vector<double>& values, bool from_zero) {
    // Starting with any set makes the initial 0 count as a value seen: 3 and 5 give {0, 5} with
    // from_zero and {3, 5} without, where the first finite value replaces both ends.
    bool any = from_zero;
    double low = 0.0, high = 0.0;
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        if (!any || v < low) low = v;
        if (!any || v > high) high = v;
        any = true;
    }
    return {low, high};
}

}  // namespace

std::vector<double> ticks(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low)) return {low, high};
    // The step is the first of 1, 2, 5 and 10 times the power of ten that is not below a fifth of
    // the range; once it is reached the later passes leave it alone. From 0 to 7, rough is 1.4 and
    // power 1, so the step is 2 and the ticks are 0, 2, 4, 6, 8.
    const double rough = (high - low) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double m : {2.0, 5.0, 10.0})
        if (step < rough) step = power * m;
    std::vector<double> found;
    // Rounding outwards makes the ticks enclose the data: -3 with a step of 2 starts at -4. Each
    // tick is a whole multiple of the step rather than a running sum, so rounding errors do not
    // add up and 0 is met exactly.
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    for (double k = first; k <= last; k += 1.0) found.push_back(k * step);
    return found;
}

void bars(TextFile& file, const std::vector<double>& values, const std::vector<int>& group,
          const std::vector<std::string>& groups, const std::string& x_label,
          const std::string& y_label, double limit) {
    // Bars stand on 0, so 0 has to be on the axis even if all values lie far from it. The limit
    // raises the top too: with values up to 0.6 and a limit of 1, the dashed line still falls
    // inside the frame.
    auto [low, high] = range(values, true);
    if (std::isfinite(limit)) high = std::max(high, limit);
    const Axis x = axis(0.0, static_cast<double>(values.size()));
    const Axis y = axis(low, high);
    open(file, y_label + " per member");
    file.text("<g stroke=\"#e0e0e0\" stroke-width=\"0.8\">\n");
    frame(file, x, y, x_label, y_label);
    file.text("</g>\n");
    // Taken from the axis, not from the number of values, as the axis may run on to the next tick:
    // 7 members get an axis to 8, a slot of 590 / 8 = 73.75 and bars 59 wide. The lower bound of
    // 0.5 keeps bars visible when there are thousands.
    const double slot = (kRight - kLeft) / (x.high - x.low);
    const double width = std::max(0.5, 0.8 * slot);
    // One path holds all bars of a group, each a stroke as thick as the bar is wide. group needs
    // an entry for each value; a member whose group is not an index into groups matches no pass
    // and is not drawn.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        marks::Path path;
        bool any = false;
        for (std::size_t e = 0; e < values.size(); ++e) {
            if (static_cast<std::size_t>(group[e]) != g || !std::isfinite(values[e])) continue;
            // The half puts the bar in the middle of its slot: the first member stands between 0
            // and 1 on the axis.
            const double at = across(x, static_cast<double>(e) + 0.5);
            path.stroke({at, up(y, 0.0)}, {at, up(y, values[e])});
            any = true;
        }
        if (!any) continue;
        std::string look = "fill=\"none\" stroke=\"";
        look += colour(g);
        look += "\" stroke-width=\"";
        marks::tenths_text(look, std::llround(width * 10.0));
        look += "\"";
        marks::path(file, path, look);
    }
    // svg paints in the order written, so the limit and then the zero line come after the bars to
    // lie on top of them.
    if (std::isfinite(limit)) {
        file.text("<g stroke=\"#b2182b\" stroke-width=\"1.2\" stroke-dasharray=\"6 3\">\n");
        marks::line(file, {kLeft, up(y, limit)}, {kRight, up(y, limit)});
        file.text("</g>\n");
    }
    file.text("<g stroke=\"#555555\">\n");
    marks::line(file, {kLeft, up(y, 0.0)}, {kRight, up(y, 0.0)});
    file.text("</g>\n");
    legend(file, groups);
    file.text("</svg>\n");
}

void lines(TextFile& file, const std::vector<Series>& series, const std::string& x_label,
           const std::string& y_label) {
    std::vector<double> xs, ys;
    std::vector<std::string> names;
    // All points are pooled before the axes are made, so that every series is drawn to the same
    // scale. Names are taken even from a series with nothing to draw, which keeps the legend's
    // colours in step with the index k.
    for (const Series& s : series) {
        xs.insert(xs.end(), s.x.begin(), s.x.end());
        ys.insert(ys.end(), s.y.begin(), s.y.end());
        names.push_back(s.name);
    }
    const auto [x_low, x_high] = range(xs, false);
    const auto [y_low, y_high] = range(ys, true);
    const Axis x = axis(x_low, x_high);
    const Axis y = axis(y_low, y_high);
    open(file, y_label + " along " + x_label);
    file.text("<g stroke=\"#e0e0e0\" stroke-width=\"0.8\">\n");
    frame(file, x, y, x_label, y_label);
    file.text("</g>\n");
    for (std::size_t k = 0; k < series.size(); ++k) {
        const Series& s = series[k];
        std::string d;
        // pen tells whether the point before was drawn. After a gap the path moves instead of
        // drawing on, so points 1, gap, 3, 4 give M, M, L and no line bridges the gap. y needs at
        // least as many entries as x.
        bool pen = false;
        for (std::size_t p = 0; p < s.x.size(); ++p) {
            if (!std::isfinite(s.x[p]) || !std::isfinite(s.y[p])) {
                pen = false;
                continue;
            }
            d += pen ? " L" : (d.empty() ? "M" : " M");
            // Coordinates are handed over as whole tenths of a unit: 70 goes in as 700.
            marks::tenths_text(d, std::llround(across(x, s.x[p]) * 10.0));
            d += " ";
            marks::tenths_text(d, std::llround(up(y, s.y[p]) * 10.0));
            pen = true;
        }
        if (d.empty()) continue;
        file.text("<path fill=\"none\" stroke-width=\"1.6\" stroke=\"");
        file.text(colour(k));
        file.text("\" d=\"");
        file.text(d);
        file.text("\"/>\n");
    }
    legend(file, names);
    file.text("</svg>\n");
}

}  // namespace drawing::plots
