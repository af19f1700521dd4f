// The loads and pressures of a run, combined by the one walk over its case lines.
#include "loading/combination.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/errors.hpp"
#include "model/number.hpp"

namespace loading {

namespace {

// "cases.txt:LINE: " of an entry, when its line is known.
std::string where(long long line) {
    return line > 0 ? "cases.txt:" + std::to_string(line) + ": " : "cases.txt: ";
}

}  // namespace

// Starts from the permanent loads and adds the case forces term by term. With a permanent load of
// 10 at factor 1.35 and a case force of 4 at factor 1.5, the result is 13.5 + 6 = 19.5. Without
// case loads, walk returns at once and the permanent part stands alone.
model::NodeTable<double> combined_loads(const model::Model& model, const model::Cases& cases,
                                        const model::Run& run) {
    model::NodeTable<double> load(model.node_count);
    // A run that gives no factor to what is permanent keeps its loads as read, to the bit.
    const model::CombinationFactor* const case0 = model::permanent(run);
    for (int node = 1; node <= model.node_count; ++node)
        for (int direction = 1; direction <= 3; ++direction) {
            const double given = model.load(node, direction);
            load(node, direction) = case0 == nullptr ? given : case0->factor * given;
            // A load that was not finite as read is passed on, as the factor is not to blame for
            // it. Past this line case0 cannot be null: without a factor the load equals the given
            // one, and one of the two tests holds.
            if (std::isfinite(load(node, direction)) || !std::isfinite(given)) continue;
            throw model::DataError(
                "cases.txt:" + std::to_string(case0->line) +
                ": the factor of the permanent loads " + model::figure(case0->factor) +
                " times the load " + model::figure(given) + " of input.txt on node " +
                std::to_string(node) + " in direction " + std::to_string(direction) +
                " makes a combined force that is not a finite number");
        }
    // A line has a single key here, such as 6 for node 2 in direction 3, so apply can ignore the
    // key and index by the line itself.
    walk(
        run, cases.loads, 3 * model.node_count,
        [](const model::CaseLoad& line, auto visit) { visit(row_key(line.node, line.direction)); },
        [&load](const model::CombinationFactor& factor, const model::CaseLoad& line, int) {
            double& force = load(line.node, line.direction);
            force = force + factor.factor * line.force;
            // Tested after every term, so the message names the factor and line that carried the
            // sum out of range.
            if (std::isfinite(force)) return;
            throw model::DataError(
                "cases.txt:" + std::to_string(factor.line) + ": the factor " +
                model::figure(factor.factor) + " times the force " + model::figure(line.force) +
                " of case " + std::to_string(factor.load_case) + " (line " +
                std::to_string(line.line) + ") on node " + std::to_string(line.node) +
                " in direction " + std::to_string(line.direction) +
                " makes a combined force that is not a finite number");
        });
    return load;
}

// The key space is three kinds per panel, which requires the kind's numeric value to lie in 1..3.
NLP::Array<model::Fixed<double, 3>> combined_pressures(const model::Cases& cases,
                                                       const model::Run& run) {
    const int count = static_cast<int>(cases.panels.size());
    NLP::Array<model::Fixed<double, 3>> combined(count);
    walk(
        run, cases.pressures, 3 * count,
        [count](const model::CasePressure& line, auto visit) {
            const int kind = static_cast<int>(line.kind);
            // Panel 0 spreads over all panels. As walk goes from the last line back, a later line
            // for panel 3 has already claimed its key when an earlier line for panel 0 arrives,
            // and that one fills in just the others.
            const int first = line.panel == 0 ? 1 : line.panel;
            const int last = line.panel == 0 ? count : line.panel;
            for (int panel = first; panel <= last; ++panel) visit(row_key(panel, kind));
        },
        [&combined](const model::CombinationFactor& factor, const model::CasePressure& line,
                    int key) {
            // The panel must come from the key, since line.panel may be 0. This inverts row_key:
            // panel 3 of kind 2 has key 3 x 2 + 2 = 8, and (8 - 1) / 3 + 1 is 3 again.
            const int panel = (key - 1) / 3 + 1;
            const int kind = static_cast<int>(line.kind);
            double& sum = combined(panel)(kind);
            sum = sum + factor.factor * line.pressure;
            if (std::isfinite(sum)) return;
            throw model::DataError(
                where(factor.line) + "the factor " + model::figure(factor.factor) +
                " times the pressure " + model::figure(line.pressure) + " of case " +
                std::to_string(factor.load_case) + " (line " + std::to_string(line.line) +
                ") on panel " + std::to_string(panel) + " of kind " + std::to_string(kind) +
                " makes a combined pressure that is not a finite number");
        });
    return combined;
}

}  // namespace loading
