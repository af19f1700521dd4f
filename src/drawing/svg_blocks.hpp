// The text blocks under the views of net.svg: the title block (the model, how the run ended,
// how the net is drawn), the summary of loads and reactions, and the legend.
#pragma once

#include <string>
#include <vector>

#include "drawing/colours.hpp"
#include "drawing/svg.hpp"
#include "drawing/svg_arrows.hpp"
#include "drawing/svg_layout.hpp"
#include "model/model.hpp"
#include "post/summary.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

// What the title block says of how the net is drawn.
struct Notes {
    bool with_input;
    bool grouped;
    int undrawn;
    Drawn drawn;
};

// The model's title as the heading of a drawing shows it ("cablenet" when it has none): whole,
// in lines cut at blanks beside the summary (a combination's number and title after the job's
// title on a line of their own, where the whole is longer than a line), bold and 15 pixels high
// in one or two lines, else 13 pixels high in up to five (the fifth ending in " ..." where more
// is left out, some 320 characters on); step is the distance of two lines.
struct Heading {
    std::vector<std::string> lines;
    const char* look;
    double step;
};
Heading heading(const model::Model& model);

// The height the heading takes beyond the one line of 15 pixels the band of the page has room
// for.
double heading_room(const model::Model& model);

// Opens the title block of a drawing with its heading; returns the height of its next line.
double title_heading(results::TextFile& file, const model::Model& model,
                     const page::Layout& layout);

void title_block(results::TextFile& file, const model::Model& model, const results::Report& report,
                 const post::Summary& s, const page::Layout& layout, const Notes& notes);

void summary_block(results::TextFile& file, const post::Summary& s, const page::Layout& layout);

// What the dotted line of a slack element says in the legend of net.svg.
inline constexpr const char* slack_words = "slack: no load, ends closer than the rest length";

// The height the legend takes beyond the band of the page: the lines that give the ranges of
// the materials where more than one has loads of a sign.
double legend_room(const Scales& scales);

// The scales present (with the range of each material where more than one has loads of the
// sign), the slack line with its words (none when they are empty), the bar line when
// the model has bars, the arrows of loads and reactions, the shaded panel when panels are drawn,
// the arrow of the pressures on panels when there are any, and the fixed nodes.
// What a legend's scales measure: the axial loads, or the utilisations, each scale then titled
// by its words ("Utilisation in tension", "Largest utilisation").
struct Measured {
    bool utilisation = false;
    std::string tension;
    std::string compression;
};

void legend(results::TextFile& file, const page::Layout& layout, const Scales& scales, bool grouped,
            bool bars, const std::string& slack, const Arrows& loads, const Arrows& reactions,
            bool panels = false, const Arrows& pressures = Arrows{}, const Measured& measured = {});

}  // namespace drawing::marks
