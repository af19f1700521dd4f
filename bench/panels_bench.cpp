// cablenet-check --panels on saddle nets of 100 x 100 and 1000 x 1000 nodes: the search for the
// panels and their section as text, the model already read.
#include <benchmark/benchmark.h>

#include <string>

#include "check/faces.hpp"
#include "net.hpp"

namespace {

void panels(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    model::Model model;
    support::read_model(model, bench::hypar_file(side));
    for (auto _ : state) {
        const std::string text = check::section(check::faces(model));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["nodes"] = model.node_count;
}

BENCHMARK(panels)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
