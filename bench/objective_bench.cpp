// Time of one evaluation of the total potential energy and its gradient on square saddle nets,
// per element: the cost that every line-search trial pays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "driver/start.hpp"
#include "mechanics/objective.hpp"
#include "square_net.hpp"

namespace {

void objective_square_net(benchmark::State& state) {
    bench::SquareNet net;
    net.side = static_cast<int>(state.range(0));
    driver::Model model = bench::square_net(net);
    driver::start(model);
    // A small displacement everywhere, so that no element sits at its exact zeros.
    for (int v = 1; v <= model.variable_count; ++v) model.variables(v) = 1e-3 * std::sin(0.7 * v);

    // Processor time of the timed loop, the measure that other work on the machine disturbs
    // least; the counter is then plain nanoseconds per element, in the console and in JSON.
    const std::clock_t begin = std::clock();
    for (auto _ : state) {
        double energy =
            mechanics::objective(model, model.variable_count, model.variables, model.gradient);
        benchmark::DoNotOptimize(energy);
        benchmark::ClobberMemory();
    }
    const double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    state.counters["ns_per_element"] =
        seconds * 1e9 / (static_cast<double>(state.iterations()) * model.element_count);
    state.counters["elements"] = model.element_count;
}

BENCHMARK(objective_square_net)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
