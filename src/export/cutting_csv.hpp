// The cutting list as the fabricator's table, cutting.csv (post/cutting.hpp finds the pieces).
#pragma once

#include "model/model.hpp"
#include "post/cutting.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace exporting {

// cutting.csv: a row per step, piece after piece: piece, type ("cable" or "bar"), material,
// position (1, 2, ... along the piece), element, from_node, to_node, force (the manufacturing
// force), length (cutting_length), mark_from and mark_to (the running length along the piece at
// the two nodes, summed in order from the piece's cut end: 0.0, or the end allowance of its
// material's design data), piece_length (the whole piece's, the allowance at each end
// included). A length that is not a finite number leaves its field empty, and every mark after
// it. Each piece is made as post::making has it of its material, force where design has nothing
// of it.
void write_cutting_csv(results::TextFile& file, const model::Model& model,
                       const results::Report& report, const post::Pieces& pieces,
                       const model::Design& design, double force);

}  // namespace exporting
