// A whole minimisation as the program runs it (start, then L-BFGS on the net's energy), on saddle
// nets of 30 x 30, 100 x 100 and 300 x 300 nodes, and 1000 x 1000 with 20 iterations: the
// iterations, the evaluations of the energy, and the storage that the model's tables and the
// minimiser's work vectors must take.
#include <benchmark/benchmark.h>

#include "mechanics/energy.hpp"
#include "net.hpp"
#include "nlp/nlp.hpp"

namespace {

// Bytes of the tables a run must hold: the model's, then the minimiser's work vectors (d, s, y)
// and its ring of max(memory_size, 1) pairs.
double table_bytes(const model::Model& m) {
    const double nodes = m.node_count;
    const double materials = m.materials.length();
    const double elements = m.element_count;
    const double n = m.variable_count;
    const double model = nodes * 3 * sizeof(double) + materials * sizeof(model::Material) +
                         elements * sizeof(model::Element) +
                         nodes * 3 * (2 * sizeof(double) + sizeof(int)) + 2 * n * sizeof(double);
    const double pairs = m.memory_size > 1 ? m.memory_size : 1;
    return model + 3 * n * sizeof(double) + pairs * 2 * n * sizeof(double);
}

void solve(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int limit = static_cast<int>(state.range(1));
    std::string text = bench::hypar_file(side, limit);
    long evaluations = 0;
    NLP::Outcome outcome{};
    double bytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        model::Model model;
        support::read_model(model, text);
        mechanics::start(model);
        bytes = table_bytes(model);
        mechanics::Energy energy(model);
        evaluations = 0;
        NLP::Instance qn([&](int n, const NLP::Vector& x, NLP::Vector& g) {
            ++evaluations;
            return energy(n, x, g);
        });
        state.ResumeTiming();
        outcome = qn.lbfgs(model.memory_size, model.variable_count, model.iteration_limit,
                           model.line_search_limit, model.allowable_residue, model.curvature_factor,
                           model.variables, model.gradient);
    }
    state.counters["iterations"] = outcome.iterations;
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["optimal"] = outcome.optimal;
    state.counters["table_MB"] = bytes / 1e6;
}

BENCHMARK(solve)
    ->Args({30, 10000})
    ->Args({100, 10000})
    ->Args({300, 10000})
    ->Args({1000, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
