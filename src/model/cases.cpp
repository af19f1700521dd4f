// The solutions a cases file asks for.
#include "model/cases.hpp"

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

}  // namespace model
