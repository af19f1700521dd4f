// The natural frequencies of a run for scripts: modes.csv, and the modes of results.json.
#pragma once

#include "export/json.hpp"
#include "results/modes_reader.hpp"
#include "results/textfile.hpp"

namespace exporting {

// mode, frequency_hz, period_s, mass_x, mass_y, mass_z: one row per mode, in order; the period
// of a rigid or unstable mode (infinite) an empty field.
void write_modes_csv(results::TextFile& file, const results::ModesRead& modes);

// "modes": the same columns per mode, with its kind ("vibration", "rigid" or "unstable") and
// its shape node by node as [x, y, z].
void write_modes_json(Json& json, const results::ModesRead& modes);

}  // namespace exporting
