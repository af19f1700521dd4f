/*
 * Writes page positions as short decimal text, wraps them in SVG elements, and orders elements
 * into chains for Path to encode. Positions are rounded to whole tenths before they become text,
 * so relative steps are differences of integers and add up without drift. walk works on node
 * numbers alone; its pairs help Path only when drawn in the order returned.
 */
#include "drawing/svg_path.hpp"

#include <charconv>
#include <cmath>

namespace drawing::marks {

using page::Point;
using results::TextFile;

// A page position in tenths of a pixel, without a trailing ".0".
void tenths_text(std::string& out, long long tenths) {
    // Room for the 19 digits of a long long, a sign and a point.
    char digits[24];
    char* end = digits;
    if (tenths < 0) {
        *end++ = '-';
        // The sign is written first because the division drops it for small values: -5 becomes
        // "-0.5", where -5 / 10 alone would give 0. Likewise 1234 gives "123.4" and 120 gives
        // "12".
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

void path(TextFile& file, const Path& d, const std::string& style) {
    if (d.empty()) return;
    file.text("<path ");
    file.text(style);
    file.text(" d=\"");
    file.text(d.text());
    file.text("\"/>\n");
}

void path(TextFile& file, const Paths& d, const std::string& style) {
    if (d.view[0].empty() && d.view[1].empty() && d.view[2].empty()) return;
    file.text("<path ");
    file.text(style);
    file.text(" d=\"");
    // The texts can simply follow one another, since each nonempty one begins with an absolute
    // move.
    for (const Path& view : d.view) file.text(view.text());
    file.text("\"/>\n");
}

std::vector<std::pair<int, int>> walk(const model::Model& model, const std::vector<int>& elements) {
    const int nodes = model.node_count;
    // Becomes the start of each node's stretch in incident. Elements 1-2 and 2-3 count 1, 2, 1 at
    // indices 2 to 4; the running sum makes first[1..4] 0, 1, 3, 4, so node 2 owns slots 1 and 2.
    // The two extra places allow for index 0 and for the end of the last node.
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
    // Gives the place in elements of an untaken element at node, or -1. next moves on for good, so
    // repeated visits to a node do not search its earlier elements again.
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
        // A run grows from the second end only. Elements 1-2, 3-2, 3-4 give (1,2), (2,3), (3,4),
        // the middle one turned round to follow on.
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

}  // namespace drawing::marks
