/*
 * Writes support reactions as CSV, either by combination and node or by the extremes of a support
 * direction. Both tables end in the same four columns, filled by one helper, so its order must
 * match the end of both headers.
 */
#include "export/reactions_csv.hpp"

#include "export/csv.hpp"

namespace exporting {

namespace {

// Components are numbered from 1, and the resultant is worked out from the same three, so it
// belongs to one combination rather than mixing extremes.
void reaction_columns(CsvRow& row, const results::Reactions& force) {
    for (int k = 1; k <= 3; ++k) row.real(force(k));
    row.real(results::resultant(force));
}

}  // namespace

void write_reactions_csv(results::TextFile& file, const results::Envelope& envelope) {
    csv_header(file,
               {"combination", "node", "reaction_x", "reaction_y", "reaction_z", "resultant"});
    CsvRow row{file};
    for (const results::NodeReactions& reactions : envelope.reactions) {
        row.integer(reactions.combination);
        row.integer(reactions.node);
        reaction_columns(row, reactions.force);
        row.end();
    }
}

void write_envelope_reactions_csv(results::TextFile& file, const results::Envelope& envelope) {
    csv_header(file, {"node", "direction", "extreme", "reaction", "combination", "reaction_x",
                      "reaction_y", "reaction_z", "resultant"});
    CsvRow row{file};
    // A support direction gives its largest row first, then its smallest. Value, combination and
    // accompanying reactions must come from the same extreme, hence the flag chooses all of them.
    for (const results::SupportEnvelope& support : envelope.supports)
        for (const bool large : {true, false}) {
            const results::Governing& extreme = large ? support.largest : support.smallest;
            row.integer(support.node);
            row.text(support.direction == 1 ? "x" : support.direction == 2 ? "y" : "z");
            row.text(large ? "largest" : "smallest");
            row.real(extreme.value);
            row.integer(extreme.combination);
            reaction_columns(row, large ? support.with_largest : support.with_smallest);
            row.end();
        }
}

}  // namespace exporting
