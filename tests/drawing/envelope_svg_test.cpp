// envelope.svg of a net too large for a line per element: the elements slack in some combination
// are drawn in dotted bands of their colours, apart from the full ones.
#include "drawing/envelope_svg.hpp"

#include <gtest/gtest.h>

#include <string>

#include "drawing/colours.hpp"
#include "drawing/svg.hpp"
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
    drawing::Envelope envelope;
    envelope.combinations = {drawing::Combined{1, "Snow", drawing::Ended::optimal, 3, true, ""}};
    envelope.tension_only = true;
    envelope.elements = NLP::Array<drawing::ElementEnvelope>(count);
    envelope.nodes = NLP::Array<drawing::NodeEnvelope>(2);
    for (int e = 1; e <= count; ++e) {
        drawing::ElementEnvelope& element = envelope.elements(e);
        element.largest = drawing::Governing{static_cast<double>(e), 1};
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

}  // namespace
