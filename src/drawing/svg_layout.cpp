// Laying out the page of net.svg: one scale for the three views, the largest that keeps their
// nets side by side within a width budget and the tallest within a height budget.
#include "drawing/svg_layout.hpp"

#include <cmath>

namespace drawing::page {

namespace {

constexpr double kGap = 30.0;            // between two views
constexpr double kPad = arrow + 6.0;     // between a view's frame and the net: room for arrows
constexpr double kTitleRoom = 24.0;      // above the frames, for the views' titles
constexpr double kWidthBudget = 1300.0;  // for the three views' nets together
constexpr double kHeightBudget = 620.0;  // for the tallest view's net
constexpr double kMinFrameWidth = 170.0;
constexpr double kMinFrameHeight = 60.0;
constexpr double kMinPageWidth = 1360.0;  // room for the three of them side by side

void widen(Layout& layout, bool& any, double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    const double p[3] = {x, y, z};
    for (int k = 1; k <= 3; ++k) {
        if (!any || p[k - 1] < layout.low(k)) layout.low(k) = p[k - 1];
        if (!any || p[k - 1] > layout.high(k)) layout.high(k) = p[k - 1];
    }
    any = true;
}

// The extent of the box along k, times unit. With unit 1/8 it is at most a quarter of the
// largest double, so that the sum of three of them is finite too.
double extent(const Layout& layout, int k) {
    return layout.high(k) * layout.unit - layout.low(k) * layout.unit;
}

// Whether the sums the scale is found from are finite.
bool measurable(const Layout& layout) {
    return std::isfinite(extent(layout, 1) + extent(layout, 1) + extent(layout, 2)) &&
           std::isfinite(extent(layout, 3));
}

// With the extents ex, ey, ez of the net: scale = min(width budget / (ex + ex + ey),
// height budget / max(ey, ez)), leaving out a term whose extent is 0.
double fit(const Layout& layout) {
    const double ex = extent(layout, 1);
    const double ey = extent(layout, 2);
    const double ez = extent(layout, 3);
    const double across = ex + ex + ey;
    const double tallest = ey > ez ? ey : ez;
    double scale = 1.0;
    if (across > 0.0) scale = kWidthBudget / across;
    if (tallest > 0.0 && kHeightBudget / tallest < scale) scale = kHeightBudget / tallest;
    return scale;
}

}  // namespace

// All frames take the height of the tallest view; a net narrower than a frame is centred in it.
// A net wider than a double can measure is measured in eighths of its unit, exactly, so that
// its extents and every position inside its box stay finite; a net of any other size keeps the
// unit 1 and with it the same positions to the last bit.
Layout layout(const model::Model& model, const results::Report& report, bool with_input) {
    Layout layout{};
    bool any = false;
    for (int i = 1; i <= model.node_count; ++i) {
        if (with_input) widen(layout, any, model.coord_x(i), model.coord_y(i), model.coord_z(i));
        widen(layout, any, report.coord_x(i), report.coord_y(i), report.coord_z(i));
    }
    layout.unit = 1.0;
    if (!measurable(layout)) layout.unit = 0.125;
    double scale = fit(layout);
    // Extents so small that the budget over them overflows: the net collapses to a point, still
    // a page.
    if (!std::isfinite(scale)) scale = 0.0;
    layout.scale = scale;

    double frame_height = kMinFrameHeight;
    for (const View& view : views) {
        const double h = extent(layout, view.v) * scale + 2.0 * kPad;
        if (h > frame_height) frame_height = h;
    }
    double x = margin;
    const double y = margin + kTitleRoom;
    for (int f = 0; f < 3; ++f) {
        const View& view = views[f];
        const double net_width = extent(layout, view.u) * scale;
        const double net_height = extent(layout, view.v) * scale;
        double width = net_width + 2.0 * kPad;
        if (width < kMinFrameWidth) width = kMinFrameWidth;
        layout.frames[f] = Frame{x,
                                 y,
                                 width,
                                 frame_height,
                                 x + (width - net_width) / 2.0,
                                 y + (frame_height - net_height) / 2.0};
        x += width + (f < 2 ? kGap : 0.0);
    }
    layout.width = std::ceil(x + margin > kMinPageWidth ? x + margin : kMinPageWidth);
    layout.band_y = y + frame_height + 30.0;
    layout.height = std::ceil(layout.band_y + band_height + margin);
    return layout;
}

Point place(const Layout& layout, int f, double x, double y, double z) {
    const View& view = views[f];
    const double p[3] = {x, y, z};
    const Frame& frame = layout.frames[f];
    const double u = p[view.u - 1] * layout.unit - layout.low(view.u) * layout.unit;
    const double v = layout.high(view.v) * layout.unit - p[view.v - 1] * layout.unit;
    return Point{frame.origin_x + u * layout.scale, frame.origin_y + v * layout.scale};
}

// A position beyond ten million pixels comes from a point that ran away: it is not drawn.
bool drawable(Point p) { return std::fabs(p.x) < 1e7 && std::fabs(p.y) < 1e7; }

}  // namespace drawing::page
