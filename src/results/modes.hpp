// The natural frequencies and mode shapes of a run, modes.txt, written with its report and
// taking its place with it (cablenet --modes N).
//
// The file, lines of the Windows platform: a summary of what the modes are of, a table of the
// modes (number, frequency in Hz, period in s, the effective modal mass along X, Y and Z as
// shares of the mass that moves that way, and what the mode is where it is no vibration), then
// each mode's shape node by node, its largest component 1. docs/modes.md tells it line by line.
#pragma once

#include "mechanics/vibration.hpp"
#include "model/model.hpp"
#include "results/textfile.hpp"

namespace results {

// The word of a mode's kind in modes.txt and the exports: "" for a vibration.
const char* kind_word(mechanics::ModeKind kind);

// Writes the modes of the model into file, leaving it open.
void modes(TextFile& file, const model::Model& model, const mechanics::Modes& modes,
           const mechanics::Masses& masses);

}  // namespace results
