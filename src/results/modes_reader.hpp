// Reading back modes.txt, for the exports and the drawing of a mode: only the file the run
// recorded in its status, so that the modes of another run are never taken for this one's.
#pragma once

#include <string>
#include <vector>

#include "results/report_reader.hpp"

namespace results {

struct ModeRead {
    double frequency = 0.0;  // Hz
    double period = 0.0;     // s
    double mass[3] = {0.0, 0.0, 0.0};
    std::string kind;  // "", "rigid" or "unstable" (results::kind_word)
    // Node by node, X, Y and Z (3 (i - 1) + k - 1).
    std::vector<double> shape;
};

struct ModesRead {
    std::vector<ModeRead> modes;  // mode K at K - 1
};

// Whether the run recorded modes of its own (cablenet --modes).
inline bool has_modes(const RunStatusRead& run) { return run.known && run.record.modes.taken; }

// Reads modes.txt in folder, of a run with modes (has_modes) whose model has node_count nodes;
// the status read must be that of the folder's report (read_status), which checked the file's
// fingerprint against its record where it is there. Throws model::DataError for a file that is
// missing or not what cablenet writes, naming the line.
ModesRead read_modes(const RunStatusRead& run, int node_count, const std::string& folder = "");

}  // namespace results
