// Each designed material's data over what input.txt gives it: ratios that are the same in any
// one system of units, so that a value in another unit stands out by its factor of a thousand.
#include "check/design.hpp"

#include "check/wording.hpp"
#include "model/files.hpp"

namespace check {

namespace {

using model::Designed;

// The ratios of structural materials, with room for every grade: f_y / E of steel is 0.0011
// (S235) to 0.0022 (S460), of aluminium 0.0036, of timber 0.0022; a cable's breaking load over
// E A is about 0.01 for steel strands, 0.023 for aramid; I / A^2 is 0.08 for a round bar and
// grows with the thinness of a tube (0.97 for a CHS 273 x 10, 4 for 1000 x 10).
constexpr double least_yield_ratio = 2.0E-4, most_yield_ratio = 1.0E-2;
constexpr double least_breaking_ratio = 1.0E-3, most_breaking_ratio = 5.0E-2;
constexpr double least_shape = 0.05, most_shape = 50.0;

bool within(double x, double low, double high) { return x >= low && x <= high; }

}  // namespace

DesignCheck check_design(const model::Model& model, const model::Design& design,
                         const UnitSystem& units) {
    DesignCheck found;
    const int materials = model.materials.length();
    std::vector<bool> used(static_cast<std::size_t>(materials) + 1, false);
    for (int e = 1; e <= model.element_count; ++e) {
        const int m = model.elements(e).material;
        if (m >= 1 && m <= materials) used[static_cast<std::size_t>(m)] = true;
    }
    const std::string in = std::string(" in ") + units.name + ", the units taken";
    for (int m = 1; m <= materials; ++m) {
        const model::MaterialDesign& d = design.materials(m);
        const model::Material& material = model.materials(m);
        const std::string name = "material " + std::to_string(m);
        if (d.as == Designed::none) {
            if (used[static_cast<std::size_t>(m)]) found.undesigned.push_back(m);
            continue;
        }
        if (d.as == Designed::cable) {
            ++found.cables;
            const double ratio = d.breaking_load / (material.modulus * material.area);
            if (!within(ratio, least_breaking_ratio, most_breaking_ratio))
                warn(found.findings, d.line,
                     name + ": its breaking load " + number(d.breaking_load) +
                         " over its axial stiffness E A of input.txt is " + number(ratio) +
                         ", no cable's (a steel strand's is about 0.01)" + in +
                         ": is it, or E A, in other units than the rest?");
        } else {
            ++found.bars;
            const double ratio = d.yield_strength / material.modulus;
            if (!within(ratio, least_yield_ratio, most_yield_ratio))
                warn(found.findings, d.line,
                     name + ": its yield strength " + number(d.yield_strength) +
                         " over its modulus of input.txt is " + number(ratio) +
                         ", no structural material's (steel's is 0.0011 to 0.0022)" + in +
                         ": is it, or the modulus, in other units than the rest?");
            const double shape = d.second_moment / (material.area * material.area);
            if (!within(shape, least_shape, most_shape))
                warn(found.findings, d.line,
                     name + ": its second moment " + number(d.second_moment) +
                         " over its area of input.txt squared is " + number(shape) +
                         ", no section's (a round bar's is 0.08, a CHS 273 x 10's 0.97)" + in +
                         ": is it, or the area, in other units than the rest (mm^4 among m^2)?");
        }
        if (d.partial_factor < 1.0)
            note(found.findings, d.line,
                 name + ": its partial factor " + number(d.partial_factor) +
                     " is below 1: it divides the resistance, which it so raises");
    }
    tally(found.findings, found.warnings, found.notes);
    return found;
}

std::string report(const DesignCheck& check, const UnitSystem& units) {
    std::string text = listing(check.findings, model::design_name) + model::design_name + ": " +
                       counted(check.cables, "cable material") + ", " +
                       counted(check.bars, "bar material") + " designed, in " + units.name +
                       " as the materials of input.txt are";
    const std::size_t missing = check.undesigned.size();
    if (missing > 0) {
        std::string list;
        for (const int m : check.undesigned) list += (list.empty() ? "" : ", ") + std::to_string(m);
        text += std::string("; material") + (missing == 1 ? " " : "s ") + list +
                (missing == 1 ? " has" : " have") + " none: " + (missing == 1 ? "its" : "their") +
                " members have no utilisation";
    }
    return text + "; " + counted(check.warnings, "warning") + ", " + counted(check.notes, "note") +
           "\n";
}

}  // namespace check
