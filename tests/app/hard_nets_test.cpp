// cablenet on nets that are hard for a minimiser, run end to end and checked against exact
// equilibria worked out here: a chain hanging from a slack start, a guyed mast whose leeward
// guy lets go, a slack cable whose ends pass through each other; and the runs that must not
// end "Optimal" or must not run at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "nlp/vector.hpp"
#include "results/report_reader.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"
#include "support/solved.hpp"

namespace {

using support::first_line;
using support::solve;
using support::Solved;

std::string real(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17E", value);
    return text;
}

bool has_non_number(const std::string& output) {
    return output.find("NaN") != std::string::npos || output.find("Infinity") != std::string::npos;
}

// Near within a relative share of the expected value.
void expect_digits(double actual, double expected, double share, const char* what) {
    EXPECT_NEAR(actual, expected, share * std::fabs(expected)) << what;
}

// --- A chain hanging from a slack start -----------------------------------------------------

// n equal segments between supports at X = 0 and X = span, Z = 0, all of rest length `rest`
// (state 1: each is drawn shorter than that, its cut negative), a load `load` downward on each
// inner node, no weight. Drawn straight, or on a downward parabola of depth `arc` (every
// segment still shorter than its rest length). The chain hangs in the XZ plane: Y is fixed.
struct Chain {
    int n;
    double span, rest, load, stiffness;  // stiffness: E A
    double arc;
    const char* tolerance;
};

std::string chain_model(const Chain& c) {
    std::string text = "A chain hanging from a slack start (kN, m)\n:Run parameters\n0.9 20 " +
                       std::string(c.tolerance) + " 1 20000 5\n:Nodes\n" + std::to_string(c.n + 1) +
                       "\nNo. X Y Z\n";
    NLP::Vector x(c.n + 1), z(c.n + 1);
    for (int k = 1; k <= c.n + 1; ++k) {
        x(k) = c.span * (k - 1) / c.n;
        z(k) = 4.0 * c.arc * x(k) * (x(k) - c.span) / (c.span * c.span);
        text += std::to_string(k) + " " + real(x(k)) + " 0 " + real(z(k)) + "\n";
    }
    text += ":Materials\n1\nNo. E A W\n1 " + real(c.stiffness) + " 1 0\n:Elements\n" +
            std::to_string(c.n) + "\nNo. 1 2 M\n";
    for (int i = 1; i <= c.n; ++i)
        text += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
    text += ":States\n" + std::to_string(c.n) + "\nNo. State Cut\n";
    for (int i = 1; i <= c.n; ++i) {
        const double dx = x(i + 1) - x(i);
        const double dz = z(i + 1) - z(i);
        text += std::to_string(i) + " 1 " + real(std::sqrt(dx * dx + dz * dz) - c.rest) + "\n";
    }
    text += ":Supports\n" + std::to_string(6 + c.n - 1) + "\nNode Dir Disp\n";
    for (int k : {1, c.n + 1})
        for (int d = 1; d <= 3; ++d) text += std::to_string(k) + " " + std::to_string(d) + " 0\n";
    for (int k = 2; k <= c.n; ++k) text += std::to_string(k) + " 2 0\n";
    text += ":Loads\n" + std::to_string(c.n - 1) + "\nNode Dir Force\n";
    for (int k = 2; k <= c.n; ++k) text += std::to_string(k) + " 3 " + real(-c.load) + "\n";
    return text;
}

struct Hanging {
    double horizontal;  // H, the same in every segment
    double largest;     // the tension of the end segments
    double sag;         // of the middle node below the supports
};

// The exact equilibrium of the discrete elastic chain (n even). Segment i joins nodes i and
// i + 1; each support carries half of the n - 1 loads, so segment i carries the vertical force
// V_i = P ((n + 1) / 2 - i), downward from node i to node i + 1. With T_i = sqrt(H^2 + V_i^2)
// and the stretched length L_i = Lr (1 + T_i / EA), the segments span
// sum L_i H / T_i = span, which grows with H: H by bisection. The sag is sum L_i V_i / T_i over
// the first half.
Hanging hang(const Chain& c) {
    NLP::Array<long double> vertical(c.n);
    for (int i = 1; i <= c.n; ++i)
        vertical(i) = static_cast<long double>(c.load) * ((c.n + 1) / 2.0L - i);
    const long double rest = c.rest;
    const long double stiffness = c.stiffness;
    auto spanned = [&](long double h) {
        long double sum = 0.0L;
        for (int i = 1; i <= c.n; ++i) {
            const long double t = std::sqrt(h * h + vertical(i) * vertical(i));
            sum += rest * (1.0L + t / stiffness) * h / t;
        }
        return sum;
    };
    long double low = 0.0L, high = 1.0L;
    while (spanned(high) < c.span) high *= 2.0L;
    for (int round = 0; round < 200; ++round) {
        const long double middle = 0.5L * (low + high);
        (spanned(middle) < c.span ? low : high) = middle;
    }
    const long double h = 0.5L * (low + high);
    long double sag = 0.0L;
    for (int i = 1; i <= c.n / 2; ++i) {
        const long double t = std::sqrt(h * h + vertical(i) * vertical(i));
        sag += rest * (1.0L + t / stiffness) * vertical(i) / t;
    }
    const Hanging hanging{static_cast<double>(h),
                          static_cast<double>(std::sqrt(h * h + vertical(1) * vertical(1))),
                          static_cast<double>(sag)};
    return hanging;
}

struct ChainCase {
    const char* name;
    Chain chain;
    std::vector<std::string> arguments;
    const char* counts;  // the console's lines on slack and compressed elements
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// Span 10 and 4 % of slack. A tolerance of 1E-9 kN is as tight as the standard method reaches
// on 20 segments; Newton's method meets 1E-10 on 60 as well.
const Chain kTwenty{20, 10.0, 0.52, 0.1, 1000.0, 0.0, "1.0E-9"};
const Chain kTwentyArc{20, 10.0, 0.52, 0.1, 1000.0, 0.3, "1.0E-9"};
const Chain kSixty{60, 10.0, 0.17, 0.03, 1000.0, 0.0, "1.0E-10"};
const Chain kSixtyArc{60, 10.0, 0.17, 0.03, 1000.0, 0.3, "1.0E-10"};

const char* const kTaut = "Slack elements =     0\nCompressed elements =     0\n";
const char* const kNoneCompressed = "\nCompressed elements =     0\n";

const ChainCase kChains[] = {
    {"TensionOnly", kTwenty, {"--tension-only"}, kTaut},
    {"NewtonTensionOnly", kTwenty, {"--newton", "--tension-only"}, kTaut},
    {"NewtonBars", kTwenty, {"--newton"}, kNoneCompressed},
    {"Bars", kTwenty, {}, ""},
    {"ArcTensionOnly", kTwentyArc, {"--tension-only"}, kTaut},
    {"ArcNewtonTensionOnly", kTwentyArc, {"--newton", "--tension-only"}, kTaut},
    {"ArcNewtonBars", kTwentyArc, {"--newton"}, kNoneCompressed},
    {"ArcBars", kTwentyArc, {}, ""},
    {"SixtyNewtonTensionOnly", kSixty, {"--newton", "--tension-only"}, kTaut},
    {"SixtyNewtonBars", kSixty, {"--newton"}, kNoneCompressed},
    {"SixtyArcNewtonTensionOnly", kSixtyArc, {"--newton", "--tension-only"}, kTaut},
    {"SixtyArcNewtonBars", kSixtyArc, {"--newton"}, kNoneCompressed},
};

class HangingChain : public testing::TestWithParam<ChainCase> {};

TEST_P(HangingChain, MeetsTheExactEquilibriumToEightDigits) {
    const ChainCase& c = GetParam();
    const Solved solved = solve(chain_model(c.chain), c.arguments);
    ASSERT_EQ(solved.run.status, 0) << solved.run.err;
    ASSERT_EQ(first_line(solved.run.out), "Optimal") << solved.run.out;
    EXPECT_NE(solved.run.out.find(c.counts), std::string::npos) << solved.run.out;

    const Hanging exact = hang(c.chain);
    const int n = c.chain.n;
    double largest = 0.0;
    for (int e = 1; e <= n; ++e) largest = std::max(largest, solved.report.axial_load(e));
    // The report gives nine digits; eight must be right.
    const double share = 1.0e-8;
    expect_digits(-solved.report.reaction(1, 1), exact.horizontal, share, "H at support 1");
    expect_digits(solved.report.reaction(n + 1, 1), exact.horizontal, share, "H at the other");
    expect_digits(largest, exact.largest, share, "largest axial load");
    expect_digits(solved.report.axial_load(n), exact.largest, share, "axial load, last segment");
    expect_digits(-solved.report.coord_z(n / 2 + 1), exact.sag, share, "sag");
    expect_digits(solved.report.coord_x(n / 2 + 1), 0.5 * c.chain.span, share, "middle X");
}

INSTANTIATE_TEST_SUITE_P(HardNets, HangingChain, testing::ValuesIn(kChains),
                         [](const auto& test) { return std::string(test.param.name); });

// --- A guyed mast ---------------------------------------------------------------------------

// A mast 10 high (E A = 1E6) pinned at its base, node 1; four guys (E A = 1E4, shortened by
// 0.01) from its head, node 2, to anchors 10 away on the ground, windward (-X) node 3, leeward
// (+X) node 4, and across (-Y, +Y) nodes 5 and 6; 20 kN along +X at the head.
std::string mast_model(const std::string& remark) {
    return "A guyed mast (kN, m)\n:Run parameters\n0.9 20 1.0E-9 1 5000 5\n"
           ":Nodes\n6\nNo. X Y Z\n1 0 0 0\n2 0 0 10\n3 -10 0 0\n4 10 0 0\n5 0 -10 0\n6 0 10 0\n"
           ":Materials\n2\nNo. E A W\n1 1.0E4 1 0\n2 1.0E6 1 0 " +
           remark +
           "\n:Elements\n5\nNo. 1 2 M\n1 1 2 2\n2 3 2 1\n3 4 2 1\n4 5 2 1\n5 6 2 1\n"
           ":States\n4\nNo. State Cut\n2 1 0.01\n3 1 0.01\n4 1 0.01\n5 1 0.01\n"
           ":Supports\n15\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n3 3 0\n4 1 0\n"
           "4 2 0\n4 3 0\n5 1 0\n5 2 0\n5 3 0\n6 1 0\n6 2 0\n6 3 0\n"
           ":Loads\n1\nNode Dir Force\n2 1 20\n";
}

const double kMastHeight = 10.0;
const double kMastStiffness = 1.0e6;
const double kGuyStiffness = 1.0e4;
const double kGuyRest = std::sqrt(200.0) - 0.01;
const double kWind = 20.0;

struct Mast {
    double u, w;      // displacement of the head along X and Z (along Y it stays 0)
    double axial[6];  // axial loads of elements 1..5
};

// The equilibrium of the head with the mast a bar and the guys cables, by Newton's method on
// its two unknowns. An element from the head to a point p at length L carries T along the unit
// vector n from the head to p, and stiffens the head by (k - T / L) n n' + T / L I, k being
// E A / Lr while it is taut and 0 when slack.
Mast stand() {
    const double anchors[4][3] = {{-10, 0, 0}, {10, 0, 0}, {0, -10, 0}, {0, 10, 0}};
    Mast mast{0.0, 0.0, {}};
    for (int round = 0; round < 60; ++round) {
        double rx = kWind, rz = 0.0, kxx = 0.0, kxz = 0.0, kzz = 0.0;
        for (int e = 1; e <= 5; ++e) {
            const double* p = e == 1 ? nullptr : anchors[e - 2];
            const double dx = (p ? p[0] : 0.0) - mast.u;
            const double dy = p ? p[1] : 0.0;
            const double dz = (p ? p[2] : 0.0) - (kMastHeight + mast.w);
            const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double rest = e == 1 ? kMastHeight : kGuyRest;
            const double stiffness = e == 1 ? kMastStiffness : kGuyStiffness;
            const bool taut = e == 1 || length > rest;
            const double t = taut ? stiffness * (length - rest) / rest : 0.0;
            const double k = taut ? stiffness / rest : 0.0;
            mast.axial[e] = t;
            const double nx = dx / length, nz = dz / length, g = t / length;
            rx += t * nx;
            rz += t * nz;
            kxx += (k - g) * nx * nx + g;
            kxz += (k - g) * nx * nz;
            kzz += (k - g) * nz * nz + g;
        }
        const double det = kxx * kzz - kxz * kxz;
        mast.u += (kzz * rx - kxz * rz) / det;
        mast.w += (kxx * rz - kxz * rx) / det;
    }
    return mast;
}

class GuyedMast : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(GuyedMast, StandsOnItsBarWithTheLeewardGuySlack) {
    const Solved solved = solve(mast_model("bar   the mast"), GetParam());
    ASSERT_EQ(solved.run.status, 0) << solved.run.err;
    ASSERT_EQ(first_line(solved.run.out), "Optimal") << solved.run.out;
    EXPECT_NE(solved.run.out.find("Slack elements =     1\nCompressed elements =     1 (bars)\n"),
              std::string::npos)
        << solved.run.out;

    const Mast exact = stand();
    ASSERT_LT(exact.axial[1], -20.0);  // the hand calculation: the mast is pressed,
    ASSERT_GT(exact.axial[2], 20.0);   // the windward guy pulls harder than the wind,
    ASSERT_EQ(exact.axial[3], 0.0);    // the leeward one lets go
    const double share = 1.0e-7;
    expect_digits(solved.report.axial_load(1), exact.axial[1], share, "mast");
    expect_digits(solved.report.axial_load(2), exact.axial[2], share, "windward guy");
    EXPECT_EQ(solved.report.axial_load(3), 0.0) << "leeward guy";
    expect_digits(solved.report.axial_load(4), exact.axial[4], share, "guy across");
    expect_digits(solved.report.axial_load(5), exact.axial[5], share, "guy across");
    expect_digits(solved.report.displ_x(2), exact.u, share, "head along X");
    expect_digits(solved.report.displ_z(2), exact.w, 1.0e-6, "head along Z");
    // The mast presses on its base along its own line.
    const double head = kMastHeight + exact.w;
    const double mast = std::sqrt(exact.u * exact.u + head * head);
    expect_digits(solved.report.reaction(1, 1), -exact.axial[1] * exact.u / mast, 1.0e-6,
                  "base along X");
    expect_digits(solved.report.reaction(1, 3), -exact.axial[1] * head / mast, share,
                  "base along Z");
}

// Without the mark the mast is a cable that goes slack as soon as the guys pull the head down:
// nothing holds the head up, and it falls to the anchors' level, hanging on the windward guy
// alone, stretched along X by the wind. An honest equilibrium of that model, which no one could
// mistake for a standing mast.
TEST_P(GuyedMast, FallsWhereTheMastIsACable) {
    const Solved solved = solve(mast_model("the mast, not marked"), GetParam());
    ASSERT_EQ(solved.run.status, 0) << solved.run.err;
    ASSERT_EQ(first_line(solved.run.out), "Optimal") << solved.run.out;
    EXPECT_NE(solved.run.out.find("Slack elements =     4\nCompressed elements =     0\n"),
              std::string::npos)
        << solved.run.out;
    EXPECT_EQ(solved.report.axial_load(1), 0.0) << "mast";
    for (int e = 3; e <= 5; ++e) EXPECT_EQ(solved.report.axial_load(e), 0.0) << e;
    expect_digits(solved.report.axial_load(2), kWind, 1.0e-7, "windward guy");
    expect_digits(solved.report.coord_x(2), -10.0 + kGuyRest * (1.0 + kWind / kGuyStiffness),
                  1.0e-7, "head along X");
    EXPECT_NEAR(solved.report.coord_z(2), 0.0, 1.0e-6) << "head height";
}

INSTANTIATE_TEST_SUITE_P(HardNets, GuyedMast,
                         testing::Values(std::vector<std::string>{"--tension-only"},
                                         std::vector<std::string>{"--newton", "--tension-only"}),
                         [](const auto& test) {
                             return std::string(test.param.size() == 1 ? "Standard" : "Newton");
                         });

// --- A slack cable through zero length ------------------------------------------------------

// Node 2 hangs on a vertical line between two cables of rest length 9.5 (E A = 1000) to
// supports 10 below and 10 above node 1; drawn 1 above node 1, the lower cable is shortened by
// 1.5 and pulls it down, the upper one starts slack. Cable 1 joins node 2 to node 1 without
// pretension. By hand, along Z: T_below = EA (0.5 + z) / 9.5, T_above = EA (0.5 - z) / 9.5, so
// z = 9.5 P / (2 EA); for P between -105 and 0 node 2 ends at or below node 1 within cable 1's
// rest length of 1: cable 1 has passed through zero length and is slack.
std::string through_model(double load) {
    return "A slack cable whose free end passes through its fixed end (kN, m)\n"
           ":Run parameters\n0.9 20 1.0E-9 1 500 5\n"
           ":Nodes\n4\nNo. X Y Z\n1 0 0 0\n2 0 0 1\n3 0 0 -10\n4 0 0 10\n"
           ":Materials\n1\nNo. E A W\n1 1000 1 0\n"
           ":Elements\n3\nNo. 1 2 M\n1 1 2 1\n2 2 3 1\n3 2 4 1\n"
           ":States\n2\nNo. State Cut\n2 1 1.5\n3 1 -0.5\n"
           ":Supports\n9\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n3 3 0\n4 1 0\n"
           "4 2 0\n4 3 0\n"
           ":Loads\n1\nNode Dir Force\n2 3 " +
           real(load) + "\n";
}

struct Through {
    const char* name;
    double load;
    std::vector<std::string> arguments;
};

void PrintTo(const Through& t, std::ostream* os) { *os << t.name; }

const Through kThrough[] = {
    {"PastTheFixedEnd", -40.0, {"--tension-only"}},
    {"NewtonPastTheFixedEnd", -40.0, {"--newton", "--tension-only"}},
    {"OntoTheFixedEnd", 0.0, {"--tension-only"}},
    {"NewtonOntoTheFixedEnd", 0.0, {"--newton", "--tension-only"}},
};

class ThroughZeroLength : public testing::TestWithParam<Through> {};

TEST_P(ThroughZeroLength, EndsSlackWithFiniteNumbers) {
    const Through& t = GetParam();
    const Solved solved = solve(through_model(t.load), t.arguments);
    ASSERT_EQ(solved.run.status, 0) << solved.run.err;
    ASSERT_EQ(first_line(solved.run.out), "Optimal") << solved.run.out;
    EXPECT_NE(solved.run.out.find("Slack elements =     1\nCompressed elements =     0\n"),
              std::string::npos)
        << solved.run.out;
    EXPECT_FALSE(has_non_number(solved.output)) << solved.output;

    const double stiffness = 1000.0, rest = 9.5;
    const double z = rest * t.load / (2.0 * stiffness);
    EXPECT_EQ(solved.report.axial_load(1), 0.0);
    expect_digits(solved.report.axial_load(2), stiffness * (0.5 + z) / rest, 1.0e-7, "below");
    expect_digits(solved.report.axial_load(3), stiffness * (0.5 - z) / rest, 1.0e-7, "above");
    EXPECT_NEAR(solved.report.coord_z(2), z, 1.0e-9);
    EXPECT_EQ(solved.report.coord_x(2), 0.0);
    EXPECT_EQ(solved.report.coord_y(2), 0.0);
}

INSTANTIATE_TEST_SUITE_P(HardNets, ThroughZeroLength, testing::ValuesIn(kThrough),
                         [](const auto& test) { return std::string(test.param.name); });

// --- A rest length that is not positive -----------------------------------------------------

struct NoRest {
    const char* name;
    std::string model;
    const char* where;  // the start of the message after "raised CONSTRAINT_ERROR : "
};

void PrintTo(const NoRest& r, std::ostream* os) { *os << r.name; }

std::string with(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// The cable below node 2 (line 24 gives its state) drawn 11 long; node 2 drawn onto node 1
// makes cable 1 (line 18) of no length in state 0.
const NoRest kNoRest[] = {
    {"CutAsLongAsTheCable", with(through_model(-40.0), "2 1 1.5\n", "2 1 11\n"),
     "input.txt:24: element 2 is cut by 1.10000000E+01, not less than its length "
     "1.10000000E+01: "},
    {"CutLongerThanTheCable", with(through_model(-40.0), "2 1 1.5\n", "2 1 12.5\n"),
     "input.txt:24: element 2 is cut by 1.25000000E+01, not less than its length "
     "1.10000000E+01: "},
    {"EndsDrawnTogether", with(through_model(-40.0), "2 0 0 1\n", "2 0 0 0\n"),
     "input.txt:18: element 1 has no length (its end nodes coincide): "},
};

class NoRestLength : public testing::TestWithParam<NoRest> {};

TEST_P(NoRestLength, IsRefusedUnderTensionOnly) {
    const NoRest& r = GetParam();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--tension-only"},
          std::vector<std::string>{"--newton", "--tension-only"}}) {
        const Solved solved = solve(r.model, arguments);
        EXPECT_EQ(solved.run.status, 1) << arguments.size();
        EXPECT_EQ(solved.run.out, "") << arguments.size();
        EXPECT_EQ(solved.run.err, "\nraised CONSTRAINT_ERROR : " + std::string(r.where) +
                                      "its rest length is not positive, which a cable that "
                                      "goes slack cannot have\n")
            << arguments.size();
        EXPECT_EQ(solved.output, "<missing>");
        EXPECT_EQ(solved.script, "<missing>");
    }
}

// Every element is a bar without the option: the model runs to its end, whatever it reaches.
TEST_P(NoRestLength, RunsAsBarsWithoutTheOption) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--newton"}}) {
        const Solved solved = solve(GetParam().model, arguments);
        EXPECT_EQ(solved.run.status, support::finished_status(solved.run.out)) << solved.run.err;
        EXPECT_EQ(solved.run.err, "");
        EXPECT_NE(solved.output, "<missing>");
        EXPECT_NE(solved.script, "<missing>");
    }
}

INSTANTIATE_TEST_SUITE_P(HardNets, NoRestLength, testing::ValuesIn(kNoRest),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Optimal needs finite forces ------------------------------------------------------------

// Support 1 is moved 5 along X, onto free node 3 (free along Z only): element 1-3, drawn 5
// long, starts with no length at all and no direction, and as a bar it pushes with E A.
const char* const kOntoTheFreeNode =
    "A support moved onto a free node (kN, m)\n:Run parameters\n0.9 20 1.0E-9 1 500 5\n"
    ":Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 0\n"
    ":Materials\n1\nNo. E A W\n1 1.0E5 1 0\n"
    ":Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n:States\n0\n"
    ":Supports\n8\nNode Dir Disp\n1 1 5\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 1 0\n3 2 0\n"
    ":Loads\n1\nNode Dir Force\n3 3 -6\n";

class NoLength : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NoLength, IsNoEquilibrium) {
    const Solved solved = solve(kOntoTheFreeNode, GetParam());
    ASSERT_EQ(solved.run.status, 2) << solved.run.err;
    EXPECT_EQ(first_line(solved.run.out), "NOT Optimal") << solved.run.out;
    EXPECT_EQ(solved.run.out.find("\nOptimal"), std::string::npos) << solved.run.out;
    EXPECT_NE(solved.output, "<missing>");
}

INSTANTIATE_TEST_SUITE_P(HardNets, NoLength,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--newton"}),
                         [](const auto& test) {
                             return std::string(test.param.empty() ? "Standard" : "Newton");
                         });

// A cable of no length is merely slack: node 3 hangs on element 2 alone, whose vertical pull
// T |z| / L balances the load.
TEST(HardNets, NoLengthIsSlackUnderTensionOnly) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--tension-only"},
          std::vector<std::string>{"--newton", "--tension-only"}}) {
        const Solved solved = solve(kOntoTheFreeNode, arguments);
        ASSERT_EQ(solved.run.status, 0) << solved.run.err;
        ASSERT_EQ(first_line(solved.run.out), "Optimal") << solved.run.out;
        EXPECT_NE(solved.run.out.find("Slack elements =     1\n"), std::string::npos);
        EXPECT_FALSE(has_non_number(solved.output)) << solved.output;
        EXPECT_EQ(solved.report.axial_load(1), 0.0);
        const double z = solved.report.coord_z(3);
        const double t = solved.report.axial_load(2);
        EXPECT_NEAR(t * -z / std::sqrt(25.0 + z * z), 6.0, 1.0e-6) << arguments.size();
    }
}

}  // namespace
