// Temperatures as changes of the rest lengths of a material's elements.
#include "loading/temperatures.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "loading/combination.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "model/errors.hpp"
#include "model/number.hpp"

namespace loading {

// Works in two stages: the run's case lines are first summed into one growth per material, then
// those growths are turned into new cuts on the elements. Because the sums are finished before the
// first element is written, a rejected sum throws with the model still as read. Growth acts on the
// current rest length, so applying the same run twice would compound it.
NLP::Vector temperature_growths(const model::Model& model, const model::Cases& cases,
                                const model::Run& run) {
    const int count = model.materials.length();
    NLP::Vector growths(count);
    walk(
        run, cases.temperatures, count,
        [](const model::CaseTemperature& line, auto visit) { visit(line.material); },
        [&growths](const model::CombinationFactor& factor, const model::CaseTemperature& line,
                   int) {
            double& growth = growths(line.material);
            growth = growth + line.expansion * (factor.factor * line.change);
            // Checked after each term rather than on the final sum, so that the message can name
            // the line and factor that broke it. A running sum of -1 or less throws even if a
            // later term would raise it again.
            if (std::isfinite(growth) && growth > -1.0) return;
            const std::string what = std::isfinite(growth) ? "shrinks its rest lengths to nothing"
                                                           : "is not a finite number";
            throw model::DataError(
                "cases.txt:" + std::to_string(line.line) + ": the expansion " +
                model::figure(line.expansion) + " times the change " + model::figure(line.change) +
                " of case " + std::to_string(factor.load_case) + " with the factor " +
                model::figure(factor.factor) + " (line " + std::to_string(factor.line) +
                ") makes a growth of material " + std::to_string(line.material) + " of " +
                model::figure(growth) + ", which " + what);
        });
    return growths;
}

void apply_temperatures(model::Model& model, const model::Cases& cases, const model::Run& run) {
    if (cases.temperatures.empty()) return;
    const NLP::Vector growths = temperature_growths(model, cases, run);
    for (int e = 1; e <= model.element_count; ++e) {
        model::Element& element = model.elements(e);
        const double growth = growths(element.material);
        // Terms that cancel to exactly 0 are skipped too; otherwise a state 0 element would become
        // state 1 with a cut of 0.
        if (growth == 0.0 || element.state == 2) continue;
        const double length = mechanics::drawn_length(model, element);
        // rest' = rest (1 + g), cut' = L - rest' = cut - g x rest.
        const double rest = mechanics::rest_length(element.state, length, element.cut);
        // With length 10, cut 0.5 and growth 0.001, rest is 9.5 and the cut becomes 0.4905,
        // leaving a rest length of 9.5095. In state 0 the stored cut is ignored.
        const double cut = (element.state == 0 ? 0.0 : element.cut) - growth * rest;
        if (!std::isfinite(cut))
            throw model::DataError("cases.txt: the growth " + model::figure(growth) +
                                   " of material " + std::to_string(element.material) +
                                   " makes the cut of element " + std::to_string(e) + " " +
                                   model::figure(cut) + ", which is not a finite number");
        // Set only now, since the rest length and the cut above depend on the old state.
        element.state = 1;
        element.cut = cut;
    }
}

}  // namespace loading
