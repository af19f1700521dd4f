// Pressures on the panels of a job: one that turns with its panel solved in rounds against the
// circular arc it makes of a strip, the folder that keeps it solved again on its own, and the
// report of what the pressures put on the nodes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "reader/open.hpp"
#include "results/report_reader.hpp"
#include "support/program.hpp"
#include "support/record.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::run_in;
using support::ScratchFolder;
using support::write_file;

const std::string kCablenet = CABLENET_EXE;

// Two parallel pretensioned cables along X, width apart, ends held, every node held across
// (Y), tied by one quadrilateral panel per segment whose right-hand normal points up.
constexpr int kSegments = 8;
constexpr double kSpan = 8.0;
constexpr double kWidth = 1.0;
constexpr int kNodes = 2 * (kSegments + 1);
constexpr int kElements = 2 * kSegments;

int side_a(int i) { return i + 1; }
int side_b(int i) { return kSegments + 2 + i; }

std::string strip_model() {
    std::ostringstream text;
    text << "Strip of two cables\n:Run parameters\n0.9 20 1.0E-9 1 5000 5\n:Nodes\n"
         << kNodes << "\nNo.  X  Y  Z\n";
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= kSegments; ++i)
            text << (side == 0 ? side_a(i) : side_b(i)) << "  " << i * (kSpan / kSegments) << "  "
                 << side * kWidth << "  0.0\n";
    text << ":Materials\n1\nNo.  Modulus  Area  Weight\n1  1.0E6  1.0E-3  0.0\n:Elements\n"
         << kElements << "\nNo.  End1  End2  Material\n";
    for (int i = 0; i < kSegments; ++i) {
        text << i + 1 << "  " << side_a(i) << "  " << side_a(i + 1) << "  1\n";
        text << kSegments + i + 1 << "  " << side_b(i) << "  " << side_b(i + 1) << "  1\n";
    }
    text << ":States\n" << kElements << "\nNo.  State  Cut\n";
    for (int e = 1; e <= kElements; ++e) text << e << "  1  0.01\n";
    std::vector<std::string> supports;
    for (int node = 1; node <= kNodes; ++node) {
        const bool end = node == side_a(0) || node == side_a(kSegments) || node == side_b(0) ||
                         node == side_b(kSegments);
        for (int k = 1; k <= 3; ++k)
            if (end || k == 2) supports.push_back(std::to_string(node) + " " + std::to_string(k));
    }
    text << ":Supports\n" << supports.size() << "\nNode  Direction  Displacement\n";
    for (const std::string& support : supports) text << support << " 0.0\n";
    text << ":Loads\n0\n";
    return text.str();
}

// Every panel under pressure of the kind; a second case when asked.
// The panels section: one panel per segment.
std::string strip_panels() {
    std::ostringstream text;
    text << ":Panels\n" << kSegments << "\nNo.  Nodes\n";
    for (int i = 0; i < kSegments; ++i)
        text << i + 1 << "  " << side_a(i) << "  " << side_a(i + 1) << "  " << side_b(i + 1) << "  "
             << side_b(i) << "\n";
    return text.str();
}

std::string strip_cases(int kind, double pressure, bool second_case = false) {
    std::ostringstream text;
    text << "Wind on the strip\n" << strip_panels();
    text << ":Load cases\n"
         << (second_case ? 2 : 1) << "\nNo.  Title\n1  Wind\n"
         << (second_case ? "2  Nothing\n" : "") << ":Case loads\n0\n:Case pressures\n1\n"
         << "Case  Panel  Kind  Pressure\n1  0  " << kind << "  " << pressure << "\n";
    return text.str();
}

// A job of three combinations: wind that turns with the panels, snow normal to them as drawn,
// and both (whose folders keep their pressures), with a temperature on the snow.
std::string strip_job() {
    return "Wind and snow on the strip\n" + strip_panels() +
           ":Load cases\n2\nNo.  Title\n1  Wind\n2  Snow\n:Case loads\n0\n"
           ":Case pressures\n2\nCase  Panel  Kind  Pressure\n1  0  1  0.5\n2  0  3  -0.3\n"
           ":Case temperatures\n1\nCase  Material  Expansion  Change\n2  1  1.2E-5  -20\n"
           ":Combinations\n3\nNo.  Title\n1  Wind alone\n2  Snow alone\n3  Wind and snow\n"
           ":Combination factors\n4\nCombination  Case  Factor\n1  1  1.0\n2  2  1.0\n"
           "3  1  1.0\n3  2  0.8\n";
}

results::Report report(const fs::path& folder) {
    const std::string name = (folder / "output.txt").string();
    const reader::File file = reader::open(name.c_str());
    return results::readback(file.get(), name, kNodes, kElements);
}

// The circle through the ends and the middle of side a, as found: centre height and radius.
struct Arc {
    double centre = 0.0;
    double radius = 0.0;
};

Arc arc_of(const results::Report& found) {
    const double rise = found.coord_z(side_a(kSegments / 2));
    const double half = kSpan / 2.0;
    const double centre = (rise * rise - half * half) / (2.0 * rise);
    return {centre, rise - centre};
}

class FollowerStrip : public testing::TestWithParam<const char*> {};

// A pressure normal to the panels as they deform makes each cable a circular arc under one
// tension: with a chain of equal chords each node carries the pressure of its width's half over
// a chord, so tension = pressure x (width / 2) x the arc's radius to the chords' middles.
TEST_P(FollowerStrip, BendsEachCableIntoTheCircularArcOfTheClosedForm) {
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    const double pressure = 1.0;
    write_file("cases.txt", strip_cases(1, pressure));
    std::vector<std::string> arguments{"--cases"};
    if (std::string(GetParam()) != "") arguments.push_back(GetParam());
    const support::Run job = run_in(folder.path(), kCablenet, arguments);
    ASSERT_EQ(job.status, 0) << job.out << job.err;
    const fs::path solved = folder.path() / "cases" / "1";
    EXPECT_NE(contents((solved / "status.txt").string())
                  .find("Pressures that turn with their "
                        "panels: followed in"),
              std::string::npos);
    const results::Report found = report(solved);
    const Arc arc = arc_of(found);
    ASSERT_GT(arc.radius, 0.0);
    for (int i = 0; i <= kSegments; ++i) {
        const double x = found.coord_x(side_a(i)) - kSpan / 2.0;
        const double z = found.coord_z(side_a(i)) - arc.centre;
        EXPECT_NEAR(std::sqrt(x * x + z * z), arc.radius, 1e-7 * arc.radius) << i;
        EXPECT_NEAR(found.coord_z(side_b(i)), found.coord_z(side_a(i)), 1e-8) << i;
    }
    const double dx = found.coord_x(side_a(1)) - found.coord_x(side_a(0));
    const double dz = found.coord_z(side_a(1)) - found.coord_z(side_a(0));
    const double chord = std::sqrt(dx * dx + dz * dz);
    const double to_middle = std::sqrt(arc.radius * arc.radius - chord * chord / 4.0);
    const double tension = pressure * (kWidth / 2.0) * to_middle;
    for (int e = 1; e <= kElements; ++e)
        EXPECT_NEAR(found.axial_load(e), tension, 1e-7 * tension) << e;
}

// A pressure that keeps the vertical of the flat strip makes no circle: what the rounds change.
TEST(FollowerStrip, APressureThatKeepsItsDirectionMakesNoCircle) {
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    write_file("cases.txt", strip_cases(3, 1.0));
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const results::Report found = report(folder.path() / "cases" / "1");
    const Arc arc = arc_of(found);
    const double x = found.coord_x(side_a(1)) - kSpan / 2.0;
    const double z = found.coord_z(side_a(1)) - arc.centre;
    EXPECT_GT(std::abs(std::sqrt(x * x + z * z) - arc.radius), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Methods, FollowerStrip, testing::Values("", "--newton"),
                         [](const testing::TestParamInfo<const char*>& method) {
                             return std::string(*method.param != '\0' ? "Newton" : "LBFGS");
                         });

// A 5 x 5 grid of cables one apart, pretensioned, its rim held: a net whose loaded covering
// has its whole edge held, so that the pressures on it are a potential.
constexpr int kGrid = 5;

std::string held_grid() {
    auto node = [](int i, int j) { return (j - 1) * kGrid + i; };
    std::ostringstream text;
    text << "Grid with a held rim\n:Run parameters\n0.9 20 1.0E-9 1 5000 5\n:Nodes\n"
         << kGrid * kGrid << "\nNo.  X  Y  Z\n";
    for (int j = 1; j <= kGrid; ++j)
        for (int i = 1; i <= kGrid; ++i)
            text << node(i, j) << "  " << i << "  " << j << "  " << 0.05 * (i - 3) * (j - 3)
                 << "\n";
    std::vector<std::pair<int, int>> cables;
    for (int j = 1; j <= kGrid; ++j)
        for (int i = 1; i <= kGrid; ++i) {
            if (i < kGrid) cables.emplace_back(node(i, j), node(i + 1, j));
            if (j < kGrid) cables.emplace_back(node(i, j), node(i, j + 1));
        }
    text << ":Materials\n1\nNo.  Modulus  Area  Weight\n1  1.0E6  1.0E-3  0.0\n:Elements\n"
         << cables.size() << "\nNo.  End1  End2  Material\n";
    for (std::size_t e = 0; e < cables.size(); ++e)
        text << e + 1 << "  " << cables[e].first << "  " << cables[e].second << "  1\n";
    text << ":States\n" << cables.size() << "\nNo.  State  Cut\n";
    for (std::size_t e = 0; e < cables.size(); ++e) text << e + 1 << "  1  0.005\n";
    std::vector<int> rim;
    for (int j = 1; j <= kGrid; ++j)
        for (int i = 1; i <= kGrid; ++i)
            if (i == 1 || j == 1 || i == kGrid || j == kGrid) rim.push_back(node(i, j));
    text << ":Supports\n" << 3 * rim.size() << "\nNode  Direction  Displacement\n";
    for (const int held : rim)
        for (int k = 1; k <= 3; ++k) text << held << " " << k << " 0.0\n";
    text << ":Loads\n0\n";
    return text.str();
}

std::string grid_cases() {
    auto node = [](int i, int j) { return (j - 1) * kGrid + i; };
    std::ostringstream text;
    text << "Wind on the grid\n:Panels\n" << (kGrid - 1) * (kGrid - 1) << "\nNo.  Nodes\n";
    int panel = 0;
    for (int j = 1; j < kGrid; ++j)
        for (int i = 1; i < kGrid; ++i)
            text << ++panel << "  " << node(i, j) << "  " << node(i + 1, j) << "  "
                 << node(i + 1, j + 1) << "  " << node(i, j + 1) << "\n";
    text << ":Load cases\n1\nNo.  Title\n1  Suction\n:Case loads\n0\n:Case pressures\n1\n"
         << "Case  Panel  Kind  Pressure\n1  0  1  2.0\n";
    return text.str();
}

// The total potential of the grid under a suction that turns with its panels, by hand at the
// displacements of a report: each cable's 1/2 E A (L - Lr)^2 / Lr (E A = 1000, Lr its length as
// drawn less 0.005), less the pressure times the volume the panels sweep. A panel's volume is
// the cone over the origin of its bilinear surface x(s, t), corners in order at (s, t) = (-1,
// -1), (1, -1), (1, 1), (-1, 1): a third of the integral of x . (dx/ds x dx/dt), a polynomial of
// degree two in s and in t, which Gauss's rule of two points a side integrates exactly.
double grid_potential(const results::Report& found, double pressure) {
    using Point = std::array<double, 3>;
    auto node = [](int i, int j) { return (j - 1) * kGrid + i; };
    auto at = [&](int i, int j, bool moved) {
        const int n = node(i, j);
        const Point drawn{static_cast<double>(i), static_cast<double>(j), 0.05 * (i - 3) * (j - 3)};
        if (!moved) return drawn;
        return Point{drawn[0] + found.displ_x(n), drawn[1] + found.displ_y(n),
                     drawn[2] + found.displ_z(n)};
    };
    double elastic = 0.0;
    auto cable = [&](int i, int j, int k, int l) {
        const Point a = at(i, j, false), b = at(k, l, false);
        const Point c = at(i, j, true), d = at(k, l, true);
        const double drawn = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        const double length = std::hypot(d[0] - c[0], d[1] - c[1], d[2] - c[2]);
        const double rest = drawn - 0.005;
        elastic += 0.5 * 1000.0 * (length - rest) * (length - rest) / rest;
    };
    auto cone = [&](int i, int j, bool moved) {
        const Point x[4] = {at(i, j, moved), at(i + 1, j, moved), at(i + 1, j + 1, moved),
                            at(i, j + 1, moved)};
        const double corner_s[4] = {-1, 1, 1, -1}, corner_t[4] = {-1, -1, 1, 1};
        const double gauss = 1.0 / std::sqrt(3.0);
        double volume = 0.0;
        for (const double s : {-gauss, gauss})
            for (const double t : {-gauss, gauss}) {
                Point p{}, ds{}, dt{};
                for (std::size_t c = 0; c < 4; ++c)
                    for (std::size_t k = 0; k < 3; ++k) {
                        p[k] += (1 + s * corner_s[c]) * (1 + t * corner_t[c]) / 4 * x[c][k];
                        ds[k] += corner_s[c] * (1 + t * corner_t[c]) / 4 * x[c][k];
                        dt[k] += (1 + s * corner_s[c]) * corner_t[c] / 4 * x[c][k];
                    }
                const Point normal{ds[1] * dt[2] - ds[2] * dt[1], ds[2] * dt[0] - ds[0] * dt[2],
                                   ds[0] * dt[1] - ds[1] * dt[0]};
                volume += (p[0] * normal[0] + p[1] * normal[1] + p[2] * normal[2]) / 3.0;
            }
        return volume;
    };
    double swept = 0.0;
    for (int j = 1; j <= kGrid; ++j)
        for (int i = 1; i <= kGrid; ++i) {
            if (i < kGrid) cable(i, j, i + 1, j);
            if (j < kGrid) cable(i, j, i, j + 1);
            if (i < kGrid && j < kGrid) swept += cone(i, j, true) - cone(i, j, false);
        }
    return elastic - pressure * swept;
}

// Where the edge of the loaded panels is held the pressures are a potential: both methods
// minimise the net's energy with it, say so, find the one equilibrium, and report the total
// potential there, the pressures' work included.
TEST(FollowerPotential, BothMethodsMinimiseTheEnergyWithThePressuresPotential) {
    const ScratchFolder folder;
    write_file("input.txt", held_grid());
    write_file("cases.txt", grid_cases());
    std::vector<double> middle;
    for (const char* option : {"--cases", "--newton"}) {
        std::vector<std::string> arguments{"--cases"};
        if (std::string(option) == "--newton") arguments.push_back(option);
        const support::Run job = run_in(folder.path(), kCablenet, arguments);
        ASSERT_EQ(job.status, 0) << job.out << job.err;
        const fs::path solved = folder.path() / "cases" / "1";
        EXPECT_NE(contents((solved / "status.txt").string())
                      .find("Pressures that turn with their panels: a potential"),
                  std::string::npos)
            << option;
        const std::string name = (solved / "output.txt").string();
        const reader::File file = reader::open(name.c_str());
        const results::Report found =
            results::readback(file.get(), name, kGrid * kGrid, 2 * kGrid * (kGrid - 1));
        middle.push_back(found.coord_z((kGrid * kGrid + 1) / 2));
        EXPECT_NEAR(found.energy, grid_potential(found, 2.0), 1e-7) << option;
    }
    EXPECT_GT(middle[0], 0.01);
    EXPECT_NEAR(middle[0], middle[1], 1e-7);
}

struct Unfinished {
    const char* name;
    bool held_rim;  // the grid (a potential), else the strip (rounds)
    const char* note;
};

void PrintTo(const Unfinished& unfinished, std::ostream* out) { *out << unfinished.name; }

class FollowerUnfinished : public testing::TestWithParam<Unfinished> {};

// A minimisation cut short by the iteration limit ends the run NOT Optimal, with its files and
// the reason, and the job with status 2: never an equilibrium.
TEST_P(FollowerUnfinished, EndsNotOptimalSayingWhere) {
    const Unfinished& c = GetParam();
    const ScratchFolder folder;
    std::string model = c.held_rim ? held_grid() : strip_model();
    model.replace(model.find("5000 5"), 6, "3 5");
    write_file("input.txt", model);
    write_file("cases.txt", c.held_rim ? grid_cases() : strip_cases(1, 1.0));
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    EXPECT_EQ(job.status, 2) << job.out << job.err;
    EXPECT_NE(job.out.find("NOT Optimal"), std::string::npos) << job.out;
    const std::string status = contents((folder.path() / "cases" / "1" / "status.txt").string());
    EXPECT_TRUE(status.starts_with("NOT Optimal")) << status;
    EXPECT_NE(status.find(c.note), std::string::npos) << status;
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, FollowerUnfinished,
    testing::Values(Unfinished{"Potential", true,
                               "the minimisation with their potential did not reach an "
                               "equilibrium"},
                    Unfinished{"Rounds", false,
                               "round 1, under the loads made on the net where it began, did "
                               "not reach an equilibrium"}));

const char* const kFolderFiles[] = {"output.txt", "autocad.scr", "status.txt", "pressures.txt"};

// The strip with an iteration limit of its own.
std::string strip_limited(int limit) {
    std::string model = strip_model();
    return model.replace(model.find("5000 5"), 6, std::to_string(limit) + " 5");
}

// The value after "NAME = " in status.txt.
int status_number(const std::string& status, const std::string& name) {
    const std::size_t at = status.find("\n" + name + " = ");
    return at == std::string::npos ? -1 : std::stoi(status.substr(at + name.size() + 4));
}

// A pressure on a panel whose corners are all held loads the supports alone: a net in balance
// as drawn, with a tolerance relative to its start, allows a residue of 0 and is at it from the
// start. Newton's method takes that point for the equilibrium at once, its potential and the
// loads of its geometry alike.
TEST(FollowerPotential, ANetInBalanceAsDrawnIsAtItsEquilibriumAtOnce) {
    const ScratchFolder folder;
    write_file("input.txt",
               "A stress-free cable beside a held triangle\n:Run parameters\n"
               "0.9 20 1.0E-9 0 500 5\n:Nodes\n4\nNo.  X  Y  Z\n1  0.0  0.0  0.0\n"
               "2  1.0  0.0  0.0\n3  0.0  1.0  0.0\n4  2.0  0.0  0.0\n:Materials\n1\n"
               "No.  Modulus  Area  Weight\n1  1.0E5  1.0  0.0\n:Elements\n2\n"
               "No.  End1  End2  Material\n1  1  2  1\n2  2  4  1\n:States\n0\n:Supports\n11\n"
               "Node  Direction  Displacement\n1 1 0.0\n1 2 0.0\n1 3 0.0\n2 2 0.0\n2 3 0.0\n"
               "3 1 0.0\n3 2 0.0\n3 3 0.0\n4 1 0.0\n4 2 0.0\n4 3 0.0\n:Loads\n0\n");
    write_file("cases.txt",
               "Wind on the held triangle\n:Panels\n1\nNo.  Nodes\n1  1  4  3  0\n"
               ":Load cases\n1\nNo.  Title\n1  Wind\n:Case loads\n0\n:Case pressures\n1\n"
               "Case  Panel  Kind  Pressure\n1  1  1  0.5\n");
    const support::Run run = run_in(folder.path(), kCablenet, {"--pressures", "--newton"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string status = contents((folder.path() / "status.txt").string());
    EXPECT_EQ(status_number(status, "Minor"), 0) << status;
    EXPECT_NE(status.find("Pressures that turn with their panels: a potential"), std::string::npos)
        << status;
}

// A job of the strip under a pressure that turns with it, which ends NOT Optimal (status 2)
// with every file of its folder and the note: its status.txt.
std::string not_optimal_job(const fs::path& folder, const std::string& model,
                            const std::string& cases, const char* method, const char* note) {
    write_file("input.txt", model);
    write_file("cases.txt", cases);
    std::vector<std::string> arguments{"--cases"};
    if (*method != '\0') arguments.push_back(method);
    const support::Run job = run_in(folder, kCablenet, arguments);
    EXPECT_EQ(job.status, 2) << job.out << job.err;
    const fs::path one = folder / "cases" / "1";
    for (const char* name : kFolderFiles) EXPECT_TRUE(fs::exists(one / name)) << name;
    const std::string status = contents((one / "status.txt").string());
    EXPECT_TRUE(status.starts_with("NOT Optimal")) << status;
    EXPECT_NE(status.find(note), std::string::npos) << status;
    return status;
}

// The strip under 1 kN down at the middle of side a, a load that stays.
std::string loaded_strip() {
    std::string model = strip_model();
    return model.replace(
        model.find(":Loads\n0\n"), 10,
        ":Loads\n1\nNode  Direction  Force\n" + std::to_string(side_a(4)) + "  3  -1.0\n");
}

// Pressures of 1E297 that turn with their panels and cancel: by two load cases combined on
// every panel (Combined), on each panel and the same panel given again after it (Twice), or on
// neighbouring panels in turn (Neighbours).
enum class Cancel { combined, twice, neighbours };

std::string cancelling_cases(Cancel how) {
    std::ostringstream text;
    const int panels = how == Cancel::twice ? 2 * kSegments : kSegments;
    text << "Cancelling pressures\n:Panels\n" << panels << "\nNo.  Nodes\n";
    for (int p = 1; p <= panels; ++p) {
        const int i = how == Cancel::twice ? (p - 1) / 2 : p - 1;
        text << p << "  " << side_a(i) << "  " << side_a(i + 1) << "  " << side_b(i + 1) << "  "
             << side_b(i) << "\n";
    }
    text << ":Load cases\n"
         << (how == Cancel::combined ? 2 : 1) << "\nNo.  Title\n1  Up\n"
         << (how == Cancel::combined ? "2  Down\n" : "") << ":Case loads\n0\n:Case pressures\n";
    if (how == Cancel::combined) {
        text << "2\nCase  Panel  Kind  Pressure\n1  0  1  1.0E297\n2  0  1  -1.0E297\n"
             << ":Combinations\n1\nNo.  Title\n1  Both\n:Combination factors\n2\n"
             << "Combination  Case  Factor\n1  1  1.0\n1  2  1.0\n";
        return text.str();
    }
    // A later line for a panel replaces the line for every panel.
    text << 1 + panels / 2 << "\nCase  Panel  Kind  Pressure\n1  0  1  1.0E297\n";
    for (int p = 2; p <= panels; p += 2) text << "1  " << p << "  1  -1.0E297\n";
    return text.str();
}

struct Cancelling {
    const char* name;
    const char* method;
    Cancel how;
    bool optimal;
};

void PrintTo(const Cancelling& cancelling, std::ostream* out) { *out << cancelling.name; }

class FollowerCancelling : public testing::TestWithParam<Cancelling> {};

// Pressures that cancel leave the load that stays to the net. On one panel, or on a panel given
// twice, they cancel wherever the net moves: it finds the equilibrium of the strip under the
// load alone, as if they were not there. On neighbouring panels they cancel only as drawn: once
// the load has moved the net they turn it out of any equilibrium, and the run ends NOT Optimal.
TEST_P(FollowerCancelling, NeverLoseTheLoadThatStays) {
    const Cancelling& c = GetParam();
    const ScratchFolder folder;
    if (!c.optimal) {
        not_optimal_job(folder.path(), loaded_strip(), cancelling_cases(c.how), c.method,
                        "that are not finite numbers: the net blew out");
        return;
    }
    write_file("input.txt", loaded_strip());
    std::vector<std::string> arguments;
    if (*c.method != '\0') arguments.push_back(c.method);
    const support::Run alone = run_in(folder.path(), kCablenet, arguments);
    ASSERT_EQ(alone.status, 0) << alone.out << alone.err;
    const results::Report expected = report(folder.path());
    ASSERT_LT(expected.coord_z(side_a(4)), -0.01);
    write_file("cases.txt", cancelling_cases(c.how));
    arguments.insert(arguments.begin(), "--cases");
    const support::Run job = run_in(folder.path(), kCablenet, arguments);
    ASSERT_EQ(job.status, 0) << job.out << job.err;
    const results::Report found = report(folder.path() / "cases" / "1");
    for (int node = 1; node <= kNodes; ++node) {
        EXPECT_NEAR(found.coord_x(node), expected.coord_x(node), 1e-9) << node;
        EXPECT_NEAR(found.coord_z(node), expected.coord_z(node), 1e-9) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pressures, FollowerCancelling,
    testing::Values(Cancelling{"CombinedLBFGS", "", Cancel::combined, true},
                    Cancelling{"TwiceLBFGS", "", Cancel::twice, true},
                    Cancelling{"TwiceNewton", "--newton", Cancel::twice, true},
                    Cancelling{"NeighboursLBFGS", "", Cancel::neighbours, false},
                    Cancelling{"NeighboursNewton", "--newton", Cancel::neighbours, false}));

struct Bounded {
    const char* name;
    const char* method;  // "" for L-BFGS
    double pressure;
    int limit;
    const char* note;
};

void PrintTo(const Bounded& bounded, std::ostream* out) { *out << bounded.name; }

class FollowerBounded : public testing::TestWithParam<Bounded> {};

// The model's iteration limit bounds the iterations of all the rounds together, which Minor
// counts: rounds that need more (the strip turned far by a large pressure) end NOT Optimal
// within it, and so do rounds that leave the net no nearer balance, time after time (a pressure
// that the strip cannot carry), long before it.
TEST_P(FollowerBounded, EndsNotOptimalWithinTheIterationLimit) {
    const Bounded& c = GetParam();
    const ScratchFolder folder;
    const std::string status = not_optimal_job(folder.path(), strip_limited(c.limit),
                                               strip_cases(1, c.pressure), c.method, c.note);
    const int minor = status_number(status, "Minor");
    EXPECT_GT(minor, 0) << status;
    EXPECT_LE(minor, c.limit) << status;
    EXPECT_EQ(status_number(status, "Iteration Limit"), c.limit) << status;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, FollowerBounded,
    testing::Values(
        // Optimal after 5 rounds and 347 iterations, 19 by Newton.
        Bounded{"LBFGSLimit", "", 1.0, 200,
                "within the iteration limit of 200, which bounds all the rounds together"},
        // Optimal after 78 rounds and 213 iterations.
        Bounded{"NewtonLimit", "--newton", 1000.0, 100,
                "the iteration limit of 100, which bounds all the rounds together"},
        Bounded{"NewtonNoProgress", "--newton", 10000.0, 2000,
                "the rounds made no progress: under the loads of the geometry each reached, the "
                "largest out-of-balance force after rounds 2 to 4 is no less than the"}));

// The first rounds of a saddle that a large suction on half its panels turns far (8 x 8 nodes
// as cablenet-gen makes it) overshoot before the loads settle: rounds that are not the best so
// far end the rounds only time after time, and this net reaches its equilibrium.
TEST(FollowerRounds, ThatOvershootAtFirstStillSettle) {
    const ScratchFolder folder;
    const fs::path tools = fs::path(kCablenet).parent_path();
    ASSERT_EQ(run_in(folder.path(), (tools / "cablenet-gen").string(),
                     {"hypar", "--size", "8", "-o", "input.txt"})
                  .status,
              0);
    const support::Run panels =
        run_in(folder.path(), (tools / "cablenet-check").string(), {"--panels"});
    ASSERT_EQ(panels.status, 0) << panels.err;
    std::ostringstream cases;
    cases << "Suction on half the saddle\n"
          << panels.out << ":Load cases\n1\nNo.  Title\n1  Suction\n:Case loads\n0\n"
          << ":Case pressures\n25\nCase  Panel  Kind  Pressure\n";
    for (int panel = 1; panel <= 25; ++panel) cases << "1  " << panel << "  1  24.0\n";
    write_file("cases.txt", cases.str());
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases", "--newton"});
    ASSERT_EQ(job.status, 0) << job.out << job.err;
    EXPECT_NE(job.out.find("Pressures that turn with their panels: followed in"), std::string::npos)
        << job.out;
}

// A prescribed force of 2 pulls node 2, free along X alone, onto node 1 in the first step of
// the first round (a line search of one trial, which lands halfway): there the triangle under
// the pressure has no area and so no load, the energy is 0, a number, but the forces along the
// element's chord of no length are not. The rounds do not take that point for their
// equilibrium; the next round blows the net out.
TEST(FollowerRounds, APointWhoseForcesAreNotNumbersIsNoEquilibrium) {
    const ScratchFolder folder;
    write_file("input.txt",
               "A force that pulls its free end onto its held end\n:Run parameters\n"
               "0.9 1 1.0E-9 1 500 5\n:Nodes\n3\nNo.  X  Y  Z\n1  0.0  0.0  0.0\n"
               "2  1.0  0.0  0.0\n3  0.0  1.0  0.0\n:Materials\n1\nNo.  Modulus  Area  Weight\n"
               "1  1.0E5  1.0  0.0\n:Elements\n1\nNo.  End1  End2  Material\n1  1  2  1\n"
               ":States\n1\nNo.  State  Stress\n1  2  2.0\n:Supports\n8\n"
               "Node  Direction  Displacement\n1 1 0.0\n1 2 0.0\n1 3 0.0\n2 2 0.0\n2 3 0.0\n"
               "3 1 0.0\n3 2 0.0\n3 3 0.0\n:Loads\n0\n");
    write_file("cases.txt",
               "Wind on the triangle\n:Panels\n1\nNo.  Nodes\n1  1  2  3  0\n:Load cases\n1\n"
               "No.  Title\n1  Wind\n:Case loads\n0\n:Case pressures\n1\n"
               "Case  Panel  Kind  Pressure\n1  1  1  0.5\n");
    const support::Run run = run_in(folder.path(), kCablenet, {"--pressures"});
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    const std::string status = contents((folder.path() / "status.txt").string());
    EXPECT_TRUE(status.starts_with("NOT Optimal")) << status;
    EXPECT_EQ(status_number(status, "Minor"), 2) << status;
    EXPECT_NE(status.find("Pressures that turn with their panels: round 2 ran to positions, or "
                          "loads on the deformed panels, that are not finite numbers"),
              std::string::npos)
        << status;
}

struct Blown {
    const char* name;
    const char* method;
    bool held_rim;  // the grid (a potential), else the strip (rounds)
    double pressure;
    const char* note;
};

void PrintTo(const Blown& blown, std::ostream* out) { *out << blown.name; }

class FollowerBlown : public testing::TestWithParam<Blown> {};

// A pressure far beyond what the net carries blows it out, to numbers beyond the range of a
// double where L-BFGS follows it: by either method and scheme the run ends NOT Optimal with its
// files and says why, the loads made there being no fault of the data.
TEST_P(FollowerBlown, EndsNotOptimalWithItsFiles) {
    const Blown& c = GetParam();
    const ScratchFolder folder;
    std::string cases = c.held_rim ? grid_cases() : strip_cases(1, c.pressure);
    if (c.held_rim) {
        const std::size_t at = cases.find("1  0  1  2.0");
        cases.replace(at, 12, "1  0  1  " + std::to_string(c.pressure));
    }
    not_optimal_job(folder.path(), c.held_rim ? held_grid() : strip_model(), cases, c.method,
                    c.note);
}

const char* const kBlownOut = "that are not finite numbers: the net blew out";

INSTANTIATE_TEST_SUITE_P(
    Schemes, FollowerBlown,
    // In rounds, L-BFGS restarts from steepest descent where the blown-out net gives directions
    // that are not numbers, and its first round stops where no step lowers the forces.
    testing::Values(Blown{"RoundsLBFGS", "", false, 1.0E7,
                          "round 1, under the loads made on the net where it began, did not "
                          "reach an equilibrium"},
                    Blown{"PotentialLBFGS", "", true, 1.0E9, kBlownOut},
                    Blown{"PotentialNewton", "--newton", true, 1.0E9,
                          "the minimisation with their potential did not reach an equilibrium"}));

// The folder of a combination under a pressure that turns with its panels keeps it in a cases
// file of its own: cablenet --pressures there writes every file again to the byte, a job
// prepared for other machines says so, and its gathering refuses a folder whose pressure differs.
TEST(FollowerFolder, IsSolvedAgainOnItsOwnAndGatheredOnlyWhileItHoldsItsPressures) {
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    write_file("cases.txt", strip_cases(1, 0.5));
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const fs::path one = folder.path() / "cases" / "1";
    ASSERT_TRUE(fs::exists(one / "cases.txt"));
    // Drawn, the pressures' loads balance the reactions though input.txt holds none of them.
    const std::string svg_tool = (fs::path(kCablenet).parent_path() / "cablenet-svg").string();
    const support::Run drawn = run_in(one, svg_tool);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    std::istringstream summary(drawn.out.substr(drawn.out.find("out of balance")));
    std::string out, of, balance;
    double x = 1.0, y = 1.0, z = 1.0;
    summary >> out >> of >> balance >> x >> y >> z;
    EXPECT_LT(std::abs(x) + std::abs(y) + std::abs(z), 1e-6) << drawn.out;
    EXPECT_NE(contents((one / "net.svg").string()).find("panel 1, kind 1: pressure"),
              std::string::npos);
    fs::remove(one / "net.svg");
    std::vector<std::string> written;
    for (const char* name : kFolderFiles) written.push_back(contents((one / name).string()));
    for (const char* name : kFolderFiles) fs::remove(one / name);
    const support::Run again = run_in(one, kCablenet, {"--pressures"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("followed in"), std::string::npos) << again.out;
    // The status of the job's run names the job and the combination besides.
    for (std::size_t k = 0; k < written.size(); ++k)
        EXPECT_EQ(contents((one / kFolderFiles[k]).string()), support::without_job(written[k]))
            << kFolderFiles[k];

    const support::Run prepared = run_in(folder.path(), kCablenet, {"--cases", "--prepare"});
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    EXPECT_NE(prepared.out.find("cablenet --cases --only K\n"), std::string::npos) << prepared.out;
    ASSERT_EQ(run_in(one, kCablenet, {"--pressures"}).status, 0);
    EXPECT_EQ(run_in(folder.path(), kCablenet, {"--envelope"}).status, 0);

    std::string kept = contents((one / "cases.txt").string());
    const std::size_t at = kept.find("\n1  1  1  ") + 1;
    ASSERT_NE(at, 0) << kept;
    kept.replace(at, kept.find('\n', at) - at, "1  1  1  0.6");
    write_file((one / "cases.txt").string(), kept);
    const support::Run gathered = run_in(folder.path(), kCablenet, {"--envelope"});
    EXPECT_EQ(gathered.status, 1);
    EXPECT_NE(gathered.err.find("cases/1 differs in the pressures of panel 1"), std::string::npos)
        << gathered.err;
}

const char* const kJobFiles[] = {"input.txt",   "cases.txt",  "output.txt",
                                 "autocad.scr", "status.txt", "pressures.txt"};

// The batch route: the folders written for other machines, each solved from the job's folder
// with cablenet --cases --only K under GNU parallel, then gathered, gives the envelope and the
// folders of the job solved in one process, to the byte, pressures that turn with their panels
// included.
TEST(FollowerJob, SolvedOneCombinationAtATimeIsTheJobSolvedAtOnce) {
    if (std::system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (scripts/deps installs it)";
    const ScratchFolder folder;
    const fs::path together = folder.path() / "together";
    const fs::path apart = folder.path() / "apart";
    for (const fs::path& job : {together, apart}) {
        fs::create_directory(job);
        write_file((job / "input.txt").string(), strip_model());
        write_file((job / "cases.txt").string(), strip_job());
    }
    const support::Run at_once = run_in(together, kCablenet, {"--cases", "--newton"});
    ASSERT_EQ(at_once.status, 0) << at_once.err;

    const support::Run prepared = run_in(apart, kCablenet, {"--cases", "--prepare", "--newton"});
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    const std::string each = "cablenet --cases --only {} --newton >cases/{}/console.txt";
    ASSERT_NE(prepared.out.find("seq 3 | parallel '" + each + "'"), std::string::npos)
        << prepared.out;
    const std::string command = "cd '" + apart.string() + "' && seq 3 | parallel --will-cite '" +
                                kCablenet + each.substr(8) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const support::Run gathered = run_in(apart, kCablenet, {"--envelope"});
    ASSERT_EQ(gathered.status, 0) << gathered.err;

    EXPECT_EQ(contents((apart / "envelope.txt").string()),
              contents((together / "envelope.txt").string()));
    for (int k = 1; k <= 3; ++k)
        for (const char* name : kJobFiles) {
            const fs::path file = fs::path("cases") / std::to_string(k) / name;
            EXPECT_EQ(contents((apart / file).string()), contents((together / file).string()))
                << file;
        }
    EXPECT_TRUE(fs::exists(apart / "cases" / "1" / "cases.txt"));
    EXPECT_NE(contents((apart / "cases" / "1" / "console.txt").string()).find("Wind alone"),
              std::string::npos);
}

// A kept folder whose run did not take the combination the job writes there is never gathered:
// solved by plain cablenet, which reads input.txt alone, or with its kept cases.txt given more
// loads, as cablenet --pressures would solve it then.
struct Astray {
    const char* name;
    // A section put in cases/3/cases.txt before solving it, in place of the one of its name
    // there or else at the end; "" for nothing.
    const char* added;
    const char* solution;  // the option cases/3 is solved again with
    const char* expected;
};

void PrintTo(const Astray& c, std::ostream* os) { *os << c.name; }

const Astray kAstray[] = {
    {"SolvedWithoutItsPressures", "", "--newton",
     "raised DATA_ERROR : cases/3/status.txt: the run read no cases/3/cases.txt, which keeps the "
     "pressures of its folder (plain cablenet reads input.txt alone)"},
    // The same with the pressures' report of the earlier run gone: the job's gathering tells it.
    {"SolvedWithoutItsPressuresOrTheirReport", "", "--newton",
     "raised DATA_ERROR : cases/3 was solved without the pressures its cases.txt keeps (plain "
     "cablenet reads input.txt alone): solve it with cablenet --cases --only 3 in this folder"},
    {"CaseLoadsAdded", ":Case loads\n1\nCase  Node  Direction  Force\n1  5  3  -0.2\n",
     "--pressures",
     "raised DATA_ERROR : cases/3/cases.txt, as its run read it, is not the one the job writes "
     "for combination 3"},
    {"TemperaturesAdded",
     ":Case temperatures\n1\nCase  Material  Expansion  Change\n1  1  1.2E-5  -30\n", "--pressures",
     "raised DATA_ERROR : cases/3/cases.txt, as its run read it, is not the one the job writes "
     "for combination 3"},
};

class FollowerAstray : public testing::TestWithParam<Astray> {};

TEST_P(FollowerAstray, IsNotGathered) {
    const Astray& c = GetParam();
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    write_file("cases.txt", strip_job());
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const fs::path three = folder.path() / "cases" / "3";
    if (*c.added != '\0') {
        std::string kept = contents((three / "cases.txt").string());
        const std::string added = c.added;
        const std::size_t at = kept.find(added.substr(0, added.find('\n')));
        if (at == std::string::npos)
            kept += added;
        else
            kept.replace(at, kept.find("\n:", at) + 1 - at, added);
        write_file((three / "cases.txt").string(), kept);
    }
    const support::Run again = run_in(three, kCablenet, {c.solution});
    ASSERT_EQ(again.status, 0) << again.err;
    if (std::string(c.name).ends_with("OrTheirReport")) fs::remove(three / "pressures.txt");
    const support::Run gathered = run_in(folder.path(), kCablenet, {"--envelope"});
    EXPECT_EQ(gathered.status, 1);
    EXPECT_NE(gathered.err.find(c.expected), std::string::npos) << gathered.err;
    // Solved as the job would, it is gathered again.
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases", "--only", "3"}).status, 0);
    const support::Run regathered = run_in(folder.path(), kCablenet, {"--envelope"});
    EXPECT_EQ(regathered.status, 0) << regathered.err;
}

INSTANTIATE_TEST_SUITE_P(FollowerJob, FollowerAstray, testing::ValuesIn(kAstray),
                         [](const auto& test) { return std::string(test.param.name); });

// The pressures.txt of a run that kept its pressures is never drawn beside a later run that did
// not take them: plain cablenet in the folder, with its cases.txt there or removed first.
struct StalePressures {
    const char* name;
    bool cases_removed;
    const char* expected;
};

void PrintTo(const StalePressures& c, std::ostream* os) { *os << c.name; }

const StalePressures kStalePressures[] = {
    {"CasesKept", false,
     "raised DATA_ERROR : status.txt: the run read no cases.txt, which keeps the pressures of its "
     "folder (plain cablenet reads input.txt alone): the pressures.txt beside it is of another "
     "run"},
    {"CasesRemoved", true,
     "raised DATA_ERROR : status.txt: the run wrote no pressures.txt, and the one beside its "
     "report is of another run or of another input.txt; run cablenet again"},
};

class FollowerStalePressures : public testing::TestWithParam<StalePressures> {};

TEST_P(FollowerStalePressures, AreNotDrawnBesideALaterRun) {
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    write_file("cases.txt", strip_cases(1, 0.5));
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const fs::path one = folder.path() / "cases" / "1";
    if (GetParam().cases_removed) fs::remove(one / "cases.txt");
    ASSERT_EQ(run_in(one, kCablenet, {"--newton"}).status, 0);
    const std::string svg_tool = (fs::path(kCablenet).parent_path() / "cablenet-svg").string();
    const support::Run drawn = run_in(one, svg_tool);
    EXPECT_EQ(drawn.status, 1);
    EXPECT_NE(drawn.err.find(GetParam().expected), std::string::npos) << drawn.err;
    EXPECT_FALSE(fs::exists(one / "net.svg"));
}

INSTANTIATE_TEST_SUITE_P(FollowerFolder, FollowerStalePressures, testing::ValuesIn(kStalePressures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FollowerFolder, AFolderSolvedOnItsOwnHoldsOneRun) {
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    write_file("cases.txt", strip_cases(1, 0.5, true));
    const support::Run run = run_in(folder.path(), kCablenet, {"--pressures"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("raised DATA_ERROR : cases.txt holds 2 load cases: a folder solved on "
                           "its own holds one"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "output.txt"));
}

struct Kept {
    const char* name;
    int kind;
    const char* across;  // the force along X and Y as written: -2 times a normal of +0 across
};

void PrintTo(const Kept& kept, std::ostream* out) { *out << kept.name; }

class PressuresReport : public testing::TestWithParam<Kept> {};

// Pressures that keep their direction, per plan area (kind 2) or normal to the panels as drawn
// (kind 3), are nodal loads of the folder's input.txt; their report comes with the folder, the
// loads on each node as the panels share them. On the flat strip, whose panels face up, the two
// kinds load it alike.
TEST_P(PressuresReport, TellsWhatEachPanelAndNodeCarries) {
    const int kind = GetParam().kind;
    const ScratchFolder folder;
    write_file("input.txt", strip_model());
    write_file("cases.txt", strip_cases(kind, -2.0));
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const fs::path one = folder.path() / "cases" / "1";
    EXPECT_FALSE(fs::exists(one / "cases.txt"));
    const std::string report = contents((one / "pressures.txt").string());
    // A panel of 1 x 1 under -2: -0.5 on each corner, -2 in all, at its middle.
    EXPECT_NE(report.find("     1     " + std::to_string(kind) +
                          "        1        2       11       10 -2.00000000E+00  "
                          "5.00000000E-01  5.00000000E-01  0.00000000E+00 " +
                          GetParam().across + " -2.00000000E+00"),
              std::string::npos)
        << report;
    // An inner node of a side takes a quarter of two panels; an end node, of one.
    EXPECT_NE(report.find("\n     1  0.00000000E+00  0.00000000E+00 -5.00000000E-01"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\n     2  0.00000000E+00  0.00000000E+00 -1.00000000E+00"),
              std::string::npos)
        << report;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressuresReport,
                         testing::Values(Kept{"PerPlanArea", 2, " 0.00000000E+00  0.00000000E+00"},
                                         Kept{"NormalAsDrawn", 3,
                                              "-0.00000000E+00 -0.00000000E+00"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
