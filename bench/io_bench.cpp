// Reading a model file and writing the report and the drawing script, in megabytes a second,
// on a saddle net of 1000 x 1000 nodes (about 200 MB of model file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "mechanics/start.hpp"
#include "model/model.hpp"
#include "net.hpp"
#include "results/autocad.hpp"
#include "results/output.hpp"

namespace {

const int kSide = 1000;

// A scratch folder as the working directory while the benchmark runs.
struct Folder {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cablenet-bench-" + std::to_string(getpid()));
    Folder() {
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~Folder() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
};

void read(benchmark::State& state) {
    Folder folder;
    const std::string text = bench::hypar_file(kSide);
    {
        std::FILE* file = std::fopen("input.txt", "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    for (auto _ : state) {
        model::Model model;
        reader::input(model);
        benchmark::DoNotOptimize(model.node_count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// A model after start with a small displacement everywhere, as a run leaves it.
std::unique_ptr<model::Model> solved() {
    auto model = std::make_unique<model::Model>();
    bench::hypar(*model, kSide);
    for (int v = 1; v <= model->variable_count; ++v) model->variables(v) = 1e-3 * std::sin(0.7 * v);
    return model;
}

void write_report(benchmark::State& state) {
    Folder folder;
    auto model = solved();
    for (auto _ : state) results::output(*model);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size("output.txt")));
}

void write_script(benchmark::State& state) {
    Folder folder;
    auto model = solved();
    for (auto _ : state) results::autocad(*model);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size("autocad.scr")));
}

BENCHMARK(read)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(write_report)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(write_script)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
