// The drawing of the envelope, from the parts it shares with net.svg: the page, the coloured net,
// the fixed nodes and the legend; its title block and summary are its own.
#include "drawing/envelope_svg.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/colours.hpp"
#include "drawing/svg_arrows.hpp"
#include "drawing/svg_blocks.hpp"
#include "drawing/svg_layout.hpp"
#include "drawing/svg_net.hpp"
#include "drawing/svg_text.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/number.hpp"
#include "model/references.hpp"
#include "post/summary.hpp"
#include "results/textfile.hpp"

namespace drawing {

namespace {

using model::Model;
using page::Layout;
using results::TextFile;
using namespace marks;

constexpr double kSummaryX = 540.0;  // as the summary of net.svg
// Characters a line: of the title block, beside the summary; of the summary, beside the legend.
constexpr std::size_t kTitleWidth = 64;
constexpr std::size_t kSummaryWidth = 56;
constexpr double kSummaryStep = 17.0;

// What each element's colour is: a cable pulls and a bar pushes in the case it is sized for.
constexpr const char* colouring_words =
    "each cable in the colour of its largest axial load, each bar in that of its largest "
    "compression (of its largest load where it never pushes)";

// The load element e is coloured by: a bar's smallest where it is a compression, else the
// largest.
double coloured_load(const Model& model, const results::Envelope& envelope, int e) {
    const results::ElementEnvelope& element = envelope.elements(e);
    if (model.materials(model.elements(e).material).bar && element.smallest.value < 0.0)
        return element.smallest.value;
    return element.largest.value;
}

std::string named(const results::Combined& c) {
    return std::to_string(c.number) + (c.title.empty() ? "" : " " + c.title);
}

// Only 1 takes the singular: 0 gives "0 combinations". The plural is a bare s, so the word passed
// must form it that way.
std::string counted(std::size_t count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// The combinations that did not end Optimal, and those of unknown status with the reason, as
// lines that begin with their kind; none when every combination ended Optimal.
std::vector<std::string> warnings(const results::Envelope& envelope) {
    std::string not_optimal;
    std::string unknown;
    for (const results::Combined& c : envelope.combinations) {
        if (c.ended == results::EndedAs::not_optimal)
            not_optimal += (not_optimal.empty() ? "" : "; ") + named(c);
        if (c.ended == results::EndedAs::unknown)
            unknown += (unknown.empty() ? "" : "; ") + named(c) + ": " + c.unknown;
    }
    std::vector<std::string> lines;
    if (!not_optimal.empty()) lines.push_back(results::not_optimal_word + (": " + not_optimal));
    if (!unknown.empty()) lines.push_back("Status unknown: " + unknown);
    return lines;
}

// The element with the largest (or smallest) of the elements' largest (smallest) loads; 0 when
// none is a number. Of equal loads the first element.
int extreme_element(const Model& model, const results::Envelope& envelope, bool largest) {
    int found = 0;
    for (int e = 1; e <= model.element_count; ++e) {
        const results::ElementEnvelope& element = envelope.elements(e);
        const double n = largest ? element.largest.value : element.smallest.value;
        if (std::isnan(n)) continue;
        const results::ElementEnvelope* best = found == 0 ? nullptr : &envelope.elements(found);
        if (best == nullptr || (largest ? n > best->largest.value : n < best->smallest.value))
            found = e;
    }
    return found;
}

int displaced_node(const Model& model, const results::Envelope& envelope) {
    int found = 0;
    for (int i = 1; i <= model.node_count; ++i) {
        const double d = envelope.nodes(i).displacement.value;
        if (std::isnan(d)) continue;
        if (found == 0 || d > envelope.nodes(found).displacement.value) found = i;
    }
    return found;
}

int slack_somewhere(const Model& model, const results::Envelope& envelope) {
    int count = 0;
    for (int e = 1; e <= model.element_count; ++e) count += envelope.elements(e).slack_count > 0;
    return count;
}

std::string in(const results::Governing& g) {
    return "combination " + std::to_string(g.combination);
}

// Of a designed envelope, the element of each material used most, with its utilisation and
// combination: of equal ones the first element. A material without design data, or whose
// utilisations are none of them numbers, has none.
std::vector<std::string> most_used(const Model& model, const results::Envelope& envelope) {
    std::vector<std::string> lines;
    if (!envelope.designed) return lines;
    std::vector<int> most(static_cast<std::size_t>(model.materials.length()) + 1, 0);
    for (int e = 1; e <= model.element_count; ++e) {
        const results::Governing& u = envelope.elements(e).utilisation;
        if (std::isnan(u.value)) continue;
        int& found = most[static_cast<std::size_t>(model.elements(e).material)];
        if (found == 0 || u.value > envelope.elements(found).utilisation.value) found = e;
    }
    for (std::size_t m = 1; m < most.size(); ++m) {
        if (most[m] == 0) continue;
        const results::Governing& u = envelope.elements(most[m]).utilisation;
        lines.push_back("most used of material " + std::to_string(m) + ": element " +
                        std::to_string(most[m]) + ", utilisation " + model::short_number(u.value) +
                        " (" + in(u) + ")");
    }
    return lines;
}

// The lines of the extremes, each short enough for the summary block.
std::vector<std::string> extremes(const Model& model, const results::Envelope& envelope) {
    std::vector<std::string> lines;
    const int most = extreme_element(model, envelope, true);
    const int least = extreme_element(model, envelope, false);
    if (most > 0) {
        const results::Governing& high = envelope.elements(most).largest;
        const results::Governing& low = envelope.elements(least).smallest;
        lines.push_back("largest axial load " + model::short_number(high.value) + " (element " +
                        std::to_string(most) + ", " + in(high) + ")");
        lines.push_back("smallest axial load " + model::short_number(low.value) + " (element " +
                        std::to_string(least) + ", " + in(low) + ")");
    }
    const int node = displaced_node(model, envelope);
    if (node > 0) {
        const results::Governing& d = envelope.nodes(node).displacement;
        lines.push_back("largest displacement " + model::short_number(d.value) + " (node " +
                        std::to_string(node) + ", " + in(d) + ")");
    }
    if (envelope.tension_only)
        lines.push_back("elements slack in some combination: " +
                        std::to_string(slack_somewhere(model, envelope)));
    for (const std::string& line : most_used(model, envelope)) lines.push_back(line);
    return lines;
}

std::string headline(const results::Envelope& envelope) {
    return "Envelope of " + counted(envelope.combinations.size(), "combination") +
           (envelope.tension_only ? ", run with --tension-only" : "");
}

void title_block(TextFile& file, const Model& model, const results::Envelope& envelope,
                 const NLP::Vector& coloured, const Layout& layout, bool grouped) {
    int fixed = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) fixed += model.supported(i, k);
    int tension = 0;
    int compression = 0;
    for (int e = 1; e <= model.element_count; ++e) {
        tension += coloured(e) > 0.0;
        compression += coloured(e) < 0.0;
    }
    const double x = page::margin;
    const double step = 19.0;
    double y = title_heading(file, model, layout);
    const std::vector<std::string> warned = warnings(envelope);
    text_at(file, x, y, headline(envelope) + ".",
            warned.empty() ? "font-weight=\"bold\"" : "font-weight=\"bold\" fill=\"#b35806\"");
    y += step;
    // The combinations not to be trusted: at most four lines, the rest cut.
    y = notes_at(file, x, y, step, warned, 4, "font-weight=\"bold\" fill=\"#b35806\"", kTitleWidth);
    text_at(file, x, y,
            std::to_string(model.node_count) + " nodes, " + std::to_string(model.element_count) +
                " elements, " + std::to_string(fixed) + " fixed directions");
    y += step;
    text_at(file, x, y,
            "Coloured: " + std::to_string(tension) + " in tension, " + std::to_string(compression) +
                " in compression (dashed)");
    y += step;
    if (envelope.tension_only) {
        text_at(file, x, y,
                std::to_string(slack_somewhere(model, envelope)) +
                    " elements slack in some combination (dotted)");
        y += step;
    }
    std::string note = std::string("The net as given, ") + colouring_words + ".";
    if (grouped) note += " Over " + std::to_string(svg_group_limit) + " elements: no hover texts.";
    notes_at(file, x, y, step, {note}, 4, "fill=\"#555555\"", kTitleWidth);
    file.text("</g>\n");
}

// The lines of the summary block after its heading, each with its look: the extremes, a blank,
// then every combination with how it ended, its title whole (a line too long for the block goes
// on in the next, indented).
std::vector<std::pair<std::string, const char*>> summary_lines(const Model& model,
                                                               const results::Envelope& envelope) {
    std::vector<std::pair<std::string, const char*>> lines;
    for (const std::string& line : extremes(model, envelope)) lines.push_back({line, nullptr});
    lines.push_back({"", nullptr});
    for (const results::Combined& c : envelope.combinations) {
        const char* look = c.ended == results::EndedAs::optimal ? nullptr : "fill=\"#b35806\"";
        const std::string ended = c.ended == results::EndedAs::unknown
                                      ? std::string("status ") + results::unknown_word
                                      : results::ended_word(c.ended);
        bool first = true;
        for (const std::string& part : wrapped(named(c) + ": " + ended, kSummaryWidth)) {
            lines.push_back({(first ? "" : "    ") + part, look});
            first = false;
        }
    }
    return lines;
}

// The height the summary block takes beyond the band of the page.
double summary_room(const Model& model, const results::Envelope& envelope) {
    const double bottom = kSummaryStep * static_cast<double>(summary_lines(model, envelope).size());
    return std::max(0.0, 14.0 + bottom - (page::band_height - 10.0));
}

void summary_block(TextFile& file, const Model& model, const results::Envelope& envelope,
                   const Layout& layout) {
    const double x = kSummaryX;
    double y = layout.band_y + 14.0;
    file.text("<g id=\"summary\">\n");
    text_at(file, x, y, "Envelope", "font-weight=\"bold\"");
    for (const auto& [line, look] : summary_lines(model, envelope)) {
        y += kSummaryStep;
        if (!line.empty()) text_at(file, x, y, escaped(line, line.size()), look);
    }
    file.text("</g>\n");
}

// The hover text of an element: its largest and smallest loads with their combinations, and how
// often it is slack.
std::string element_words(const results::Envelope& envelope, int e) {
    const results::ElementEnvelope& element = envelope.elements(e);
    std::string words = "largest " + model::figure(element.largest.value) + " (" +
                        in(element.largest) + "), smallest " +
                        model::figure(element.smallest.value) + " (" + in(element.smallest) + ")";
    if (envelope.tension_only && element.slack_count > 0)
        words += ", slack in " +
                 counted(static_cast<std::size_t>(element.slack_count), "combination") +
                 " from combination " + std::to_string(element.first_slack);
    if (envelope.designed && element.utilisation.combination > 0)
        words += ", largest utilisation " + model::short_number(element.utilisation.value) + " (" +
                 in(element.utilisation) + ")";
    return words;
}

}  // namespace

std::vector<std::string> envelope_lines(const Model& model, const results::Envelope& envelope) {
    std::vector<std::string> lines;
    if (!model.title.empty()) lines.push_back(model.title);
    lines.push_back(headline(envelope));
    for (const std::string& line : warnings(envelope)) lines.push_back(line);
    for (const std::string& line : extremes(model, envelope)) lines.push_back(line);
    return lines;
}

void envelope_svg(const Model& model, const results::Envelope& envelope, bool utilisation) {
    TextFile file(model::envelope_drawing_name);
    file.text(svg_declaration);
    envelope_svg(file, model, envelope, utilisation);
    file.close();
}

void envelope_svg(TextFile& file, const Model& model, const results::Envelope& envelope,
                  bool utilisation) {
    if (utilisation && !envelope.designed)
        throw model::UseError(std::string("cablenet-svg: ") + model::envelope_name +
                              " holds no utilisations: gather it again beside " +
                              model::design_name + " (cablenet --envelope)");
    for (int e = 1; e <= model.element_count; ++e) {
        model::require_end_nodes(model, e);
        model::require_material(model, e);
    }
    const bool grouped = model.element_count > svg_group_limit;
    results::Report given;
    given.coord_x = NLP::Vector(model.node_count);
    given.coord_y = NLP::Vector(model.node_count);
    given.coord_z = NLP::Vector(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        given.coord_x(i) = model.coord_x(i);
        given.coord_y(i) = model.coord_y(i);
        given.coord_z(i) = model.coord_z(i);
    }
    NLP::Vector coloured(model.element_count);
    NLP::Vector used(utilisation ? model.element_count : 0);
    NLP::Array<bool> slack(model.element_count);
    bool bars = false;
    for (int e = 1; e <= model.element_count; ++e) {
        coloured(e) = coloured_load(model, envelope, e);
        // An element without design data is grey, as a load of zero.
        if (utilisation) {
            const results::Governing& u = envelope.elements(e).utilisation;
            used(e) = u.combination == 0 ? 0.0 : u.value;
        }
        slack(e) = envelope.tension_only && envelope.elements(e).slack_count > 0;
        bars = bars || model.materials(model.elements(e).material).bar;
    }
    Layout sheet = page::layout(model, given, false);
    // An element slack in some combination keeps its load's colour, and its place on the scale.
    const Scales scales =
        utilisation ? utilisation_scales(model, used)
                    : colour_scales(model, coloured, NLP::Array<bool>(model.element_count));
    // The title block, the summary and the legend lie side by side: the page grows by the most
    // any of them needs.
    sheet.height +=
        std::max({heading_room(model), legend_room(scales), summary_room(model, envelope)});
    const Colouring colouring{utilisation ? used : coloured, slack, false,
                              [&envelope](int e) { return element_words(envelope, e); }};

    head(file, sheet, scales.any,
         ("cablenet: the envelope of " + counted(envelope.combinations.size(), "combination"))
             .c_str());
    coloured_net(file, "envelope", model, colouring, given, sheet, scales, grouped);
    supports(file, model, given, sheet, grouped);
    title_block(file, model, envelope, coloured, sheet, grouped);
    summary_block(file, model, envelope, sheet);
    legend(file, sheet, scales, grouped, bars,
           envelope.tension_only ? "slack in some combination (in its largest load's colour)" : "",
           Arrows{}, Arrows{}, false, Arrows{},
           Measured{utilisation, "Largest utilisation",
                    "Cables that push in every combination (dashed)"});
    file.text("</svg>\n");
}

}  // namespace drawing
