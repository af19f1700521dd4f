/*
 * Changes a model in place into that of one run, and can put it back afterwards. apply_run
 * replaces the loads and alters weights, cuts and prescribed displacements; AsRun copies those
 * tables first and restores them on destruction.
 */
#include "loading/as_run.hpp"

#include <algorithm>
#include <utility>

#include "loading/combination.hpp"
#include "loading/permanent.hpp"
#include "loading/settlements.hpp"
#include "loading/temperatures.hpp"
#include "mechanics/panels.hpp"

namespace loading {

// The model must be as read: a second call would multiply factors already applied. Prestress goes
// before temperatures, as both act on the cuts and the factor must not scale the temperatures'
// part.
void apply_run(model::Model& model, const model::Cases& cases, const model::Run& run,
               bool pressures) {
    model::NodeTable<double> loads = combined_loads(model, cases, run);
    if (pressures && !cases.panels.empty()) {
        const mechanics::CombinedPressures combined = combined_pressures(cases, run);
        const model::NodeTable<double> drawn = mechanics::drawn_positions(model);
        mechanics::add_panel_loads(loads, cases.panels, combined, model::PressureKind::plan, drawn);
        mechanics::add_panel_loads(loads, cases.panels, combined,
                                   model::PressureKind::normal_as_drawn, drawn);
    }
    // The loads as read are needed until here, since combined_loads starts from them.
    std::swap(model.load, loads);
    apply_weight_factor(model, run);
    apply_prestress(model, cases, run);
    apply_temperatures(model, cases, run);
    apply_settlements(model, cases, run);
}

// The copies must be complete before apply_run. If that throws, the destructor does not run and
// the model stays partly changed.
AsRun::AsRun(model::Model& model, const model::Cases& cases, const model::Run& run, bool pressures)
    : model_(model),
      loads_(model.load.rows()),
      materials_(model.materials.data(), model.materials.data() + model.materials.length()),
      elements_(model.elements.data(), model.elements.data() + model.element_count),
      prescribed_(model.prescribed.rows()) {
    for (int i = 1; i <= prescribed_.rows(); ++i)
        for (int k = 1; k <= 3; ++k) {
            prescribed_(i, k) = model.prescribed(i, k);
            loads_(i, k) = model.load(i, k);
        }
    apply_run(model, cases, run, pressures);
}

// Copies back into the existing storage, so materials and elements must not have been resized
// meanwhile. Other edits made to these tables during the lifetime are undone too, and the model
// must outlive this object.
AsRun::~AsRun() {
    model::Model& net = model_;
    std::swap(net.load, loads_);
    std::copy(materials_.begin(), materials_.end(), net.materials.data());
    std::copy(elements_.begin(), elements_.end(), net.elements.data());
    for (int i = 1; i <= prescribed_.rows(); ++i)
        for (int k = 1; k <= 3; ++k) net.prescribed(i, k) = prescribed_(i, k);
}

}  // namespace loading
