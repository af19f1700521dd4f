/*
 * Writes the modes of a run as CSV rows or as a JSON array. Both number the modes from 1 by their
 * position in the list, so the two outputs agree on which mode is which. A frequency or period
 * that is not finite becomes null in the JSON.
 */
#include "export/modes_export.hpp"

#include <cstddef>

#include "export/csv.hpp"

namespace exporting {

void write_modes_csv(results::TextFile& file, const results::ModesRead& modes) {
    csv_header(file, {"mode", "frequency_hz", "period_s", "mass_x", "mass_y", "mass_z"});
    CsvRow row{file};
    int number = 0;
    for (const results::ModeRead& mode : modes.modes) {
        row.integer(++number);
        row.real(mode.frequency);
        row.real(mode.period);
        for (const double share : mode.mass) row.real(share);
        row.end();
    }
}

// Adds one member to an object the caller has already open, and leaves that object open.
void write_modes_json(Json& json, const results::ModesRead& modes) {
    json.key("modes");
    json.begin_array();
    int number = 0;
    for (const results::ModeRead& mode : modes.modes) {
        json.begin_object();
        json.key("mode");
        json.integer(++number);
        json.key("kind");
        // An empty kind is written as a vibration, so the member is never blank.
        json.text(mode.kind.empty() ? "vibration" : mode.kind);
        json.key("frequency_hz");
        json.real(mode.frequency);
        json.key("period_s");
        json.real(mode.period);
        json.key("mass_x");
        json.real(mode.mass[0]);
        json.key("mass_y");
        json.real(mode.mass[1]);
        json.key("mass_z");
        json.real(mode.mass[2]);
        json.key("shape");
        json.begin_array();
        // Testing at + 2 rather than size() - 2 keeps an empty shape from wrapping round the
        // unsigned size. Values beyond the last full triple are left out: of 7 values, two nodes
        // are written.
        for (std::size_t at = 0; at + 2 < mode.shape.size(); at += 3) {
            json.begin_array();
            for (std::size_t k = 0; k < 3; ++k) json.real(mode.shape[at + k]);
            json.end_array();
        }
        json.end_array();
        json.end_object();
    }
    json.end_array();
}

}  // namespace exporting
