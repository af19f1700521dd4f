// cablenet --newton against the standard run: the same equilibrium on every golden case the
// standard run solves, and the same clear ending where a net is hard for a minimiser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "results/report_reader.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"
#include "support/solved.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases";

using support::first_line;
using support::solve;
using support::Solved;

// The coordinates of the two reports agree within a share of the largest displacement of the
// standard run: both meet the same out-of-balance tolerance, not the same point.
void expect_same_equilibrium(const std::string& text, const Solved& standard,
                             const Solved& newton) {
    model::Model model;
    support::read_model(model, text);
    double moved = 0.0;
    for (int i = 1; i <= model.node_count; ++i) {
        moved = std::max(moved, std::fabs(standard.report.coord_x(i) - model.coord_x(i)));
        moved = std::max(moved, std::fabs(standard.report.coord_y(i) - model.coord_y(i)));
        moved = std::max(moved, std::fabs(standard.report.coord_z(i) - model.coord_z(i)));
    }
    const double within = 1.0e-3 * moved + 1.0e-9;
    for (int i = 1; i <= model.node_count; ++i) {
        EXPECT_NEAR(newton.report.coord_x(i), standard.report.coord_x(i), within) << "node " << i;
        EXPECT_NEAR(newton.report.coord_y(i), standard.report.coord_y(i), within) << "node " << i;
        EXPECT_NEAR(newton.report.coord_z(i), standard.report.coord_z(i), within) << "node " << i;
    }
}

std::vector<std::string> optimal_cases() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCases))
        if (support::contents((entry.path() / "stdout.txt").string()).starts_with("Optimal\n"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, NewtonFindsTheSameEquilibrium) {
    const std::string text = support::contents((kCases / GetParam() / "input.txt").string());
    const Solved standard = solve(text, {});
    const Solved newton = solve(text, {"--newton"});
    ASSERT_EQ(newton.run.status, 0) << newton.run.err;
    EXPECT_EQ(first_line(newton.run.out), "Optimal");
    // A handful of steps, and no more than the standard run's where that takes more.
    EXPECT_LE(newton.report.minor_iterations, std::max(standard.report.minor_iterations, 12));
    expect_same_equilibrium(text, standard, newton);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(optimal_cases()),
                         [](const auto& test) {
                             std::string name = test.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Two cables between fixed ends 10 apart, their middle node free in Z only.
std::string pair(const std::string& middle, const std::string& states, const std::string& load) {
    return "Two cables in a line\n:Run parameters\n0.9 20 1.0E-9 1 500 5\n:Nodes\n3\n"
           "No.  X  Y  Z\n1  0.0  0.0  0.0\n2  10.0 0.0  0.0\n3  " +
           middle +
           "\n:Materials\n1\nNo.  Modulus  Area  Weight\n1  1.0E5  1.0  0.0\n:Elements\n2\n"
           "No.  End1  End2  Material\n1  1  3  1\n2  3  2  1\n:States\n" +
           states +
           ":Supports\n8\nNode  Direction  Displacement\n1 1 0.0\n1 2 0.0\n1 3 0.0\n2 1 0.0\n"
           "2 2 0.0\n2 3 0.0\n3 1 0.0\n3 2 0.0\n:Loads\n1\nNode  Direction  Force\n3 3 " +
           load + "\n";
}

struct Hard {
    const char* name;
    std::string model;
    const char* ending;     // the first console line of both runs
    const char* note;       // what --newton says it had to do, or ""
    bool same_equilibrium;  // both runs report one
};

const Hard kHard[] = {
    // Lengthened cables pushed into a straight line: the bar law holds them in compression,
    // whose geometric stiffness would make the matrix indefinite.
    {"Compressed", pair("5.0  0.0  0.0", "2\nNo.  State  Cut\n1  1  -0.01\n2  1  -0.01\n", "-0.1"),
     "Optimal", "elements in compression", true},
    // A straight cable without pretension has no stiffness across: a mechanism at the start.
    {"Mechanism", pair("5.0  0.0  0.0", "0\nNo.  State  Cut\n", "-6.0"), "Optimal",
     "factorised with the diagonal shifted", true},
    // An element from a node to where another already is: no length, no direction.
    {"NotANumber", pair("0.0  0.0  0.0", "0\nNo.  State  Cut\n", "-6.0"), "NOT Optimal", "", false},
};

void PrintTo(const Hard& hard, std::ostream* os) { *os << hard.name; }

class HardNet : public testing::TestWithParam<Hard> {};

TEST_P(HardNet, EndsAsClearlyAsTheStandardRun) {
    const Hard& hard = GetParam();
    const Solved standard = solve(hard.model, {});
    const Solved newton = solve(hard.model, {"--newton"});
    ASSERT_EQ(standard.run.status, support::finished_status(standard.run.out)) << standard.run.err;
    ASSERT_EQ(newton.run.status, support::finished_status(newton.run.out)) << newton.run.err;
    EXPECT_EQ(first_line(standard.run.out), hard.ending);
    EXPECT_EQ(first_line(newton.run.out), hard.ending);
    EXPECT_NE(newton.run.out.find(hard.note), std::string::npos) << newton.run.out;
    EXPECT_EQ(newton.run.err, "");
    if (hard.same_equilibrium) expect_same_equilibrium(hard.model, standard, newton);
}

INSTANTIATE_TEST_SUITE_P(Nets, HardNet, testing::ValuesIn(kHard),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
