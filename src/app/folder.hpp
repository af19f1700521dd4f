// The folder of one run: input.txt, with cases.txt beside it where the run's pressures are kept
// on its panels, solved where it stands.
#pragma once

#include <functional>
#include <string>

#include "app/run.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"
#include "results/pressures.hpp"

namespace app {

// Solves the folder in the working directory into model and writes its results beside
// input.txt: input.txt alone as plain cablenet does; with cases.txt beside it, under its one run
// (loads, pressures, temperatures and settlements added to input.txt's), its pressures that turn
// with their panels followed in rounds, and pressures.txt written beside output.txt. The status
// records the job and the combination of job where it is a run of one (its combination above 0).
// before_writing, where given, is called once the model is solved, before any result is
// written; what it throws ends the run with the folder as it was.
Ended solve_folder(model::Model& model, const Options& options, const Sharing& sharing = {},
                   const results::Record& job = {},
                   const std::function<void()>& before_writing = {});

}  // namespace app
