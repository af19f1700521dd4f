// The drawing envelope.svg: the net as given in plan and in two elevations, each cable coloured
// by its largest axial load over the combinations and each bar by its largest compression
// (tension and compression each on a scale of its own for each material, as net.svg), the
// elements slack in some combination dotted when the combinations ran with --tension-only, a
// title block that says how many combinations the envelope holds and names those that did not
// end Optimal, and a summary of the extremes and of every combination.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"
#include "post/envelope.hpp"
#include "results/textfile.hpp"

namespace drawing {

// Writes envelope.svg of the working directory from the model as read and its envelope.
// Throws NLP::ConstraintError for an element end node outside 1..node_count or a material outside
// the model's, model::UseError when envelope.svg cannot be written.
// With utilisation, each element is coloured instead by its largest utilisation over the
// combinations (an envelope gathered beside design.txt; model::UseError for one that is not), on
// the one scale of net.svg --utilisation: red, blue for a cable that pushes in every combination,
// grey for an element without design data.
void envelope_svg(const model::Model& model, const results::Envelope& envelope,
                  bool utilisation = false);

// The same drawing written into an open file as its svg element, for a page that holds it.
void envelope_svg(results::TextFile& file, const model::Model& model,
                  const results::Envelope& envelope, bool utilisation = false);

// The envelope in a few lines, for the console and the drawing's summary: the combinations and
// those not Optimal or of unknown status, the largest and smallest axial loads and the largest
// displacement with their elements, nodes and combinations, and under --tension-only how many
// elements are slack in some combination; of an envelope gathered with design data, the element
// of each designed material used most.
std::vector<std::string> envelope_lines(const model::Model& model,
                                        const results::Envelope& envelope);

}  // namespace drawing
