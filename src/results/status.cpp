/*
 * Writes the outcome of a run as labelled lines, taking the figures from the model and the words
 * from the run's status.
 */
#include "results/status.hpp"

namespace results {

void status(TextFile& file, const model::Model& model, const RunStatus& run) {
    file.text(run.optimal ? "Optimal" : "NOT Optimal");
    file.end();
    file.text("Minor = ");
    file.integer(model.minor_iterations, 5);
    file.end();
    file.text("Method = " + run.method);
    file.end();
    // Empty options become "none", so the label always has a value after it.
    file.text("Options = " + (run.options.empty() ? std::string("none") : run.options));
    file.end();
    file.text("Iteration Limit = " + std::to_string(model.iteration_limit));
    file.end();
    // The report's own figure: a reader matches it against the report's summary.
    file.text("Total Potential Energy = ");
    // An energy of 0 or more brings its own leading blank, leaving two after the equals sign.
    file.real(model.energy);
    file.end();
    for (const std::string& note : run.notes) {
        file.text("Note = " + note);
        file.end();
    }
}

}  // namespace results
