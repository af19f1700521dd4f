// Case displacements added to the prescribed displacements of the supports.
#include "loading/settlements.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/errors.hpp"
#include "model/number.hpp"

namespace model {

void apply_settlements(Model& model, const Cases& cases, const Run& run) {
    if (cases.displacements.empty()) return;
    // Which node and direction a case has already moved, walking its lines from the last: the
    // last line of each wins.
    NodeTable<int> given(model.node_count);
    int mark = 0;
    for (const CombinationFactor& factor : run.factors) {
        ++mark;
        for (auto line = cases.displacements.rbegin(); line != cases.displacements.rend(); ++line) {
            if (line->load_case != factor.load_case) continue;
            int& seen = given(line->node, line->direction);
            if (seen == mark) continue;
            seen = mark;
            const std::string where = "cases.txt:" + std::to_string(line->line) + ": ";
            const std::string what = "node " + std::to_string(line->node) + " in direction " +
                                     std::to_string(line->direction);
            if (model.dof(line->node, line->direction) != 1)
                throw DataError(where + "a displacement of case " +
                                std::to_string(line->load_case) + " on " + what +
                                ", which input.txt does not support");
            double& prescribed = model.prescribed(line->node, line->direction);
            prescribed = prescribed + factor.factor * line->displacement;
            if (std::isfinite(prescribed)) continue;
            throw DataError(where + "the factor " + figure(factor.factor) +
                            " times the displacement " + figure(line->displacement) + " of case " +
                            std::to_string(line->load_case) + " (factor line " +
                            std::to_string(factor.line) + ") makes a prescribed displacement of " +
                            what + " that is not a finite number");
        }
    }
}

}  // namespace model
