// An allowable residue below what the arithmetic resolves: every run but the plain one stops as
// soon as no step lowers the out-of-balance forces, ends NOT Optimal with its files, and says
// the force it reached and the smallest the forces' size allows.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

using support::contents;
using support::run_in;
using support::ScratchFolder;
using support::write_file;

// Four free nodes on a 5 m grid, held by cables to each other and to eight anchors: twelve
// cables of EA 24 000 kN, each cut by 0.09 m, 1 kN down at each free node. The allowable
// residue is 1E-14 kN (force scale 1, tolerance factor 1E-14) against forces of some 440 kN.
std::string grid() {
    std::string text =
        "Four nodes in a grid of pretensioned cables\n:Run parameters\n0.9 20 1.0E-14 1.0 2000 "
        "5\n:Nodes\n12\nNo.  X  Y  Z\n1  0.0  5.0  0.04\n2  0.0  10.0  0.04\n3  5.0  0.0  "
        "-0.04\n4  5.0  5.0  0.0\n5  5.0  10.0  0.0\n6  5.0  15.0  -0.04\n7  10.0  0.0  -0.04\n"
        "8  10.0  5.0  0.0\n9  10.0  10.0  0.0\n10  10.0  15.0  -0.04\n11  15.0  5.0  0.04\n"
        "12  15.0  10.0  0.04\n:Materials\n1\nNo.  Modulus  Area  Weight\n1  1.6E8  1.5E-4  0.0\n"
        ":Elements\n12\nNo.  End1  End2  Material\n1  1  4  1\n2  2  5  1\n3  3  4  1\n"
        "4  4  8  1\n5  4  5  1\n6  5  9  1\n7  5  6  1\n8  7  8  1\n9  8  11  1\n10  8  9  1\n"
        "11  9  12  1\n12  9  10  1\n:States\n12\nNo.  State  Cut\n";
    for (int e = 1; e <= 12; ++e) text += std::to_string(e) + "  1  0.09\n";
    text += ":Supports\n24\nNode  Direction  Displacement\n";
    for (const int node : {1, 2, 3, 6, 7, 10, 11, 12})
        for (int k = 1; k <= 3; ++k)
            text += std::to_string(node) + "  " + std::to_string(k) + "  0.0\n";
    text += ":Loads\n4\nNode  Direction  Force\n4  3  -1.0\n5  3  -1.0\n8  3  -1.0\n9  3  -1.0\n";
    return text;
}

// The pretension of a cable 5 m long cut by 0.09 m; each free node has two cables along X and
// two along Y, so its largest sum of forces is about twice that.
constexpr double kPretension = 24000.0 * 0.09 / (5.0 - 0.09);

// The number that follows key in text; NaN where key is not there.
double number_after(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::nan("");
    return std::stod(text.substr(at + key.size()));
}

// The minor iterations of a console.
int minor(const std::string& console) {
    return static_cast<int>(number_after(console, "Minor = "));
}

// What the note must say of the run in text (its console or its status.txt); within, where it
// stopped within a few times the rounding of the forces.
void expect_the_note(const std::string& text, bool within = true) {
    EXPECT_NE(text.find(" where no step "), std::string::npos) << text;
    const double reached = number_after(text, "the largest out-of-balance force reached is ");
    const double allowed =
        number_after(text, "rounding resolves forces of this net's size to about ");
    // The rounding of the largest sum of forces at a free direction, computed here from the
    // pretension alone (the loads of 1 kN move it by far less than a percent).
    EXPECT_NEAR(allowed, DBL_EPSILON * 2.0 * kPretension, 0.01 * DBL_EPSILON * 2.0 * kPretension)
        << text;
    if (within) {
        EXPECT_LE(reached, 8.0 * allowed) << text;
    }
    EXPECT_GT(reached, 1.0e-14) << text;
    // With a force scale of 1 the factor is the residue: at least what the run reached, and
    // what rounding resolves.
    const double factor = number_after(text,
                                       "the allowable residue 1.000e-14 is below what the run can "
                                       "reach: give a tolerance factor of ");
    EXPECT_GE(factor, reached) << text;
    EXPECT_GE(factor, allowed) << text;
}

struct Options {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const Options& options, std::ostream* os) { *os << options.name; }

const Options kOptions[] = {
    {"Newton", {"--newton"}},
    {"TensionOnly", {"--tension-only"}},
    {"NewtonTensionOnly", {"--newton", "--tension-only"}},
    // A folder solved as a combination is, and stops as, a run under an option.
    {"Pressures", {"--pressures"}},
};

class ToleranceBelowRounding : public testing::TestWithParam<Options> {};

TEST_P(ToleranceBelowRounding, StopsNotOptimalWithItsFilesAndSaysWhy) {
    const ScratchFolder folder;
    write_file("input.txt", grid());
    const support::Run run = run_in(folder.path(), CABLENET_EXE, GetParam().arguments);
    ASSERT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_TRUE(run.out.starts_with("NOT Optimal\n")) << run.out;
    // A few dozen iterations at most, not the 2000 of the limit.
    EXPECT_LE(minor(run.out), 100) << run.out;
    EXPECT_EQ(run.err, "");
    expect_the_note(run.out);
    const std::string status = contents("status.txt");
    EXPECT_NE(status.find("Note = "), std::string::npos) << status;
    expect_the_note(status);
    EXPECT_NE(contents("output.txt"), "<missing>");
    EXPECT_NE(contents("autocad.scr"), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(Runs, ToleranceBelowRounding, testing::ValuesIn(kOptions),
                         [](const auto& test) { return std::string(test.param.name); });

// Each combination of a job stops the same way, and its status.txt and its line say so. The
// standard method's line search moves the net no more a little above the rounding here.
TEST(ToleranceBelowRounding, EveryCombinationOfAJobStopsAndSaysWhy) {
    const ScratchFolder folder;
    write_file("input.txt", grid());
    write_file("cases.txt",
               "Snow\n:Load cases\n1\nNo.  Title\n1  Snow\n:Case loads\n1\nCase  Node  Direction  "
               "Force\n1  4  3  -2.0\n:Combinations\n0\n:Combination factors\n0\n");
    const support::Run job = run_in(folder.path(), CABLENET_EXE, {"--cases"});
    EXPECT_EQ(job.status, 2) << job.out << job.err;
    EXPECT_NE(job.out.find("NOT Optimal"), std::string::npos) << job.out;
    expect_the_note(contents("cases/1/status.txt"), false);
    expect_the_note(job.out, false);
}

// The plain run keeps the standard method's own end: no such stop and no such note.
TEST(ToleranceBelowRounding, ThePlainRunKeepsItsOwnEnd) {
    const ScratchFolder folder;
    write_file("input.txt", grid());
    const support::Run run = run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, support::finished_status(run.out)) << run.out << run.err;
    EXPECT_EQ(run.out.find("stopped after"), std::string::npos) << run.out;
}

}  // namespace
