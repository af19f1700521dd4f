// Case displacements added to the prescribed displacements of the supports.
#include "loading/settlements.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "loading/combination.hpp"
#include "model/errors.hpp"
#include "model/number.hpp"

namespace loading {

// Adds each term directly to the model's prescribed displacements, starting from the value as
// read, which the run's permanent factor does not scale. The model must therefore not have had
// these settlements applied before, and a throw leaves the earlier terms in place.
void apply_settlements(model::Model& model, const model::Cases& cases, const model::Run& run) {
    walk(
        run, cases.displacements, 3 * model.node_count,
        [](const model::CaseDisplacement& line, auto visit) {
            visit(row_key(line.node, line.direction));
        },
        [&model](const model::CombinationFactor& factor, const model::CaseDisplacement& line, int) {
            const std::string where = "cases.txt:" + std::to_string(line.line) + ": ";
            const std::string what = "node " + std::to_string(line.node) + " in direction " +
                                     std::to_string(line.direction);
            // Sits inside the walk, so it judges just the lines that take effect: one whose case
            // the run does not use, or which a later line of its case replaces, is not checked.
            if (!model.supported(line.node, line.direction))
                throw model::DataError(where + "a displacement of case " +
                                       std::to_string(line.load_case) + " on " + what +
                                       ", which input.txt does not support");
            double& prescribed = model.prescribed(line.node, line.direction);
            // A value of 0.01 as read, with a case displacement of -0.02 at factor 1.5, becomes
            // 0.01 - 0.03 = -0.02.
            prescribed = prescribed + factor.factor * line.displacement;
            if (std::isfinite(prescribed)) return;
            // The message opens with the displacement's line and gives the factor's in brackets,
            // the other way round from combined_loads.
            throw model::DataError(
                where + "the factor " + model::figure(factor.factor) + " times the displacement " +
                model::figure(line.displacement) + " of case " + std::to_string(line.load_case) +
                " (factor line " + std::to_string(factor.line) +
                ") makes a prescribed displacement of " + what + " that is not a finite number");
        });
}

}  // namespace loading
