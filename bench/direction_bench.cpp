// One L-BFGS direction (the two-loop recursion) from a full ring of 10 pairs, per variable, for
// the free dofs of saddle nets of 100 x 100 and 1000 x 1000 nodes.
#include <benchmark/benchmark.h>

#include "nlp/ring.hpp"

namespace {

void direction(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int n = 3 * (side - 2) * (side - 2);
    const int pairs = 10;
    NLP::Vector s(n), y(n), g(n), d(n);
    NLP::Ring ring;
    for (int p = 0; p < pairs; ++p) {
        for (int i = 1; i <= n; ++i) {
            s(i) = 1e-3 * ((i + p) % 97);
            y(i) = 1e-3 * ((i + 3 * p) % 89) + 1.0;
        }
        if (p == 0) {
            NLP::create(ring.first, ring.last, n, s, y);
        } else {
            NLP::insert(ring.first, ring.last, n, s, y);
        }
    }
    for (int i = 1; i <= n; ++i) g(i) = 1e-2 * (i % 13) - 0.06;
    for (auto _ : state) {
        NLP::direction(ring.first, ring.last, n, g, d);
        benchmark::ClobberMemory();
    }
    state.counters["variables"] = n;
    state.counters["ns_per_variable"] = benchmark::Counter(
        static_cast<double>(n) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(direction)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
