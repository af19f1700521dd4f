// The factors of a combination on the self-weight and on the pretension.
#include "loading/permanent.hpp"

#include <cmath>
#include <string>

#include "loading/combination.hpp"
#include "mechanics/cable.hpp"
#include "model/errors.hpp"
#include "model/number.hpp"

namespace loading {

// Scales the weights in place, so it may run once per model as read. A throw at material m leaves
// the materials before it already scaled.
void apply_weight_factor(model::Model& model, const model::Run& run) {
    const model::CombinationFactor* const case0 = model::permanent(run);
    if (case0 == nullptr) return;
    for (int m = 1; m <= model.materials.length(); ++m) {
        double& weight = model.materials(m).weight;
        const double factored = case0->factor * weight;
        // Tested before the weight is overwritten, so the message can quote the value as read. A
        // weight that was already not finite passes through.
        if (!std::isfinite(factored) && std::isfinite(weight))
            throw model::DataError("cases.txt:" + std::to_string(case0->line) +
                                   ": the factor of the permanent loads " +
                                   model::figure(case0->factor) + " times the weight " +
                                   model::figure(weight) + " of material " + std::to_string(m) +
                                   " is not a finite number");
        weight = factored;
    }
}

// Later lines overwrite earlier ones. Factor 1.2 for material 0 followed by 0.9 for material 2
// gives material 2 the 0.9 and the others 1.2; in the opposite order all get 1.2.
NLP::Vector prestress_factors(const model::Model& model, const model::Cases& cases,
                              const model::Run& run) {
    const int count = model.materials.length();
    NLP::Vector factors(count);
    for (int m = 1; m <= count; ++m) factors(m) = 1.0;
    // Without combinations the run's number names none, so it must not be matched against the
    // prestress lines.
    if (cases.combinations.empty()) return factors;
    for (const model::CombinationPrestress& line : cases.prestress) {
        if (line.combination != run.number) continue;
        for (int m = 1; m <= count; ++m)
            if (line.material == 0 || line.material == m) factors(m) = line.factor;
    }
    return factors;
}

void apply_prestress(model::Model& model, const model::Cases& cases, const model::Run& run) {
    if (cases.prestress.empty()) return;
    const NLP::Vector factors = prestress_factors(model, cases, run);
    for (int e = 1; e <= model.element_count; ++e) {
        model::Element& element = model.elements(e);
        const double f = factors(element.material);
        // The exact comparison is intended: a factor of 1 leaves the cut as read to the bit,
        // without a trip through the formula below.
        if (f == 1.0 || element.state == 0) continue;
        // In state 2 the cut field holds a stress, so it scales directly and needs no length.
        if (element.state == 2) {
            element.cut = f * element.cut;
            continue;
        }
        const double length = mechanics::drawn_length(model, element);
        // c' / (L - c') = f c / (L - c): the strain as drawn, and with it the force, f times.
        const double c = element.cut;
        // With L = 10, c = 2 and f = 2 the new cut is 40 / (8 + 4) = 3.33, and 3.33 / 6.67 = 0.5
        // is twice the 2 / 8 as drawn. A factor of 0 gives cut 0, an element without pretension.
        const double cut = f * c * length / ((length - c) + f * c);
        // A negative cut can fail here. With L = 10 and c = -2, f = 6 makes the divisor 0, and f =
        // 7 gives a cut of 70, longer than the element. The negated comparison also catches a NaN.
        if (!std::isfinite(cut) || !(length - cut > 0.0)) {
            // Keeps the last matching line, the rule by which prestress_factors chose f, so the
            // message points at the factor in force.
            long long line = 0;
            for (const model::CombinationPrestress& given : cases.prestress)
                if (given.combination == run.number &&
                    (given.material == 0 || given.material == element.material))
                    line = given.line;
            throw model::DataError("cases.txt:" + std::to_string(line) + ": the prestress factor " +
                                   model::figure(f) + " of combination " +
                                   std::to_string(run.number) + " on element " + std::to_string(e) +
                                   " (cut " + model::figure(c) + ", drawn length " +
                                   model::figure(length) +
                                   ") leaves it no positive rest length: its drawn force, a "
                                   "compression, cannot be made that many times larger");
        }
        element.cut = cut;
    }
}

}  // namespace loading
