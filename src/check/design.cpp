#include "check/design.hpp"

#include <vector>

#include "check/wording.hpp"

namespace check {

std::string design_report(const model::Model& model, const model::Design& design,
                          const char* units) {
    const int materials = model.materials.length();
    std::vector<bool> used(static_cast<std::size_t>(materials) + 1, false);
    for (int e = 1; e <= model.element_count; ++e) {
        const int m = model.elements(e).material;
        if (m >= 1 && m <= materials) used[static_cast<std::size_t>(m)] = true;
    }
    int cables = 0;
    int bars = 0;
    std::string missing;
    int missing_count = 0;
    for (int m = 1; m <= materials; ++m) {
        const model::Designed as = design.materials(m).as;
        cables += as == model::Designed::cable;
        bars += as == model::Designed::bar;
        if (as == model::Designed::none && used[static_cast<std::size_t>(m)]) {
            missing += (missing.empty() ? "" : ", ") + std::to_string(m);
            ++missing_count;
        }
    }
    std::string text = "design.txt: " + counted(cables, "cable material") + ", " +
                       counted(bars, "bar material") + " designed, in " + units +
                       " as the materials of input.txt are";
    if (missing_count > 0)
        text += std::string("; material") + (missing_count == 1 ? " " : "s ") + missing +
                (missing_count == 1 ? " has" : " have") + " none: its members have no utilisation";
    return text + "\n";
}

}  // namespace check
