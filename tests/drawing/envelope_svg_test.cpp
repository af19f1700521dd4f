// envelope.svg: a bar in the colour of its largest compression, every combination in the summary
// with its whole title, a title block that keeps beside the summary; and of a net too large for
// a line per element, the elements slack in some combination in dotted bands of their colours,
// apart from the full ones.
#include "drawing/envelope_svg.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "drawing/colours.hpp"
#include "drawing/svg.hpp"
#include "drawing/svg_layout.hpp"
#include "support/net.hpp"
#include "support/scratch.hpp"
#include "support/xml.hpp"

namespace {

using support::part;
using support::XmlElement;

// Elements e = 1..count between two nodes, of largest load e; every third slack in some
// combination.
TEST(EnvelopeSvg, LargeNetsDrawSlackElementsInDottedBandsOfTheirColours) {
    support::ScratchFolder folder;
    const int count = drawing::svg_group_limit + 1;
    support::Sketch net;
    net.nodes = {{0, 0, 0}, {1, 0, 0}};
    net.materials = {model::Material{100.0, 1.0, 0.0, false}};
    net.cables.assign(static_cast<std::size_t>(count), support::Cable{1, 2});
    support::fix(net, 1);
    const model::Model model = support::read(net);
    results::Envelope envelope;
    envelope.combinations = {results::Combined{1, "Snow", results::EndedAs::optimal, 3, true, ""}};
    envelope.tension_only = true;
    envelope.elements = NLP::Array<results::ElementEnvelope>(count);
    envelope.nodes = NLP::Array<results::NodeEnvelope>(2);
    for (int e = 1; e <= count; ++e) {
        results::ElementEnvelope& element = envelope.elements(e);
        element.largest = results::Governing{static_cast<double>(e), 1};
        element.slack_count = e % 3 == 0 ? 1 : 0;
        element.first_slack = e % 3 == 0 ? 1 : 0;
    }
    drawing::envelope_svg(model, envelope);
    const XmlElement svg = support::parse_xml(support::contents("envelope.svg"));
    const XmlElement& drawn = part(svg, "envelope");
    EXPECT_TRUE(drawn.all("title").empty());
    int dotted = 0;
    int full = 0;
    for (const XmlElement* path : drawn.all("path")) {
        const std::string* dashes = path->attribute("stroke-dasharray");
        EXPECT_NE(*path->attribute("stroke"), drawing::slack_colour);
        if (dashes != nullptr && *dashes == drawing::dotted) {
            ++dotted;
        } else {
            EXPECT_EQ(dashes, nullptr);
            ++full;
        }
    }
    // One band of each kind for each of the tension bands.
    EXPECT_EQ(dotted, drawing::svg_bands);
    EXPECT_EQ(full, drawing::svg_bands);
}

// A cable (material 1) and three bars (material 2) between nodes 1 to 5 in a row, of the loads
// given by element, and the combinations given.
struct Drawn {
    model::Model model;
    results::Envelope envelope;
};

Drawn row(const std::vector<results::Governing>& largest,
          const std::vector<results::Governing>& smallest,
          std::vector<results::Combined> combinations) {
    support::Sketch net;
    for (int i = 0; i < 5; ++i) net.nodes.push_back({static_cast<double>(i), 0, 0});
    net.materials = {model::Material{100.0, 1.0, 0.0, false}, model::Material{1e4, 1.0, 0.0, true}};
    net.cables = {{1, 2, 1}, {2, 3, 2}, {3, 4, 2}, {4, 5, 2}};
    support::fix(net, 1);
    Drawn drawn{support::read(net), {}};
    drawn.envelope.combinations = std::move(combinations);
    drawn.envelope.elements = NLP::Array<results::ElementEnvelope>(4);
    drawn.envelope.nodes = NLP::Array<results::NodeEnvelope>(5);
    for (int e = 1; e <= 4; ++e) {
        const std::size_t i = static_cast<std::size_t>(e - 1);
        drawn.envelope.elements(e) = results::ElementEnvelope{largest[i], smallest[i], 0, 0, {}};
    }
    for (int i = 1; i <= 5; ++i)
        drawn.envelope.nodes(i) = results::NodeEnvelope{{0.0, 1}, {0.0, 1}, {0.0, 1}};
    return drawn;
}

const std::vector<results::Combined> kTwo = {
    results::Combined{1, "Snow", results::EndedAs::optimal, 3, false, ""},
    results::Combined{2, "Wind", results::EndedAs::optimal, 3, false, ""}};

// Bar 2 pushes in both combinations, by 100 and 300; bar 3 pulls by 50 in one and pushes by 200
// in the other; bar 4 only pulls. The two that push take their largest compressions, -300 the
// dark end of their material's scale and -200 its light end; the one that never pushes its
// largest load. The cable takes its largest load.
TEST(EnvelopeSvg, ABarTakesTheColourOfItsLargestCompression) {
    support::ScratchFolder folder;
    const Drawn drawn =
        row({{5, 1}, {-100, 1}, {50, 1}, {30, 2}}, {{2, 2}, {-300, 2}, {-200, 2}, {10, 1}}, kTwo);
    drawing::envelope_svg(drawn.model, drawn.envelope);
    const XmlElement svg = support::parse_xml(support::contents("envelope.svg"));
    const XmlElement& net = part(svg, "envelope");
    ASSERT_EQ(net.children.size(), 4u);
    // Drawn in layers: the cable, the bar in tension, then the bars in compression.
    const std::string order[4] = {"element 1,", "element 4,", "element 2,", "element 3,"};
    const char* const colours[4] = {drawing::tension_high_colour, drawing::tension_high_colour,
                                    drawing::compression_high_colour,
                                    drawing::compression_low_colour};
    for (std::size_t i = 0; i < 4; ++i) {
        const XmlElement& group = net.children[i];
        EXPECT_EQ(group.all("title")[0]->text.rfind(order[i], 0), 0u) << i;
        EXPECT_EQ(*group.attribute("stroke"), colours[i]) << order[i];
        EXPECT_EQ(group.attribute("stroke-dasharray") != nullptr, i >= 2) << order[i];
    }
    EXPECT_NE(
        support::words(part(svg, "title")).find("each bar in that of its largest compression"),
        std::string::npos);
}

// Twenty combinations of long titles, six of them NOT Optimal: every one is in the summary with
// its whole title, the page is tall enough for them, and no line of the title block is longer
// than the room beside the summary.
TEST(EnvelopeSvg, ListsEveryCombinationAndKeepsTheTitleBlockBesideTheSummary) {
    support::ScratchFolder folder;
    std::vector<results::Combined> combinations;
    for (int k = 1; k <= 20; ++k)
        combinations.push_back(results::Combined{
            k,
            "snow on plan with wind from the north-west and mast " + std::to_string(k) + " settled",
            k % 3 == 0 ? results::EndedAs::not_optimal : results::EndedAs::optimal, 3, false, ""});
    Drawn drawn = row({{5, 1}, {-100, 1}, {50, 1}, {30, 2}},
                      {{2, 2}, {-300, 2}, {-200, 2}, {10, 1}}, combinations);
    drawn.model.title = "Sports hall roof, a hypar of 20 m on two guyed masts";
    drawing::envelope_svg(drawn.model, drawn.envelope);
    const XmlElement svg = support::parse_xml(support::contents("envelope.svg"));

    std::string summary = support::words(part(svg, "summary"));
    for (std::size_t at = summary.find("\n    "); at != std::string::npos;
         at = summary.find("\n    "))
        summary.replace(at, 5, " ");
    for (const results::Combined& c : combinations)
        EXPECT_NE(
            summary.find("\n" + std::to_string(c.number) + " " + c.title + ": " +
                         (c.ended == results::EndedAs::optimal ? "Optimal\n" : "NOT Optimal\n")),
            std::string::npos)
            << summary;
    const std::vector<double> box = support::view_box(svg);
    ASSERT_EQ(box.size(), 4u);
    for (const XmlElement* text : part(svg, "summary").all("text"))
        EXPECT_LE(support::number(*text, "y"), box[3] - drawing::page::margin) << text->text;

    const std::vector<const XmlElement*> lines = part(svg, "title").all("text");
    ASSERT_GT(lines.size(), 4u);
    for (const XmlElement* line : lines) EXPECT_LE(line->text.size(), 64u) << line->text;
}

}  // namespace
