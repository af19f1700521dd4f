// The text blocks under the views of net.svg: the title block (the model, how the run ended,
// how the net is drawn), the summary of loads and reactions, and the legend.
#pragma once

#include <string>

#include "drawing/colours.hpp"
#include "drawing/report_reader.hpp"
#include "drawing/summary.hpp"
#include "drawing/svg.hpp"
#include "drawing/svg_arrows.hpp"
#include "drawing/svg_layout.hpp"
#include "model/model.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

// What the title block says of how the net is drawn.
struct Notes {
    bool with_input;
    bool grouped;
    int undrawn;
    Drawn drawn;
};

// Opens the title block of a drawing with the model's title in bold ("cablenet" when it has
// none); returns the height of its next line.
double title_heading(results::TextFile& file, const model::Model& model,
                     const page::Layout& layout);

void title_block(results::TextFile& file, const model::Model& model, const Report& report,
                 const Summary& s, const page::Layout& layout, const Notes& notes);

void summary_block(results::TextFile& file, const Summary& s, const page::Layout& layout);

// What the dotted line of a slack element says in the legend of net.svg.
inline constexpr const char* slack_words = "slack: no load, ends closer than the rest length";

// The scales present, the slack line with its words (none when they are empty), the bar line when
// the model has bars, the arrows of loads and reactions, the shaded panel when panels are drawn,
// the arrow of the pressures on panels when there are any, and the fixed nodes.
void legend(results::TextFile& file, const page::Layout& layout, const Scale& scale, bool grouped,
            bool bars, const std::string& slack, const Arrows& loads, const Arrows& reactions,
            bool panels = false, const Arrows& pressures = Arrows{});

}  // namespace drawing::marks
