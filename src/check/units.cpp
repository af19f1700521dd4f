// Each quantity turned into kN and m by the system's units and weighed against steel's: a
// mistaken unit is a factor of a thousand or a million, so wide bands tell it from any material.
#include "check/units.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "check/wording.hpp"
#include "mechanics/cable.hpp"

namespace check {

namespace {

// Both yardsticks are in kN and m, since density() and modulus() convert a material's numbers to
// those units before they are divided by steel's.
constexpr double steel_density = 78.5;   // kN/m^3
constexpr double steel_modulus = 2.1E8;  // kN/m^2

// How far from steel's a material's density and modulus may lie (timber's density is a
// sixteenth of steel's, its modulus a twentieth), and the span and member areas of a net.
constexpr double least_density = 1.0 / 20.0, most_density = 3.0;
// The modulus band runs from 4.2E6 to 4.2E8 kN/m^2, a factor of 100 from end to end, and the
// density band spans a factor of 60. Both must stay narrower than 1000: then a value that fits no
// longer does once it is mistaken by a thousand.
constexpr double least_modulus = 1.0 / 50.0, most_modulus = 2.0;
constexpr double least_span = 0.5, most_span = 2000.0;  // m
// In other units, from 0.1 mm^2 up to a full square metre.
constexpr double least_area = 1.0E-7, most_area = 1.0;  // m^2
// The loads of a case over the net's self-weight, both summed as lengths of forces.
constexpr double most_load_ratio = 300.0;

// In the loop over the cases at the end of units() the binding called number hides the function of
// that name; figure still reaches it there.
std::string figure(double x) { return number(x); }

// Both ends count as inside. A NaN fails both comparisons and so lies within no band.
bool within(double x, double low, double high) { return x >= low && x <= high; }

// Weight per length over area is force per volume in the model's units; the factors turn it into
// kN/m^3. Steel in N and mm has 7.85E-5 N/mm^3, and 7.85E-5 * 1E-3 / 1E-9 = 78.5. A material
// without area gives infinity or NaN, which fits no band.
double density(const model::Material& m, const UnitSystem& s) {
    return m.weight / m.area * s.force / (s.length * s.length * s.length);
}
double modulus(const model::Material& m, const UnitSystem& s) {
    return m.modulus * s.force / (s.length * s.length);
}

// Accepts 3.925 to 235.5 kN/m^3. A weight of zero gives a density of zero, which does not fit, so
// callers ask for a positive weight first.
bool density_fits(const model::Material& m, const UnitSystem& s) {
    return within(density(m, s) / steel_density, least_density, most_density);
}
bool modulus_fits(const model::Material& m, const UnitSystem& s) {
    return within(modulus(m, s) / steel_modulus, least_modulus, most_modulus);
}

// The largest extent of the net along X, Y or Z, in its own units.
double span(const Model& model) {
    double most = 0.0;
    for (const NLP::Vector* c : {&model.coord_x, &model.coord_y, &model.coord_z}) {
        // Without nodes there is no first coordinate to start low and high from; the extent then
        // stays 0.
        if (model.node_count == 0) break;
        double low = (*c)(1), high = (*c)(1);
        for (int i = 2; i <= model.node_count; ++i) {
            low = std::min(low, (*c)(i));
            high = std::max(high, (*c)(i));
        }
        most = std::max(most, high - low);
    }
    return most;
}

// The net's self-weight: the weights per length times the element lengths as drawn. An element
// of a node or material that does not exist weighs nothing here: the checker tells it apart.
double self_weight(const Model& model) {
    // The sum is in the model's own unit of force, as the loads are, so their ratio holds whatever
    // system is taken.
    double sum = 0.0;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const int a = element.end_nodes(1), b = element.end_nodes(2);
        if (a < 1 || b < 1 || a > model.node_count || b > model.node_count) continue;
        if (element.material < 1 || element.material > model.materials.length()) continue;
        sum = sum +
              mechanics::drawn_length(model, element) * model.materials(element.material).weight;
    }
    return sum;
}

// What a density that does not fit would fit, said as the mistake that gives it.
std::string density_hint(const model::Material& m, const UnitSystem& s) {
    // With kN and m, a weight of 0.03925 kN/m over an area entered as 500 for 500 mm^2 gives a
    // density of 7.85E-5, a ratio of 1E-6. Multiplied by the first factor, 1E6, it is 1 and lies
    // in the band, so the words about mm^2 are returned.
    const double ratio = density(m, s) / steel_density;
    const bool metres = s.length == 1.0;
    const std::pair<double, const char*> mistakes[] = {
        {1.0E6, metres ? "is its area in mm^2 rather than m^2?" : "is its area in m^2?"},
        {1.0E-6, metres ? "is its area in m^2 where the rest is in mm?"
                        : "is its area in mm^2 where the rest is in m?"},
        {1.0E-3, s.force == 1.0 ? "is its weight in N/m rather than kN/m?"
                                : "is its weight in kN/m rather than N?"},
        {1.0E3, s.force == 1.0 ? "is its weight in kN where the rest is in N?"
                               : "is its weight in kN/m rather than N?"}};
    // The factors lie at least a thousand apart and the band spans only 60, so no more than one of
    // them can bring a ratio into it; their order does not matter.
    for (const auto& [factor, words] : mistakes)
        if (within(ratio * factor, least_density, most_density)) return std::string(": ") + words;
    return "";
}

}  // namespace

// Scores the three systems, takes the best, and then weighs each material and the loads in that
// one. The findings are pushed material by material with the loads last, not by line; add() puts
// them in order when it merges them into a check.
Units units(const Model& model, const Sources& sources, const model::Cases* cases) {
    Units found;
    const int materials = model.materials.length();
    const double extent = span(model);
    // Starting below zero makes the first system win even with a score of 0, so chosen is always a
    // valid index; fitting then tells that nothing spoke for it.
    int best = -1;
    int chosen = 0;
    for (int s = 0; s < 3; ++s) {
        const UnitSystem& system = unit_systems[s];
        // The span gives one point and each material up to two, one for its density and one for
        // its modulus, so with two materials the most is five.
        int score = within(extent * system.length, least_span, most_span) ? 1 : 0;
        for (int m = 1; m <= materials; ++m) {
            const model::Material& material = model.materials(m);
            score += material.weight > 0.0 && density_fits(material, system);
            score += modulus_fits(material, system);
        }
        // Strictly greater, so of equal scores the earlier entry of unit_systems stays: a net of
        // span 20 without materials fits both kN and m and N and m, and is taken as kN and m.
        if (score > best) {
            best = score;
            chosen = s;
        }
    }
    found.system = chosen;
    found.fitting = best > 0;
    const UnitSystem& system = unit_systems[chosen];
    // Every warning names the system taken, as the one its numbers were weighed in.
    const std::string in = std::string(" in ") + system.name + ", the units taken";
    const long long marker = sources.materials.count > 0 ? sources.materials.count : 1;
    const auto line_of = [&](int m) {
        const long long line = sources.material_lines.created() ? sources.material_lines(m) : 0;
        return line > 0 ? line : marker;
    };
    for (int m = 1; m <= materials; ++m) {
        const model::Material& material = model.materials(m);
        const std::string name = "material " + std::to_string(m);
        // A material without weight or area is not warned of here, as its density would say
        // nothing; a zero area is told by the area check below.
        if (material.weight > 0.0 && material.area > 0.0 && !density_fits(material, system))
            found.findings.push_back(
                Finding{line_of(m), Severity::warning,
                        name + ": its weight per length over its area, " +
                            figure(material.weight / material.area) +
                            ", is no density of a structure" + in + " (steel's is " +
                            figure(steel_density / system.force * system.length * system.length *
                                   system.length) +
                            ")" + density_hint(material, system)});
        if (!modulus_fits(material, system)) {
            // At most one other system can fit: a modulus is multiplied by 1, 1000 or 1/1000 in
            // the three, steps wider than the band.
            std::string fits;
            for (const UnitSystem& other : unit_systems)
                if (&other != &system && modulus_fits(material, other))
                    fits = std::string("; it fits ") + other.name;
            found.findings.push_back(
                Finding{line_of(m), Severity::warning,
                        name + ": its modulus " + figure(material.modulus) +
                            " is no modulus of a structure" + in + " (steel's is " +
                            figure(steel_modulus / system.force * system.length * system.length) +
                            ")" + fits});
        }
        // In m^2 for the band, while the message shows the number as entered. An area of 500 taken
        // as m^2 is too large, but 500 * 1E-6 = 5E-4 fits, and the question about mm^2 is added.
        const double area = material.area * system.length * system.length;
        if (!within(area, least_area, most_area))
            found.findings.push_back(
                Finding{line_of(m), Severity::warning,
                        name + ": its area " + figure(material.area) + " is no member's area" + in +
                            (system.length == 1.0 && within(area * 1.0E-6, least_area, most_area)
                                 ? ": is it in mm^2 rather than m^2?"
                                 : "")});
    }
    const double weight = self_weight(model);
    // A net without weight has no ratio to judge, so its loads are never reported.
    const auto outweighs = [weight](double loads) {
        return weight > 0.0 && loads > most_load_ratio * weight;
    };
    const std::string beyond = std::to_string(static_cast<int>(most_load_ratio)) +
                               " times the net's self-weight of " + figure(weight) + in;
    // Magnitudes are summed, so loads of opposite sign do not cancel. first_load becomes the
    // earliest known line of a load that is not zero, and stays 0 when there is none.
    double sum = 0.0;
    long long first_load = 0;
    if (model.load.created())
        for (int i = 1; i <= model.node_count; ++i)
            for (int k = 1; k <= 3; ++k) {
                sum = sum + std::fabs(model.load(i, k));
                const long long line = sources.load_lines.created() ? sources.load_lines(i, k) : 0;
                if (model.load(i, k) != 0.0 && line > 0 && (first_load == 0 || line < first_load))
                    first_load = line;
            }
    if (outweighs(sum))
        found.findings.push_back(Finding{first_load > 0 ? first_load : marker, Severity::warning,
                                         "the loads of input.txt sum to " + figure(sum) +
                                             ", more than " + beyond +
                                             ": are they in the units of the rest?"});
    if (cases != nullptr) {
        std::map<int, std::pair<double, long long>> by_case;
        for (const model::CaseLoad& load : cases->loads) {
            auto& [total, line] = by_case[load.load_case];
            total = total + std::fabs(load.force);
            if (line == 0) line = load.line;
        }
        for (const auto& [number, entry] : by_case)
            if (outweighs(entry.first))
                found.cases.push_back(
                    Finding{entry.second, Severity::warning,
                            "the loads of case " + std::to_string(number) + " sum to " +
                                figure(entry.first) + ", more than " + beyond +
                                " (of input.txt): are they in the units of the rest?"});
    }
    return found;
}

std::string units_line(const Units& units, const std::string& name) {
    const UnitSystem& system = unit_systems[units.system];
    if (!units.fitting)
        return name +
               ": units unknown: no material's weight per length over its area or modulus, " +
               "nor the net's span, fits a structure in kN and m, N and mm or N and m; " +
               "weighed in " + system.name + "\n";
    return name + ": units " + system.name +
           ", in which the materials' weights per length over their areas, their moduli and the " +
           "net's span fit a structure best\n";
}

// merge() counts all findings afresh, so the check's earlier counts are replaced, not added to.
// Adding the same findings twice would list them twice.
void add(Check& check, std::vector<Finding> findings) {
    merge(check.findings, std::move(findings), check.warnings, check.notes);
}

}  // namespace check
