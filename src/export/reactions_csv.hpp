// The reactions of a job as CSV (export/csv.hpp), for the design of the foundations: reactions.csv,
// every supported node's reactions in every combination, which the gathering of the envelope
// writes beside envelope.txt (model::reactions_name); and envelope_reactions.csv, each extreme of a
// support direction with the reactions that act together with it, which cablenet-export writes of
// envelope.txt.
#pragma once

#include "results/envelope.hpp"
#include "results/textfile.hpp"

namespace exporting {

// combination, node, reaction_x, reaction_y, reaction_z, resultant: a row for each supported
// node (one with a fixed direction at least) of each combination, in the order gathered and then
// of the nodes, a free direction's reaction 0.
void write_reactions_csv(results::TextFile& file, const results::Envelope& envelope);

// node, direction (x, y or z), extreme (largest or smallest), reaction, combination, then the
// node's reaction_x, reaction_y, reaction_z and resultant in that combination: two rows for each
// support direction, in the order of envelope.txt; the reactions empty where the envelope does
// not tell them (one an older cablenet gathered).
void write_envelope_reactions_csv(results::TextFile& file, const results::Envelope& envelope);

}  // namespace exporting
