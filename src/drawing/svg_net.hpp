// The parts that the drawings of a net share (net.svg of a run, envelope.svg of the combinations):
// the head of the page with the frames of the three views, the net coloured element by element
// by an axial load, and the fixed nodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing/colours.hpp"
#include "drawing/svg_layout.hpp"
#include "drawing/svg_path.hpp"
#include "model/model.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

// The first line of a drawing that is a file of its own; a drawing inside a page (report.html)
// begins at its svg element.
inline constexpr const char* svg_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The head of the page, titled title: the svg element, the marks of the fixed nodes, the gradients
// of the legend's scales, the white page and the frames of the three views with their titles.
void head(results::TextFile& file, const page::Layout& layout, const Scale& scale,
          const char* title);

// The lines of the elements in the three views at the positions x, y, z, as a path.
Paths lines(const model::Model& model, const std::vector<int>& elements, const NLP::Vector& x,
            const NLP::Vector& y, const NLP::Vector& z, const page::Layout& layout);

// What colours each element of a drawn net.
struct Colouring {
    const NLP::Vector& axial_load;   // the load of each element, whose shade it is drawn in
    const NLP::Array<bool>& dotted;  // elements drawn dotted: slack
    // Whether a dotted element is drawn grey, as a slack element of a run, or keeps the colour
    // of its load, as an element of the envelope that is slack in some combination only.
    bool grey_dots;
    // The hover text of element e after "element E, nodes A to B: ".
    std::function<std::string(int)> words;
};

// The net at the positions of drawn, as the group id, each element in the shade of its load on
// its material's scales: per element a group with its colour, its hover text and a line per view;
// or, grouped, a path for each colour band of each material. Elements are drawn in layers, each
// over the one before: cables, compressed cables, bars, compressed bars. Returns how many
// elements miss a line in some view for want of a drawable position of an end.
int coloured_net(results::TextFile& file, const char* id, const model::Model& model,
                 const Colouring& colouring, const results::Report& drawn,
                 const page::Layout& layout, const Scales& scales, bool grouped);

// Nodes with a fixed direction, at the positions of drawn: filled when all three directions are
// fixed, hollow when only some are; with their numbers on hover unless the net is grouped.
void supports(results::TextFile& file, const model::Model& model, const results::Report& drawn,
              const page::Layout& layout, bool grouped);

// The nodes a sliding cable runs through (mechanics/sliding.hpp), each a hollow ring at the
// positions of drawn, with its number and cable on hover unless the net is grouped. Nothing at
// all where no material slides.
void sliding_nodes(results::TextFile& file, const model::Model& model, const results::Report& drawn,
                   const page::Layout& layout, bool grouped);

}  // namespace drawing::marks
