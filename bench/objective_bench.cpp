// One evaluation of the total potential energy and its gradient, the cost every line-search
// trial pays, per element, on saddle nets of 100 x 100 and 1000 x 1000 nodes, on one thread
// and on two.
#include <benchmark/benchmark.h>

#include <cmath>

#include "mechanics/energy.hpp"
#include "net.hpp"

namespace {

void objective(benchmark::State& state) {
    model::Model model;
    bench::hypar(model, static_cast<int>(state.range(0)));
    // A small displacement everywhere, so that no element sits at its exact zeros.
    for (int v = 1; v <= model.variable_count; ++v) model.variables(v) = 1e-3 * std::sin(0.7 * v);
    mechanics::Energy energy(model, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        double f = energy(model.variable_count, model.variables, model.gradient);
        benchmark::DoNotOptimize(f);
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = model.element_count;
    state.counters["threads"] = energy.threads();
    state.counters["ns_per_element"] = benchmark::Counter(
        static_cast<double>(model.element_count) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: side, threads (1 or 2).
BENCHMARK(objective)
    ->ArgsProduct({{100, 1000}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
