#include "drawing/svg_blocks.hpp"

#include <string>
#include <vector>

#include "drawing/svg_panels.hpp"
#include "drawing/svg_path.hpp"
#include "drawing/svg_text.hpp"
#include "model/number.hpp"

namespace drawing::marks {

using model::Model;
using page::Layout;
using page::Point;
using results::TextFile;

namespace {

constexpr double kLegendWidth = 380.0;  // pixels
constexpr double kSummaryX = 540.0;     // left edge of the summary block
// The ranges of the materials under a scale's bar: characters a line, lines, and their step.
constexpr std::size_t kRangeWidth = 56;
constexpr std::size_t kRangeLines = 4;
constexpr double kRangeStep = 16.0;
// The most lines of a title's heading: some 320 characters.
constexpr std::size_t kHeadingLines = 5;

std::string arrow_words(const char* what, const Arrows& a) {
    std::string words = what + model::short_number(a.largest) + " (the largest)";
    if (a.nodes.size() < static_cast<std::size_t>(a.count))
        words += "; " + std::to_string(a.nodes.size()) + " of " + std::to_string(a.count) +
                 " drawn, spread over the net";
    if (!a.elevations) words += "; in plan only";
    return words;
}

// A bar of one of the scales, its least load at the left end and its largest at the right; with
// materials on scales of their own, their ranges under it.
void scale_bar(TextFile& file, double x, double& y, const std::string& words, const char* id,
               double least, double most, const std::vector<std::string>& ranges) {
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
    if (!ranges.empty()) {
        text_at(file, x, y, "each material from its least load to its largest:");
        for (const std::string& line : ranges) {
            y += kRangeStep;
            text_at(file, x, y, line);
        }
        return;
    }
    // A single load takes the colour of the largest, at the right end.
    if (most != least) text_at(file, x, y, model::short_number(least));
    text_at(file, x + kLegendWidth, y, model::short_number(most), "text-anchor=\"end\"");
}

// The ranges of the materials with loads of one sign, "material 1: 20.1 to 60.3; material 3:
// 640", wrapped to the legend's width: at most four lines, the last ending in " ..." where
// materials are left out. None when one material or none has loads of that sign: the bar's ends
// then say its range.
std::vector<std::string> material_ranges(const Scales& scales, bool tension) {
    std::string list;
    int materials = 0;
    for (std::size_t m = 1; m < scales.of_material.size(); ++m) {
        const Scale& scale = scales.of_material[m];
        if (!(tension ? scale.tension : scale.compression)) continue;
        const double least = tension ? scale.tension_least : scale.compression_least;
        const double most = tension ? scale.tension_most : scale.compression_most;
        list += (list.empty() ? "" : "; ") + std::string("material ") + std::to_string(m) + ": " +
                (least != most ? model::short_number(least) + " to " : std::string()) +
                model::short_number(most);
        ++materials;
    }
    if (materials < 2) return {};
    std::vector<std::string> lines = wrapped(list, kRangeWidth);
    if (lines.size() > kRangeLines) {
        lines.resize(kRangeLines);
        lines.back() += " ...";
    }
    return lines;
}

// A word too long for a line of width characters, cut into pieces of at most that many bytes,
// each ending on a whole UTF-8 character where the text has them.
std::string pieces(const std::string& word, std::size_t width) {
    std::string out;
    std::size_t at = 0;
    while (word.size() - at > width) {
        std::size_t end = at + width;
        while (end > at + 1 && (static_cast<unsigned char>(word[end]) & 0xc0) == 0x80) --end;
        out += word.substr(at, end - at) + " ";
        at = end;
    }
    return out + word.substr(at);
}

// The text cut into lines of at most width characters at blanks, a longer word cut too.
std::vector<std::string> broken(const std::string& text, std::size_t width) {
    std::string cut;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        cut += (at > 0 ? " " : "") + pieces(text.substr(at, end - at), width);
        at = end + 1;
    }
    return wrapped(cut, width);
}

// Where the title of a combination's folder names the combination (": combination 3, Snow" or
// ": load case 3" after the job's title, as the job writes it): the position of its blank
// after the colon, or npos.
std::size_t run_named(const std::string& title) {
    std::size_t found = std::string::npos;
    for (const char* words : {": combination ", ": load case "}) {
        const std::size_t length = std::char_traits<char>::length(words);
        for (std::size_t at = title.find(words); at != std::string::npos;
             at = title.find(words, at + 1)) {
            const std::size_t digit = at + length;
            if (digit < title.size() && title[digit] >= '0' && title[digit] <= '9' &&
                (found == std::string::npos || at > found))
                found = at;
        }
    }
    return found == std::string::npos ? found : found + 1;
}

// The lines of the title at most width characters long; a combination's number and title
// begin a line of their own when the whole does not fit in one.
std::vector<std::string> heading_lines(const std::string& title, std::size_t width) {
    const std::size_t at = run_named(title);
    if (title.size() <= width || at == std::string::npos) return broken(title, width);
    std::vector<std::string> lines = broken(title.substr(0, at), width);
    for (const std::string& line : broken(title.substr(at + 1), width)) lines.push_back(line);
    return lines;
}

}  // namespace

Heading heading(const Model& model) {
    const std::string title = model.title.empty() ? std::string("cablenet") : model.title;
    // Bold 15 pixels high takes about 56 characters beside the summary, 13 pixels high 64.
    Heading shown{heading_lines(title, 56), "font-weight=\"bold\" font-size=\"15\"", 19.0};
    if (shown.lines.size() <= 2) return shown;
    shown = Heading{heading_lines(title, 64), "font-weight=\"bold\"", 17.0};
    if (shown.lines.size() > kHeadingLines) {
        shown.lines.resize(kHeadingLines);
        shown.lines.back() += " ...";
    }
    return shown;
}

double legend_room(const Scales& scales) {
    return kRangeStep * static_cast<double>(material_ranges(scales, true).size() +
                                            material_ranges(scales, false).size());
}

double heading_room(const Model& model) {
    const Heading shown = heading(model);
    return shown.step * static_cast<double>(shown.lines.size() - 1);
}

double title_heading(TextFile& file, const Model& model, const Layout& layout) {
    const Heading shown = heading(model);
    double y = layout.band_y + 14.0;
    file.text("<g id=\"title\">\n");
    for (std::size_t i = 0; i < shown.lines.size(); ++i) {
        if (i > 0) y += shown.step;
        text_at(file, page::margin, y, escaped(shown.lines[i], shown.lines[i].size()), shown.look);
    }
    return y + 19.0;
}

void title_block(TextFile& file, const Model& model, const results::Report& report,
                 const post::Summary& s, const Layout& layout, const Notes& notes) {
    int fixed = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) fixed += model.supported(i, k);
    const double x = page::margin;
    const double step = 19.0;
    double y = title_heading(file, model, layout);
    const char* look = s.status == post::Status::equilibrium ? "font-weight=\"bold\""
                       : s.status == post::Status::none ? "font-weight=\"bold\" fill=\"#b2182b\""
                                                        : "font-weight=\"bold\" fill=\"#b35806\"";
    text_at(file, x, y, status_text(s), look);
    y += step;
    // What stopped the run, or why its status is unknown: at most three lines, the rest cut.
    y = notes_at(file, x, y, step, s.status_notes, 3, "fill=\"#b35806\"");
    text_at(file, x, y,
            std::to_string(model.node_count) + " nodes, " + std::to_string(model.element_count) +
                " elements, " + std::to_string(fixed) + " fixed directions");
    y += step;
    text_at(file, x, y,
            "Minor iterations " + std::to_string(report.minor_iterations) +
                ", total potential energy " + model::figure(report.energy));
    y += step;
    text_at(file, x, y, "Allowable maximum residue " + model::figure(report.allowable_residue));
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
    if (s.status == post::Status::none) {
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
    if (s.status != post::Status::none) {
        y += step;
        std::string factor = notes.drawn.magnify == 1.0
                                 ? std::string("Displacements drawn at true size (factor 1).")
                                 : "Displacements drawn " +
                                       model::short_number(notes.drawn.magnify) +
                                       " times magnified.";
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

void summary_block(TextFile& file, const post::Summary& s, const Layout& layout) {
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
            text_at(file, x + 100.0 + column * (k + 1), y, model::short_number(values[k]),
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
                "Largest axial load " + model::short_number(s.largest) + " (element " +
                    std::to_string(s.largest_element) + ")");
        y += step;
        text_at(file, x, y,
                "Smallest axial load " + model::short_number(s.smallest) + " (element " +
                    std::to_string(s.smallest_element) + ")");
    }
    if (s.displaced_node > 0) {
        y += step;
        text_at(file, x, y,
                "Largest displacement " + model::short_number(s.displacement) + " (node " +
                    std::to_string(s.displaced_node) + ")");
    }
    y += step;
    text_at(file, x, y,
            std::to_string(s.compression_count) + " elements in compression, " +
                std::to_string(s.slack_count) + " slack");
    file.text("</g>\n");
}

void legend(TextFile& file, const Layout& layout, const Scales& scales, bool grouped, bool bars,
            const std::string& slack, const Arrows& loads, const Arrows& reactions, bool panels,
            const Arrows& pressures, const Measured& measured) {
    const bool utilisation = measured.utilisation;
    const Scale& scale = scales.any;
    const double x = layout.width - page::margin - kLegendWidth;
    double y = layout.band_y + 14.0;
    file.text("<g id=\"legend\">\n");
    const std::string bands =
        grouped ? " (in " + std::to_string(svg_bands) + " bands)" : std::string();
    const std::string units = utilisation
                                  ? ", axial load over resistance; grey: no design data" + bands
                                  : ", in the force units of the model" + bands;
    if (scale.tension) {
        // Every material shares the one scale of utilisations: no ranges of materials.
        scale_bar(file, x, y, (utilisation ? measured.tension : "Tension") + units, "tension-scale",
                  scale.tension_least, scale.tension_most,
                  utilisation ? std::vector<std::string>{} : material_ranges(scales, true));
        y += 22.0;
    }
    if (scale.compression) {
        // A utilisation is drawn below 0 in compression, and read above it.
        const double sign = utilisation ? -1.0 : 1.0;
        scale_bar(file, x, y, (utilisation ? measured.compression : "Compression (dashed)") + units,
                  "compression-scale", sign * scale.compression_least + 0.0,
                  sign * scale.compression_most,
                  utilisation ? std::vector<std::string>{} : material_ranges(scales, false));
        y += 22.0;
    }
    if (!scale.tension && !scale.compression) {
        text_at(file, x, y, "Axial load: none (grey)");
        y += 20.0;
    }
    if (slack.empty()) {
        // The next line takes this one's place.
        y -= 20.0;
    } else {
        Path dots;
        dots.segment(Point{x, y - 4.0}, Point{x + page::arrow, y - 4.0});
        path(file, dots,
             std::string("stroke=\"") + slack_colour +
                 "\" stroke-width=\"1.8\" stroke-linecap=\"round\" "
                 "stroke-dasharray=\"" +
                 dotted + "\"");
        text_at(file, x + page::arrow + 8.0, y, slack);
    }
    if (bars) {
        y += 20.0;
        Path thick;
        thick.segment(Point{x, y - 4.0}, Point{x + page::arrow, y - 4.0});
        path(file, thick,
             std::string("stroke=\"") + zero_colour + "\" stroke-width=\"" + bar_width +
                 "\" stroke-linecap=\"round\"");
        text_at(file, x + page::arrow + 8.0, y, "bar: pushes as well as pulls, never slack");
    }
    if (loads.count > 0) {
        y += 20.0;
        legend_arrow(file, x, y, load_colour, arrow_words("load ", loads));
    }
    if (reactions.count > 0) {
        y += 20.0;
        legend_arrow(file, x, y, reaction_colour, arrow_words("reaction ", reactions));
    }
    if (panels) {
        y += 20.0;
        legend_panel(file, x, y);
    }
    if (pressures.count > 0) {
        y += 20.0;
        legend_arrow(file, x, y, pressure_colour, arrow_words("panel pressure ", pressures));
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

}  // namespace drawing::marks
