// The one walk that combines a run's case lines, and the loads and pressures it combines: the
// temperatures (temperatures.hpp) and settlements (settlements.hpp) are combined by it too.
#pragma once

#include <vector>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "nlp/vector.hpp"

namespace loading {

// Walks a run's combination: for each factor of the run in its order, each line of the
// factor's case for each of its keys (1..key_count: a node and direction, a material, a panel
// and kind) that no later line of the same case gives, calling apply(factor, line, key). So a
// later line of a case replaces an earlier one for the same key, and each key takes at most one
// term of each factor, in the order of the factors: every sum it makes is the same to the bit
// whatever the order of the lines. keys(line, visit) calls visit(key) for each key of a line
// (most lines have one; a pressure on panel 0 stands for every panel).
template <class Line, class Keys, class Apply>
void walk(const model::Run& run, const std::vector<Line>& lines, int key_count, Keys keys,
          Apply apply) {
    if (lines.empty()) return;
    // Which key the factor's case has already given, walking its lines from the last.
    NLP::Array<int> given(key_count);
    int mark = 0;
    for (const model::CombinationFactor& factor : run.factors) {
        ++mark;
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->load_case != factor.load_case) continue;
            keys(*line, [&](int key) {
                int& seen = given(key);
                if (seen == mark) return;
                seen = mark;
                apply(factor, *line, key);
            });
        }
    }
}

// The key of entry k (1..3) of row r of a table of rows of three (a node by direction, a panel
// by kind): 1..3 x rows.
inline int row_key(int row, int k) { return 3 * (row - 1) + k; }

// The loads of a run on the model's net: each node and direction's permanent load (times the
// run's factor of load case 0, model::permanent, where it gives one), then factor times each
// case's force in the order of the run's factors (walk). Throws model::DataError,
// naming cases.txt's line, where a combined force is not a finite number.
model::NodeTable<double> combined_loads(const model::Model& model, const model::Cases& cases,
                                        const model::Run& run);

// The pressure of a run on each panel by kind: entry (panel, kind) for panels 1..count and kinds
// 1..3, the sum from 0.0 of factor x pressure over the run's factors in their order (walk), a
// line for panel 0 standing for a line for every panel (so "every panel -0.5, then panel 3
// -1.0" gives panel 3 -1.0). Throws model::DataError, naming cases.txt's line, where a sum is
// not a finite number.
NLP::Array<model::Fixed<double, 3>> combined_pressures(const model::Cases& cases,
                                                       const model::Run& run);

}  // namespace loading
