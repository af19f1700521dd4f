// The minimisation of a net under pressures that turn with their panels (Following): their
// potential where it is exact, rounds of loads made again on the deformed panels elsewhere.
#pragma once

#include "app/methods.hpp"
#include "app/run.hpp"

namespace app {

// Copies a table of loads.
void copy_loads(const model::NodeTable<double>& from, model::NodeTable<double>& to);

// Makes model.load the loads that stay (staying) and those that the following pressures make on
// the panels where they stand at the current displacements, panel by panel.
void load_following(model::Model& model, const model::NodeTable<double>& staying,
                    const Following& following);

// Minimises the net from the model's variables, model.load being load_following's at the start
// and energy holding them; ends with model.load and model.gradient those of the final geometry.
// Its notes say which scheme was used, and how it ended.
Minimised follow(model::Model& model, const Options& options, mechanics::Energy& energy,
                 Progress& progress, NLP::Cholesky* analysed, const Following& following,
                 const model::NodeTable<double>& staying);

}  // namespace app
