// Case displacements added to the prescribed displacements of the supports.
#include "loading/settlements.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/errors.hpp"

namespace loading {

void apply_settlements(model::Model& model, const model::Cases& cases, const model::Run& run) {
    if (cases.displacements.empty()) return;
    // Which node and direction a case has already moved, walking its lines from the last: the
    // last line of each wins.
    model::NodeTable<int> given(model.node_count);
    int mark = 0;
    for (const model::CombinationFactor& factor : run.factors) {
        ++mark;
        for (auto line = cases.displacements.rbegin(); line != cases.displacements.rend(); ++line) {
            if (line->load_case != factor.load_case) continue;
            int& seen = given(line->node, line->direction);
            if (seen == mark) continue;
            seen = mark;
            const std::string where = "cases.txt:" + std::to_string(line->line) + ": ";
            const std::string what = "node " + std::to_string(line->node) + " in direction " +
                                     std::to_string(line->direction);
            if (!model.supported(line->node, line->direction))
                throw model::DataError(where + "a displacement of case " +
                                       std::to_string(line->load_case) + " on " + what +
                                       ", which input.txt does not support");
            double& prescribed = model.prescribed(line->node, line->direction);
            prescribed = prescribed + factor.factor * line->displacement;
            if (std::isfinite(prescribed)) continue;
            char numbers[96];
            std::snprintf(numbers, sizeof numbers, "%.8E times the displacement %.8E",
                          factor.factor, line->displacement);
            throw model::DataError(
                where + "the factor " + numbers + " of case " + std::to_string(line->load_case) +
                " (factor line " + std::to_string(factor.line) +
                ") makes a prescribed displacement of " + what + " that is not a finite number");
        }
    }
}

}  // namespace loading
