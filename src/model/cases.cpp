// The solutions a cases file asks for, and the loads of each on the net.
#include "model/cases.hpp"

#include <cmath>
#include <cstdio>

#include "model/errors.hpp"

namespace model {

namespace {

// The factors of one combination in the order of the file, a later line for a case replacing
// the earlier one in its place.
std::vector<CombinationFactor> factors_of(const Cases& cases, int combination) {
    std::vector<CombinationFactor> factors;
    for (const CombinationFactor& factor : cases.factors) {
        if (factor.combination != combination) continue;
        bool replaced = false;
        for (CombinationFactor& earlier : factors)
            if (earlier.load_case == factor.load_case) {
                earlier = factor;
                replaced = true;
            }
        if (!replaced) factors.push_back(factor);
    }
    return factors;
}

}  // namespace

std::vector<Run> runs(const Cases& cases) {
    std::vector<Run> runs;
    if (cases.combinations.empty()) {
        int number = 0;
        for (const LoadCase& load_case : cases.load_cases) {
            ++number;
            runs.push_back(Run{
                number, load_case.title, {CombinationFactor{number, number, 1.0, load_case.line}}});
        }
        return runs;
    }
    int number = 0;
    for (const Combination& combination : cases.combinations) {
        ++number;
        runs.push_back(Run{number, combination.title, factors_of(cases, number)});
    }
    return runs;
}

const CombinationFactor* permanent(const Run& run) {
    for (const CombinationFactor& factor : run.factors)
        if (factor.load_case == 0) return &factor;
    return nullptr;
}

NodeTable<double> combined_loads(const Model& model, const Cases& cases, const Run& run) {
    NodeTable<double> load(model.node_count);
    // A run that gives no factor to what is permanent keeps its loads as read, to the bit.
    const CombinationFactor* const case0 = permanent(run);
    for (int node = 1; node <= model.node_count; ++node)
        for (int direction = 1; direction <= 3; ++direction) {
            const double given = model.load(node, direction);
            load(node, direction) = case0 == nullptr ? given : case0->factor * given;
            if (std::isfinite(load(node, direction)) || !std::isfinite(given)) continue;
            char numbers[96];
            std::snprintf(numbers, sizeof numbers, "%.8E times the load %.8E", case0->factor,
                          given);
            throw DataError("cases.txt:" + std::to_string(case0->line) +
                            ": the factor of the permanent loads " + numbers +
                            " of input.txt on node " + std::to_string(node) + " in direction " +
                            std::to_string(direction) +
                            " makes a combined force that is not a finite number");
        }
    // Which node and direction a case has already given a force, walking its lines from the
    // last: the last line of each wins.
    NodeTable<int> given(model.node_count);
    int mark = 0;
    for (const CombinationFactor& factor : run.factors) {
        ++mark;
        for (auto line = cases.loads.rbegin(); line != cases.loads.rend(); ++line) {
            if (line->load_case != factor.load_case) continue;
            int& seen = given(line->node, line->direction);
            if (seen == mark) continue;
            seen = mark;
            double& force = load(line->node, line->direction);
            force = force + factor.factor * line->force;
            if (std::isfinite(force)) continue;
            char numbers[96];
            std::snprintf(numbers, sizeof numbers, "%.8E times the force %.8E", factor.factor,
                          line->force);
            throw DataError("cases.txt:" + std::to_string(factor.line) + ": the factor " + numbers +
                            " of case " + std::to_string(factor.load_case) + " (line " +
                            std::to_string(line->line) + ") on node " + std::to_string(line->node) +
                            " in direction " + std::to_string(line->direction) +
                            " makes a combined force that "
                            "is not a finite number");
        }
    }
    return load;
}

}  // namespace model
