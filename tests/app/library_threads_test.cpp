// The library's run from several threads at once, each on a model of its own: every result is
// the one the model gives solved alone. Built for ThreadSanitizer too (.ci/run), which watches
// the energy's helper threads, Newton's factorisation and the first opening of its libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cablenet/cablenet.hpp"

namespace {

namespace fs = std::filesystem;

struct Solving {
    const char* name;  // a golden case
    cablenet::Options options;
};

const Solving kSolvings[] = {
    {"saddle", {}},
    {"saddle-newton", {.newton = true}},
    {"crossing-tension-only", {.tension_only = true}},
    {"crossing-newton-tension-only", {.newton = true, .tension_only = true}},
    {"cable-example", {}},
};

TEST(LibraryThreads, DifferentModelsAtOnceSolveAsAlone) {
    std::vector<cablenet::Model> models;
    for (const Solving& solving : kSolvings)
        models.push_back(cablenet::read_model_file(
            (fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases" / solving.name / "input.txt")
                .string()));
    const std::size_t count = models.size();
    std::vector<cablenet::Result> alone;
    for (std::size_t m = 0; m < count; ++m)
        alone.push_back(cablenet::solve(models[m], kSolvings[m].options));
    // Twice each, so that two threads also solve the same model at once.
    std::vector<cablenet::Result> together(2 * count);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 2 * count; ++t)
        threads.emplace_back([&, t] {
            together[t] = cablenet::solve(models[t % count], kSolvings[t % count].options);
        });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < 2 * count; ++t)
        EXPECT_EQ(together[t], alone[t % count]) << kSolvings[t % count].name;
}

}  // namespace
