// The run after the model has been read: initial state, minimisation, console summary, then
// the drawing script and the report.
#include "app/run.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "mechanics/start.hpp"
#include "nlp/arithmetic.hpp"
#include "nlp/nlp.hpp"
#include "results/autocad.hpp"
#include "results/output.hpp"

namespace app {

void run(model::Model& model, const Options& options) {
    model.tension_only = options.tension_only;
    mechanics::start(model);

    // The helper thread of a large net ends with this block: the files are written by the one
    // thread left, which is where SIGINT and SIGTERM then arrive to remove the temporary files.
    {
        // The one instance of the library, bound to this model's energy.
        mechanics::Energy energy(model);
        NLP::Instance qn(
            [&energy](int n, const NLP::Vector& x, NLP::Vector& g) { return energy(n, x, g); });

        // Timed: the minimisation and the first two console lines; reading, the initial state
        // and the files are not.
        const auto start_time = std::chrono::steady_clock::now();
        const NLP::Outcome outcome = qn.lbfgs(
            model.memory_size, model.variable_count, model.iteration_limit, model.line_search_limit,
            model.allowable_residue, model.curvature_factor, model.variables, model.gradient);
        model.minor_iterations = outcome.iterations;
        model.energy = outcome.value;
        // The max-norm passes over NaN entries, so a run whose steps ran into NaN can meet the
        // tolerance; a point that is not a number is no equilibrium.
        const bool optimal = outcome.optimal && std::isfinite(outcome.value);
        std::fputs(optimal ? "Optimal\n" : "NOT Optimal\n", stdout);
        std::printf("Minor = %5d\n", model.minor_iterations);
        const auto stop_time = std::chrono::steady_clock::now();
        const auto nanoseconds =
            std::chrono::duration_cast<std::chrono::nanoseconds>(stop_time - start_time).count();
        std::printf("\nElapsed time = %11d seconds\n", elapsed_seconds(nanoseconds));
        if (model.tension_only)
            std::printf("Slack elements = %5d\n", mechanics::slack(model, model.variables));
        std::fflush(stdout);
    }

    // The drawing script and the report of one run: both are written whole before either takes
    // its place, so that a run that fails on one leaves the earlier pair as it was.
    results::TextFile script("autocad.scr");
    results::autocad(script, model);
    results::TextFile report("output.txt");
    results::output(report, model);
    results::close({&script, &report});
}

int elapsed_seconds(std::int64_t nanoseconds) {
    const std::int64_t second = 1000000000;
    std::int64_t q = nanoseconds / second;  // truncated toward zero
    const std::int64_t r = nanoseconds % second;
    const std::int64_t twice = r < 0 ? -2 * r : 2 * r;
    if (twice >= second) q += nanoseconds >= 0 ? 1 : -1;
    return NLP::checked_narrow(q, "the elapsed seconds");
}

}  // namespace app
