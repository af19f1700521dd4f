// The tables of a finished run and of an envelope as CSV (export/csv.hpp): nodes.csv,
// elements.csv and envelope.csv, one row per node or element in their order, the columns named
// in the header row as docs/results.md lists them. Each writer leaves its file open: the caller
// closes the files of one export together (results::close).
#pragma once

#include "model/design.hpp"
#include "model/model.hpp"
#include "post/envelope.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace exporting {

// node, x, y, z (as given), dx, dy, dz (displacements), x_eq, y_eq, z_eq (in equilibrium),
// fixed_x, fixed_y, fixed_z, reaction_x, reaction_y, reaction_z (empty at a free direction).
void write_nodes_csv(results::TextFile& file, const model::Model& model,
                     const results::Report& report);

// element, node_1, node_2, material, type ("cable" or "bar"), state, axial_load, stress, strain,
// unstressed_length, length, slack; where design data are given, then resistance, utilisation,
// member_length (post::checks: empty where they have no value) and pushing.
void write_elements_csv(results::TextFile& file, const model::Model& model,
                        const results::Report& report, const model::Design& design = {});

// element, node_1, node_2, material, type, largest_axial_load, largest_combination,
// smallest_axial_load, smallest_combination, slack_count, first_slack (empty when never slack);
// of an envelope gathered with design data, then largest_utilisation and
// utilisation_combination (empty for an element of a material without design data).
void write_envelope_csv(results::TextFile& file, const model::Model& model,
                        const results::Envelope& envelope);

}  // namespace exporting
