/*
 * Writes the node, element and envelope tables, each as a header row and then one row per number
 * from 1 up to the model's count. Nothing ties a field to its column but the order of the calls,
 * so header and row must be changed together. Where design data add columns, the same flag picks
 * the header and the extra fields. A value that does not exist is written as an empty field, which
 * keeps the later ones in their columns.
 */
#include "export/export_csv.hpp"

#include <cmath>
#include <vector>

#include "export/csv.hpp"
#include "export/tables.hpp"
#include "post/design.hpp"
#include "results/run_status.hpp"

namespace exporting {

namespace {

// The columns every element table begins with.
void element_columns(CsvRow& row, const model::Model& model, int e) {
    // Five fields, matching the first five names in the headers of both element tables; a change
    // here needs a change in each of those headers.
    const model::Element& element = model.elements(e);
    row.integer(e);
    row.integer(element.end_nodes(1));
    row.integer(element.end_nodes(2));
    row.integer(element.material);
    row.text(model.materials(element.material).bar ? "bar" : "cable");
}

}  // namespace

void write_nodes_csv(results::TextFile& file, const model::Model& model,
                     const results::Report& report) {
    // Sixteen names for the row below: the number, nine reals, three booleans and three reactions.
    csv_header(file, {"node", "x", "y", "z", "dx", "dy", "dz", "x_eq", "y_eq", "z_eq", "fixed_x",
                      "fixed_y", "fixed_z", "reaction_x", "reaction_y", "reaction_z"});
    CsvRow row{file};
    for (int i = 1; i <= model.node_count; ++i) {
        row.integer(i);
        row.real(model.coord_x(i));
        row.real(model.coord_y(i));
        row.real(model.coord_z(i));
        row.real(report.displ_x(i));
        row.real(report.displ_y(i));
        row.real(report.displ_z(i));
        row.real(report.coord_x(i));
        row.real(report.coord_y(i));
        row.real(report.coord_z(i));
        // Directions 1, 2 and 3 are x, y and z, the order of the names in the header.
        for (int k = 1; k <= 3; ++k) row.boolean(model.supported(i, k));
        for (int k = 1; k <= 3; ++k) {
            // At a free direction there is no support to react. The empty field tells that apart
            // from a support whose reaction is 0.
            if (model.supported(i, k))
                row.real(report.reaction(i, k));
            else
                row.empty();
        }
        row.end();
    }
}

void write_elements_csv(results::TextFile& file, const model::Model& model,
                        const results::Report& report, const model::Design& design) {
    // Twelve columns, or sixteen with design data. The test must be the same as the one in the row
    // loop, or the rows would be longer or shorter than their header.
    if (design.given)
        csv_header(file, {"element", "node_1", "node_2", "material", "type", "state", "axial_load",
                          "stress", "strain", "unstressed_length", "length", "slack", "resistance",
                          "utilisation", "member_length", "pushing"});
    else
        csv_header(file, {"element", "node_1", "node_2", "material", "type", "state", "axial_load",
                          "stress", "strain", "unstressed_length", "length", "slack"});
    // A property of the whole run, so it is found once and handed to each row.
    const bool tension_only = ran_tension_only(report.run);
    // Worked out for the whole net at once, before the loop; the entries are looked at only where
    // design data are given.
    const std::vector<post::Check> checks = post::checks(model, design, report);
    CsvRow row{file};
    for (int e = 1; e <= model.element_count; ++e) {
        const ElementRow values = element_row(model, report, tension_only, e);
        element_columns(row, model, e);
        row.integer(model.elements(e).state);
        row.real(values.axial_load);
        row.real(values.stress);
        row.real(values.strain);
        row.real(values.unstressed_length);
        row.real(values.length);
        row.boolean(values.slack);
        if (design.given) {
            // Elements count from 1 and the vector from 0: element 1 has its check at index 0.
            const post::Check& check = checks[static_cast<std::size_t>(e - 1)];
            row.real(check.resistance);
            row.real(check.utilisation);
            row.real(check.member_length);
            row.boolean(check.pushing);
        }
        row.end();
    }
}

void write_envelope_csv(results::TextFile& file, const model::Model& model,
                        const results::Envelope& envelope) {
    // Eleven columns, or thirteen with design data; the rows test the same flag.
    if (envelope.designed)
        csv_header(
            file, {"element", "node_1", "node_2", "material", "type", "largest_axial_load",
                   "largest_combination", "smallest_axial_load", "smallest_combination",
                   "slack_count", "first_slack", "largest_utilisation", "utilisation_combination"});
    else
        csv_header(file, {"element", "node_1", "node_2", "material", "type", "largest_axial_load",
                          "largest_combination", "smallest_axial_load", "smallest_combination",
                          "slack_count", "first_slack"});
    CsvRow row{file};
    for (int e = 1; e <= model.element_count; ++e) {
        const results::ElementEnvelope& values = envelope.elements(e);
        element_columns(row, model, e);
        row.real(values.largest.value);
        row.integer(values.largest.combination);
        row.real(values.smallest.value);
        row.integer(values.smallest.combination);
        row.integer(values.slack_count);
        // Zero means that no combination left the element slack. Written as a number it would read
        // as a combination 0.
        if (values.first_slack > 0)
            row.integer(values.first_slack);
        else
            row.empty();
        if (envelope.designed) {
            // Goes out without a test, since real() itself leaves the field empty for a value that
            // is not finite; the combination is an integer and needs the test below.
            row.real(values.utilisation.value);
            if (values.utilisation.combination > 0)
                row.integer(values.utilisation.combination);
            else
                row.empty();
        }
        row.end();
    }
}

}  // namespace exporting
