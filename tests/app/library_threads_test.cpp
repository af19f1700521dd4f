// The library's calls from several threads at once, each on a model of its own: every result is
// the one the call gives alone. Built for ThreadSanitizer too (.ci/run), which watches
// the energy's helper threads, Newton's factorisation and the first opening of its libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A job of combinations with pressures that turn with their panels, a form found with its
// forces and its weight, and a check, all at once beside a run.
TEST(LibraryThreads, JobFormAndCheckAtOnceGiveWhatTheyGiveAlone) {
    const fs::path examples = fs::path(CABLENET_SOURCE_DIR) / "examples";
    const cablenet::Model roof =
        cablenet::read_model_file((examples / "saddle-roof-panels" / "input.txt").string());
    const std::string cases = text_of(examples / "saddle-roof-panels" / "cases.txt");
    const cablenet::Model sail =
        cablenet::read_model_file((examples / "sail" / "input.txt").string());
    const cablenet::FormOptions matched{.forces = true, .self_weight = true};
    const auto job = [&] { return cablenet::solve_cases(roof, cases); };
    const auto form = [&] { return cablenet::form(sail, matched).formed.nodes.back().z; };
    const auto check = [&] { return cablenet::check(sail.text).report; };
    const auto run = [&] { return cablenet::solve(roof, {.newton = true}); };
    const std::vector<cablenet::CaseResult> job_alone = job();
    const double form_alone = form();
    const std::string check_alone = check();
    const cablenet::Result run_alone = run();

    std::vector<cablenet::CaseResult> job_together;
    double form_together = 0.0;
    std::string check_together;
    cablenet::Result run_together;
    std::vector<std::thread> threads;
    threads.emplace_back([&] { job_together = job(); });
    threads.emplace_back([&] { form_together = form(); });
    threads.emplace_back([&] { check_together = check(); });
    threads.emplace_back([&] { run_together = run(); });
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(job_together.size(), job_alone.size());
    for (std::size_t r = 0; r < job_alone.size(); ++r)
        EXPECT_EQ(job_together[r].result, job_alone[r].result) << job_alone[r].number;
    EXPECT_EQ(form_together, form_alone);
    EXPECT_EQ(check_together, check_alone);
    EXPECT_EQ(run_together, run_alone);
}

}  // namespace
