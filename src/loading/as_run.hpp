// A model made, for a while, the model of one run of its cases file.
#pragma once

#include <vector>

#include "model/cases.hpp"
#include "model/model.hpp"

namespace loading {

// Makes a model as read the model input.txt and cases.txt make for a run: the permanent loads
// (and the materials' weights) times the run's factor of load case 0 with the run's nodal loads,
// then (with pressures) those of its pressures per plan area and of its pressures normal to the
// panels as drawn, both on the net as drawn; its prestress factors, then its temperatures, in the
// cuts of the elements, its settlements in the prescribed displacements. pressures: false leaves
// the pressures on the net as drawn out, for a folder that keeps them in a cases file of its own.
// Pressures that turn with their panels are no loads made once: the run follows them (Following).
void apply_run(model::Model& model, const model::Cases& cases, const model::Run& run,
               bool pressures = true);

// A model that is, for as long as this lives, the model of a run (apply_run); what that
// changes is put back. A failure half way ends the job, which then needs no model.
class AsRun {
  public:
    AsRun(model::Model& model, const model::Cases& cases, const model::Run& run,
          bool pressures = true);
    ~AsRun();
    AsRun(const AsRun&) = delete;
    AsRun& operator=(const AsRun&) = delete;

  private:
    model::Model& model_;
    model::NodeTable<double> loads_;
    std::vector<model::Material> materials_;
    std::vector<model::Element> elements_;
    model::NodeTable<double> prescribed_;
};

}  // namespace loading
