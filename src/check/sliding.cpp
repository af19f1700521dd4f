/*
 * Reports on sliding cables that the model already holds chained together; nothing is searched for
 * here. For each cable in turn it appends a note to out, then a warning if the cable is closed,
 * then at most one warning naming the anchors it passes, so a closed cable can get both. The
 * findings of one cable share the same line and name, which ties them together for the reader.
 */
#include "check/sliding.hpp"

#include <algorithm>
#include <string>

#include "check/wording.hpp"

namespace check {

void sliding_cables(std::vector<Finding>& out, const Model& model, const Sources& sources) {
    for (std::size_t k = 0; k < model.sliding.size(); ++k) {
        const model::SlidingCable& cable = model.sliding[k];
        // Taken from the first element as the cable stores it, not the lowest number, so elements
        // must not be empty.
        const long long line = at(sources.element_lines, cable.elements.front(), sources.elements);
        const std::string name = "sliding cable " + std::to_string(k + 1) + " (material " +
                                 std::to_string(cable.material) + ")";
        // A sorted copy for the message only; the cable's own order stays as it is.
        std::vector<int> sorted = cable.elements;
        std::sort(sorted.begin(), sorted.end());
        std::string text = name + ": " +
                           counted(static_cast<int>(cable.elements.size()), "element") + " (" +
                           numbers(sorted) + "), " + number(cable.length) + " long as drawn, ";
        text += cable.closed ? "closed through node " + std::to_string(cable.nodes.front())
                             : "from node " + std::to_string(cable.nodes.front()) + " to node " +
                                   std::to_string(cable.nodes.back());
        note(out, line, text + "; one force along its whole length");
        if (cable.closed)
            warn(out, line,
                 name +
                     " closes on itself: no node holds it, and it slides round through every "
                     "node it passes; to hold it, give one of its elements another material "
                     "or join a third element of its material at the node to hold it at");
        std::vector<int> unheld;
        // An open cable's two ends are left out, as it may well end at an anchor. The nodes 4, 7,
        // 9, 4 give 7 and 9 to check when open, but 4, 7 and 9 when closed.
        const std::size_t first = cable.closed ? 0 : 1;
        for (std::size_t i = first; i + 1 < cable.nodes.size(); ++i) {
            const int node = cable.nodes[i];
            // A node fixed in every direction is an anchor, where a cable is meant to end; one
            // held in some is a saddle or a pulley it is meant to slide over.
            const bool anchor =
                model.supported(node, 1) && model.supported(node, 2) && model.supported(node, 3);
            if (anchor) unheld.push_back(node);
        }
        std::sort(unheld.begin(), unheld.end());
        if (!unheld.empty())
            warn(out, line,
                 name + " runs through " + named("node", unheld) +
                     ", fixed in X, Y and Z, without being held there: it slides through the "
                     "support; to hold it, end it there (another material for the elements "
                     "beyond, or a third element of its material at the node)");
    }
}

}  // namespace check
