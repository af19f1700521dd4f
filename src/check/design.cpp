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
// A ratio's band, and the words of its warning.
struct Band {
    double least, most;
    const char* what;     // "breaking load"
    const char* over;     // "axial stiffness E A"
    const char* kind;     // "cable's"
    const char* typical;  // "a steel strand's is about 0.01"
};

const Band kBreaking{1.0E-3,          5.0E-2,
                     "breaking load", "axial stiffness E A",
                     "cable's",       "a steel strand's is about 0.01"};
const Band kYield{2.0E-4,
                  1.0E-2,
                  "yield strength",
                  "modulus",
                  "structural material's",
                  "steel's is 0.0011 to 0.0022"};
const Band kShape{0.05,           50.0,        "second moment",
                  "area squared", "section's", "a round bar's is 0.08, a CHS 273 x 10's 0.97"};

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
        // A value over what input.txt gives its material, outside the band of any structure's:
        // "NAME: its WHAT VALUE over OVER is RATIO, no KIND's (TYPICAL), in ...: is it, or OVER
        // ... in other units than the rest?"
        const auto weigh = [&](const Band& band, double value, double over) {
            const double ratio = value / over;
            if (within(ratio, band.least, band.most)) return;
            warn(found.findings, d.line,
                 name + ": its " + band.what + " " + number(value) + " over its " + band.over +
                     " of input.txt is " + number(ratio) + ", no " + band.kind + " (" +
                     band.typical + ")" + in + ": is it, or its " + band.over +
                     ", in other units than the rest?");
        };
        if (d.as == Designed::cable) {
            ++found.cables;
            weigh(kBreaking, d.breaking_load, material.modulus * material.area);
        } else {
            ++found.bars;
            weigh(kYield, d.yield_strength, material.modulus);
            weigh(kShape, d.second_moment, material.area * material.area);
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
