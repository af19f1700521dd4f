// cablenet-report as the engineer runs it: in the folder of a run and in the folder of a job, and
// the folders it refuses with the readers' own messages, writing no report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/combinations.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::run_in;
using support::ScratchFolder;
using support::sliding_nodes;

const fs::path kBuild = fs::path(CABLENET_EXE).parent_path();
const std::string kReport = (kBuild / "cablenet-report").string();
const std::string kSvg = (kBuild / "cablenet-svg").string();

// Two combinations of the sliding nodes: x along X on node 2 (case 1), z along Z on node 4
// (case 2).
const std::string kCases =
    "Pulls on the sliding nodes\n"
    ":Load cases\n2\nNo. Title\n1 Along X\n2 Along Z\n"
    ":Case loads\n2\nCase Node Direction Force\n1 2 1 10.0\n2 4 3 20.0\n"
    ":Combinations\n2\nNo. Title\n1 X alone\n2 Both\n"
    ":Combination factors\n3\nCombination Case Factor\n1 1 1.5\n2 1 1.0\n2 2 0.5\n";

TEST(ReportProgram, WritesTheReportOfARun) {
    ScratchFolder scratch;
    ASSERT_EQ(support::solve_in("run", sliding_nodes(10.0, 20.0)).status, 0);
    const support::Run run = run_in(scratch.path() / "run", kReport);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "report.html written\n");
    const std::string page = contents("run/report.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n"));
    EXPECT_TRUE(page.ends_with("</html>\n"));
    EXPECT_NE(page.find("<h1>Calculation report</h1>"), std::string::npos);
    EXPECT_NE(page.find("<dt>Solved by</dt><dd>cablenet " CABLENET_VERSION "</dd>"),
              std::string::npos);
    for (const char* part :
         {"1 The model", "2 Drawings", "3 How the run ended", "4 Governing values", "5 Plots"})
        EXPECT_NE(page.find(std::string("\">") + part + "</h2>"), std::string::npos) << part;
    // The drawing of the run is in the page, as its svg element.
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\""),
              std::string::npos);
    EXPECT_EQ(page.find("<?xml"), std::string::npos);
    // Element 3 carries 10 in the row of material 2, its largest displacement 0.05 at node 4.
    EXPECT_NE(page.find("<td class=\"n\">10</td><td class=\"n\">3</td><td class=\"n\">-10</td>"
                        "<td class=\"n\">4</td>"),
              std::string::npos);
    EXPECT_NE(page.find("No design.txt beside input.txt"), std::string::npos);
    // A new run makes it a report of the results before: the run removes it.
    ASSERT_EQ(run_in(scratch.path() / "run", CABLENET_EXE).status, 0);
    EXPECT_FALSE(fs::exists("run/report.html"));
}

// The cells of the row of the page that begins with head, as numbers (NaN for an empty one).
std::vector<double> row_figures(const std::string& page, const std::string& head) {
    const std::size_t at = page.find(head);
    if (at == std::string::npos) return {};
    const std::string row = page.substr(at, page.find("</tr>", at) - at);
    std::vector<double> figures;
    const std::string open = "<td class=\"n\">";
    for (std::size_t cell = row.find(open); cell != std::string::npos;
         cell = row.find(open, cell + 1)) {
        const std::size_t from = cell + open.size();
        const std::string figure = row.substr(from, row.find("</td>", from) - from);
        figures.push_back(figure.empty() ? std::nan("") : std::stod(figure));
    }
    return figures;
}

TEST(ReportProgram, ShowsTheBucklingOfTheMostUsedBarStepByStep) {
    ScratchFolder scratch;
    // Material 2 made bars: elements 3 and 4 are one straight member of length 2 (through node
    // 4, where only they meet); z = 20 pulls element 3 with 10 and pushes element 4 with 10.
    std::string text = sliding_nodes(0.0, 20.0);
    text.replace(text.find("2 100 2 0\n"), 10, "2 100 2 0 bar struts\n");
    ASSERT_EQ(support::solve_in("run", text).status, 0);
    support::write_file("run/design.txt",
                        "Design of the struts\n:Bars\n1\n"
                        "Material Yield_strength Second_moment Length_factor Imperfection "
                        "Partial_factor\n2 10.0 0.01 1.0 0.21 1.0\n");
    const support::Run run = run_in(scratch.path() / "run", kReport);
    ASSERT_EQ(run.status, 0) << run.err;
    // By hand: N_cr = pi^2 E I / (K L)^2 with E 100, I 0.01, K L 2; A f_y = 2 x 10.
    const double pi = std::acos(-1.0);
    const double critical = pi * pi * 100.0 * 0.01 / 4.0;
    const double slenderness = std::sqrt(20.0 / critical);
    const double phi = 0.5 * (1.0 + 0.21 * (slenderness - 0.2) + slenderness * slenderness);
    const double chi = 1.0 / (phi + std::sqrt(phi * phi - slenderness * slenderness));
    const double expected[] = {4.0, -10.0, 2.0,        critical,           slenderness,
                               phi, chi,   chi * 20.0, 10.0 / (chi * 20.0)};
    const std::string page = contents("run/report.html");
    // With design data the run is drawn coloured by utilisation too.
    EXPECT_NE(page.find("the net in equilibrium coloured by utilisation"), std::string::npos);
    const std::vector<double> found = row_figures(
        page, "<tr><td class=\"n\"></td><td class=\"n\">4</td><td class=\"n\">-10</td>");
    ASSERT_EQ(found.size(), 10u);
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_NEAR(found[k + 1], expected[k], 1e-5 * std::fabs(expected[k])) << k;
}

TEST(ReportProgram, RefusesARunWhoseInputChangedWithTheReadersMessage) {
    ScratchFolder scratch;
    ASSERT_EQ(support::solve_in("run", sliding_nodes(10.0, 20.0)).status, 0);
    // Another load since the run: the report is not of this input.txt.
    support::write_file("run/input.txt", sliding_nodes(11.0, 20.0));
    const support::Run svg = run_in(scratch.path() / "run", kSvg);
    const support::Run report = run_in(scratch.path() / "run", kReport);
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "");
    EXPECT_TRUE(report.err.starts_with("\nraised DATA_ERROR : status.txt")) << report.err;
    // The same words as the drawing's, which reads the folder through the same readers.
    EXPECT_EQ(report.err, svg.err);
    EXPECT_FALSE(fs::exists("run/report.html"));
}

TEST(ReportProgram, WritesTheReportOfAJobWithItsCombinationsAndFactors) {
    ScratchFolder scratch;
    support::write_file("input.txt", sliding_nodes(0.0, 0.0));
    support::write_file("cases.txt", kCases);
    ASSERT_EQ(run_in(scratch.path(), CABLENET_EXE, {"--cases"}).status, 0);
    const support::Run run = run_in(scratch.path(), kReport);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = contents("report.html");
    // The factors of combination 2, a row each.
    EXPECT_NE(page.find("<td class=\"n\">2</td><td>Both</td><td class=\"n\">1</td>"
                        "<td class=\"n\">1</td><td>Along X</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">2</td><td></td><td class=\"n\">0.5</td>"
                        "<td class=\"n\">2</td><td>Along Z</td>"),
              std::string::npos);
    // The envelope of material 1: element 1 carries 1.5 x 10 / 2 = 7.5 in combination 1.
    EXPECT_NE(page.find("<td class=\"n\">1</td><td class=\"n\">7.5</td><td class=\"n\">1</td>"
                        "<td class=\"n\">1</td>"),
              std::string::npos);
    // The drawing of the envelope, and one of each combination.
    EXPECT_NE(page.find("cablenet: the envelope of 2 combinations"), std::string::npos);
}

TEST(ReportProgram, NamesTheRunsOfAJobOfLoadCasesAlone) {
    ScratchFolder scratch;
    support::write_file("input.txt", sliding_nodes(0.0, 0.0));
    support::write_file("cases.txt", kCases.substr(0, kCases.find(":Combinations")));
    ASSERT_EQ(run_in(scratch.path(), CABLENET_EXE, {"--cases"}).status, 0);
    const support::Run run = run_in(scratch.path(), kReport);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = contents("report.html");
    EXPECT_NE(page.find("Reactions of load case 2, Along Z"), std::string::npos);
    EXPECT_EQ(page.find("Reactions of combination"), std::string::npos);
}

TEST(ReportProgram, RefusesAJobWhoseCasesChangedWithTheReadersMessage) {
    ScratchFolder scratch;
    support::write_file("input.txt", sliding_nodes(0.0, 0.0));
    support::write_file("cases.txt", kCases);
    ASSERT_EQ(run_in(scratch.path(), CABLENET_EXE, {"--cases"}).status, 0);
    // Another factor since the job was solved: envelope.txt is not of this cases.txt.
    std::string changed = kCases;
    changed.replace(changed.find("1 1 1.5"), 7, "1 1 1.6");
    support::write_file("cases.txt", changed);
    const support::Run svg = run_in(scratch.path(), kSvg, {"--envelope"});
    const support::Run report = run_in(scratch.path(), kReport);
    EXPECT_EQ(report.status, 1);
    EXPECT_TRUE(report.err.starts_with("\nraised DATA_ERROR : envelope.txt")) << report.err;
    EXPECT_EQ(report.err, svg.err);
    EXPECT_FALSE(fs::exists("report.html"));
}

}  // namespace
