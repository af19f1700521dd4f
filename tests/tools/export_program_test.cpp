// cablenet-export as the engineer runs it after cablenet: the files read back by Python's csv and
// json modules and checked against the schemas (tests/tools/export_check.py), their numbers
// compared with the report's, and the folders it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "model/design.hpp"
#include "model/model.hpp"
#include "post/design.hpp"
#include "post/envelope.hpp"
#include "reader/design.hpp"
#include "reader/open.hpp"
#include "results/envelope_file.hpp"
#include "results/report_reader.hpp"
#include "support/chain.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/record.hpp"
#include "support/scratch.hpp"
#include "support/solved.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::run_in;
using support::ScratchFolder;

const std::string kExport = (fs::path(CABLENET_EXE).parent_path() / "cablenet-export").string();
const std::string kSource = CABLENET_SOURCE_DIR;

// Two cables of prescribed stress 5 (area 1, modulus 1E5) between fixed nodes 10 apart, 6 down
// at the middle node: by hand a sag of 3.75 and cables 6.25 long. The title holds a comma, a
// quote, a UTF-8 letter and a byte that is no UTF-8.
const std::string kTwoCables =
    "Roof \"A\", Z\xc3\xbcrich \xff\n"
    ":Run parameters\n0.9 20 1.0E-9 1 500 5\n"
    ":Nodes\n3\nNo. X Y Z\n1 0.0 0.0 0.0\n2 10.0 0.0 0.0\n3 5.0 0.0 0.0\n"
    ":Materials\n1\nNo. E A W\n1 1.0E5 1.0 0.0\n"
    ":Elements\n2\nNo. End1 End2 Material\n1 1 3 1\n2 3 2 1\n"
    ":States\n2\nNo. State Stress\n1 2 5.0\n2 2 5.0\n"
    ":Supports\n8\nNode Direction Displacement\n"
    "1 1 0.0\n1 2 0.0\n1 3 0.0\n2 1 0.0\n2 2 0.0\n2 3 0.0\n3 1 0.0\n3 2 0.0\n"
    ":Loads\n1\nNode Direction Force\n3 3 -6.0\n";

// The fields of a CSV file that quotes nothing: its rows after the header.
std::vector<std::vector<std::string>> rows_of(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    const std::string text = contents(name);
    std::size_t at = text.find('\n') + 1;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        std::vector<std::string> row;
        for (std::size_t field = at;;) {
            const std::size_t comma = text.find(',', field);
            if (comma == std::string::npos || comma > end) {
                row.push_back(text.substr(field, end - field));
                break;
            }
            row.push_back(text.substr(field, comma - field));
            field = comma + 1;
        }
        rows.push_back(row);
        at = end + 1;
    }
    return rows;
}

double real(const std::string& field) {
    double value = 0.0;
    const auto read = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(read.ec == std::errc() && read.ptr == field.data() + field.size()) << field;
    return value;
}

// Runs cablenet, which must end Optimal, then cablenet-export with the arguments.
support::Run solve_and_export(const ScratchFolder& folder, const std::string& model,
                              const std::vector<std::string>& solving = {},
                              const std::vector<std::string>& exporting = {}) {
    support::write_file("input.txt", model);
    const support::Run run = run_in(folder.path(), CABLENET_EXE, solving);
    EXPECT_EQ(run.status, 0) << run.err;
    return run_in(folder.path(), kExport, exporting);
}

// export_check.py on the folder: "ok" and the titles of the JSON files, or the fault. Skips the
// test where jsonschema is missing.
#define CHECK_WITH_PYTHON(folder, titles)                                               \
    do {                                                                                \
        const support::Run check =                                                      \
            run_in((folder).path(), "python3",                                          \
                   {kSource + "/tests/tools/export_check.py", kSource + "/docs", "."}); \
        if (check.status == 77) GTEST_SKIP() << check.out;                              \
        EXPECT_EQ(check.status, 0) << check.out << check.err;                           \
        EXPECT_EQ(check.out, std::string(titles) + "ok\n");                             \
    } while (false)

// A run with modes: modes.csv beside the other tables, its rows those of modes.txt, and the
// modes in results.json as its schema has them.
TEST(ExportProgram, WritesTheModesOfARunWithThem) {
    ScratchFolder folder;
    // The cables weigh: a net of no mass has no modes.
    const std::string weighing =
        support::replaced(kTwoCables, "1 1.0E5 1.0 0.0\n", "1 1.0E5 1.0 0.1\n");
    const support::Run run = solve_and_export(folder, weighing, {"--modes", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "nodes.csv written\nelements.csv written\nresults.json written\n"
              "cutting.csv written\nmodes.csv written\n");
    CHECK_WITH_PYTHON(folder, "results.json title \"Roof \\\"A\\\", Z\\u00fcrich \\ufffd\"\n");
    // Node 3 moves along Z alone: one mode of the two asked for. It carries 6 and half of each
    // cable's weight, 0.1 * 5 / 2: the two forces of 5 hold 6.5 at a slope of sine 0.65, cosine c,
    // length 5 / c. Across each cable T / L = c, and along Z c (1 - 0.65^2) = c^3; the mass is
    // 0.5 / 9.81: omega^2 = 2 c^3 * 9.81 / 0.5.
    const auto modes = rows_of("modes.csv");
    ASSERT_EQ(modes.size(), 1u);
    const double c = std::sqrt(1.0 - 0.65 * 0.65);
    const double frequency = std::sqrt(2.0 * c * c * c * 9.81 / 0.5) / (2.0 * std::numbers::pi);
    EXPECT_EQ(modes[0][0], "1");
    EXPECT_NEAR(real(modes[0][1]) / frequency, 1.0, 1e-8);
    EXPECT_NEAR(real(modes[0][2]) * frequency, 1.0, 1e-8);
    EXPECT_EQ(modes[0][5], "1");
    EXPECT_NE(
        contents("results.json").find("\"modes\":\"" + support::fingerprint_text("modes.txt")),
        std::string::npos);
    // Solved again without the option: no modes, and an export without them.
    const support::Run plain = solve_and_export(folder, weighing);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(std::filesystem::exists("modes.csv"));
    EXPECT_FALSE(std::filesystem::exists("modes.txt"));
    CHECK_WITH_PYTHON(folder, "results.json title \"Roof \\\"A\\\", Z\\u00fcrich \\ufffd\"\n");
}

TEST(ExportProgram, WritesTablesThatPythonReadsWithTheReportsNumbers) {
    ScratchFolder folder;
    const support::Run run = solve_and_export(folder, kTwoCables);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "nodes.csv written\nelements.csv written\nresults.json written\n"
              "cutting.csv written\n");
    EXPECT_EQ(folder.listing(),
              "autocad.scr cutting.csv elements.csv input.txt nodes.csv output.txt results.json "
              "status.txt");
    // The title as JSON holds it: the quote escaped, the letter kept, the stray byte U+FFFD.
    CHECK_WITH_PYTHON(folder, "results.json title \"Roof \\\"A\\\", Z\\u00fcrich \\ufffd\"\n");
    // The record of the run, as status.txt holds it and as the files beside it are.
    EXPECT_NE(contents("results.json")
                  .find("\"record\":{\"program\":\"cablenet " CABLENET_VERSION "\",\"input\":\"" +
                        support::fingerprint_text("input.txt") + "\",\"cases\":null,\"output\":\"" +
                        support::fingerprint_text("output.txt") + "\""),
              std::string::npos)
        << contents("results.json").substr(0, 1200);

    model::Model model;
    support::read_model(model, kTwoCables);
    const results::Report report = results::readback(model);
    const auto nodes = rows_of("nodes.csv");
    ASSERT_EQ(nodes.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const auto& row = nodes[static_cast<std::size_t>(i - 1)];
        const double expected[] = {report.displ_x(i), report.displ_y(i), report.displ_z(i),
                                   report.coord_x(i), report.coord_y(i), report.coord_z(i)};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(real(row[static_cast<std::size_t>(4 + k)]), expected[k])
                << "node " << i << " column " << 4 + k;
        for (int k = 1; k <= 3; ++k) {
            const std::string& reaction = row[static_cast<std::size_t>(12 + k)];
            // Node 3 is free along Z: no reaction there.
            if (i == 3 && k == 3)
                EXPECT_EQ(reaction, "");
            else
                EXPECT_EQ(real(reaction), report.reaction(i, k)) << "node " << i << " " << k;
        }
    }
    EXPECT_EQ(nodes[2][9], "-3.75");
    EXPECT_EQ(nodes[0][13] + " " + nodes[0][14] + " " + nodes[0][15], "-4 0 3");

    const auto elements = rows_of("elements.csv");
    ASSERT_EQ(elements.size(), 2u);
    for (int e = 1; e <= 2; ++e) {
        const auto& row = elements[static_cast<std::size_t>(e - 1)];
        EXPECT_EQ(real(row[6]), report.axial_load(e));
        // Stress 5 / 1; strain 5 / 1E5; 6.25 long in equilibrium, and unstressed by hand
        // 6.25 / (1 + 5 / 1E5) = 6.2496875156242...
        EXPECT_EQ(
            row[4] + " " + row[5] + " " + row[7] + " " + row[8] + " " + row[10] + " " + row[11],
            "cable 2 5 5e-05 6.25 false");
        EXPECT_NEAR(real(row[9]), 6.249687515624219, 1e-14);
    }

    // The cutting list: one cable of both elements, from node 1; under a manufacturing force of
    // 100, each length 1 + 100 / 1E5 times as long.
    auto pieces = rows_of("cutting.csv");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0][0] + " " + pieces[0][4] + " " + pieces[0][5] + " " + pieces[0][6],
              "1 1 1 3");
    EXPECT_EQ(pieces[1][0] + " " + pieces[1][4] + " " + pieces[1][5] + " " + pieces[1][6],
              "1 2 3 2");
    EXPECT_NEAR(real(pieces[1][10]), 2.0 * 6.249687515624219, 1e-13);
    ASSERT_EQ(run_in(folder.path(), kExport, {"--pretension", "100"}).status, 0);
    pieces = rows_of("cutting.csv");
    EXPECT_EQ(pieces[0][7], "100");
    EXPECT_NEAR(real(pieces[0][8]), 6.249687515624219 * 1.001, 1e-13);
    EXPECT_NEAR(real(pieces[1][11]), 2.0 * 6.249687515624219 * 1.001, 1e-13);
}

// Under --tension-only the hogging cable of the crossing goes slack; the same net solved without
// the option has no slack element, whatever its loads.
TEST(ExportProgram, SlackElementsOnlyInATensionOnlyRun) {
    const std::string crossing = contents(kSource + "/tests/cases/crossing-tension-only/input.txt");
    for (const bool tension_only : {true, false}) {
        ScratchFolder folder;
        const support::Run run = solve_and_export(
            folder, crossing,
            tension_only ? std::vector<std::string>{"--tension-only"} : std::vector<std::string>{});
        ASSERT_EQ(run.status, 0) << run.err;
        CHECK_WITH_PYTHON(folder, "results.json title " + std::string("\"") +
                                      support::first_line(crossing) + "\"\n");
        int slack = 0;
        for (const auto& row : rows_of("elements.csv")) {
            slack += row[11] == "true";
            if (row[11] == "true") {
                EXPECT_EQ(row[6], "0");
            }
        }
        EXPECT_EQ(slack, tension_only ? 2 : 0);
        EXPECT_NE(contents("results.json")
                      .find(tension_only ? "\"tension_only\":true" : "\"tension_only\":false"),
                  std::string::npos);
    }
}

TEST(ExportProgram, RefusesAReportOfAnotherInputAndWritesNothing) {
    ScratchFolder folder;
    ASSERT_EQ(solve_and_export(folder, kTwoCables).status, 0);
    support::write_file("nodes.csv", "earlier\n");
    // Node 3 moved after the run.
    std::string moved = kTwoCables;
    moved.replace(moved.find("3 5.0 0.0 0.0"), 13, "3 5.5 0.0 0.0");
    support::write_file("input.txt", moved);
    const support::Run run = run_in(folder.path(), kExport);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("raised DATA_ERROR : output.txt:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("output.txt is not the report of this input.txt"), std::string::npos)
        << run.err;
    EXPECT_EQ(contents("nodes.csv"), "earlier\n");
}

// The files take their place together: one that cannot leaves every other as it was.
TEST(ExportProgram, AllFilesOrNone) {
    ScratchFolder folder;
    ASSERT_EQ(solve_and_export(folder, kTwoCables).status, 0);
    support::write_file("nodes.csv", "earlier\n");
    fs::remove("results.json");
    fs::remove("cutting.csv");
    fs::create_directory("cutting.csv");
    const support::Run run = run_in(folder.path(), kExport);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\nraised USE_ERROR : cutting.csv cannot be replaced: Is a directory\n");
    EXPECT_EQ(contents("nodes.csv"), "earlier\n");
    EXPECT_EQ(folder.listing(),
              "autocad.scr cutting.csv elements.csv input.txt nodes.csv output.txt status.txt");
}

// A negative count reads as an empty section: the run of a net without elements is exported as
// that of the same net with a count of 0.
TEST(ExportProgram, ANegativeElementCountReadsAsAnEmptySection) {
    const std::string model = contents(kSource + "/tests/cases/no-elements/input.txt");
    std::string negative = model;
    negative.replace(negative.find(":Elements\n0\n"), 12, ":Elements\n-2\n");
    ScratchFolder folder;
    std::vector<std::string> tables[2];
    for (int i = 0; i < 2; ++i) {
        support::write_file("input.txt", i == 0 ? model : negative);
        ASSERT_EQ(run_in(folder.path(), CABLENET_EXE).status, 2);
        const support::Run run = run_in(folder.path(), kExport);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* name : {"nodes.csv", "elements.csv", "cutting.csv"})
            tables[i].push_back(contents(name));
        EXPECT_NE(contents("results.json").find("\"elements\":0,"), std::string::npos);
    }
    EXPECT_EQ(tables[1], tables[0]);
}

// Two combinations of the two cables: the middle node pulled down further, and lifted.
const std::string kCases =
    "Cases of the two cables\n"
    ":Load cases\n2\nNo. Title\n1 Down\n2 Up\n"
    ":Case loads\n2\nCase Node Direction Force\n1 3 3 -2.0\n2 3 3 1.5\n"
    ":Combinations\n2\nNo. Title\n1 Snow, \"heavy\"\n2 Wind\n"
    ":Combination factors\n2\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n";

// In the folder of cases.txt the envelope is exported, alone, and with the run of input.txt
// once cablenet has solved it there too.
TEST(ExportProgram, TheEnvelopeOfAFolderOfCombinations) {
    ScratchFolder folder;
    support::write_file("input.txt", kTwoCables);
    support::write_file("cases.txt", kCases);
    const support::Run cases = run_in(folder.path(), CABLENET_EXE, {"--cases"});
    ASSERT_EQ(cases.status, 0) << cases.err;
    support::Run run = run_in(folder.path(), kExport);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "envelope.csv written\nenvelope.json written\nenvelope_reactions.csv written\n");
    EXPECT_EQ(folder.listing(),
              "cases cases.txt envelope.csv envelope.json envelope.txt envelope_reactions.csv "
              "input.txt reactions.csv");
    CHECK_WITH_PYTHON(folder, "envelope.json title \"Roof \\\"A\\\", Z\\u00fcrich \\ufffd\"\n");

    model::Model model;
    support::read_model(model, kTwoCables);
    const results::Envelope envelope = results::read_envelope(model);
    const auto rows = rows_of("envelope.csv");
    ASSERT_EQ(rows.size(), 2u);
    for (int e = 1; e <= 2; ++e) {
        const auto& row = rows[static_cast<std::size_t>(e - 1)];
        const results::ElementEnvelope& values = envelope.elements(e);
        EXPECT_EQ(real(row[5]), values.largest.value);
        EXPECT_EQ(row[6], std::to_string(values.largest.combination));
        EXPECT_EQ(real(row[7]), values.smallest.value);
        EXPECT_EQ(row[8], std::to_string(values.smallest.combination));
        // State 2: the prescribed 5 in every combination, the first governing.
        EXPECT_EQ(row[5] + " " + row[6] + " " + row[9] + " " + row[10], "5 1 0 ");
    }
    EXPECT_NE(contents("envelope.json").find("\"title\":\"Snow, \\\"heavy\\\"\""),
              std::string::npos);
    // Each extreme of a support direction with the node's reactions in its combination.
    const auto extremes = rows_of("envelope_reactions.csv");
    ASSERT_EQ(extremes.size(), 2 * envelope.supports.size());
    for (std::size_t at = 0; at < envelope.supports.size(); ++at) {
        const results::SupportEnvelope& support = envelope.supports[at];
        for (const bool large : {true, false}) {
            const auto& row = extremes[2 * at + (large ? 0 : 1)];
            const results::Governing& extreme = large ? support.largest : support.smallest;
            const results::Reactions& force = large ? support.with_largest : support.with_smallest;
            EXPECT_EQ(row[0], std::to_string(support.node));
            EXPECT_EQ(row[1], std::string(1, "xyz"[support.direction - 1]));
            EXPECT_EQ(row[2], large ? "largest" : "smallest");
            EXPECT_EQ(real(row[3]), extreme.value);
            EXPECT_EQ(row[4], std::to_string(extreme.combination));
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(real(row[static_cast<std::size_t>(4 + k)]), force(k));
            EXPECT_EQ(real(row[3]), force(support.direction));
            EXPECT_EQ(real(row[8]), results::resultant(force));
        }
    }

    ASSERT_EQ(run_in(folder.path(), CABLENET_EXE).status, 0);
    run = run_in(folder.path(), kExport);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "nodes.csv written\nelements.csv written\nresults.json written\n"
              "cutting.csv written\nenvelope.csv written\nenvelope.json written\n"
              "envelope_reactions.csv written\n");
    CHECK_WITH_PYTHON(folder,
                      "results.json title \"Roof \\\"A\\\", Z\\u00fcrich \\ufffd\"\n"
                      "envelope.json title \"Roof \\\"A\\\", Z\\u00fcrich \\ufffd\"\n");
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    bool solved;  // whether cablenet has run in the folder
    bool cases;   // whether the folder holds cases.txt
    const char* error;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

const Refusal kRefusals[] = {
    {"NoReport",
     {},
     false,
     false,
     "\nraised NAME_ERROR : output.txt: cannot be opened (No such file or directory)\n"},
    // A folder of combinations whose envelope has not been gathered.
    {"NoEnvelope",
     {},
     false,
     true,
     "\nraised NAME_ERROR : envelope.txt: cannot be opened (No such file or directory)\n"},
    {"AFileName",
     {"output.txt"},
     true,
     false,
     "\nraised USE_ERROR : cablenet-export takes no file name: run it in the folder of the run, "
     "found \"output.txt\"\n"},
    {"NegativeForce",
     {"--pretension", "-1"},
     true,
     false,
     "\nraised USE_ERROR : cablenet-export: --pretension: expected a number of 0 or more, found "
     "\"-1\""},
    {"ForceNotANumber",
     {"--pretension", "nan"},
     true,
     false,
     "\nraised USE_ERROR : cablenet-export: --pretension: expected a number of 0 or more, found "
     "\"nan\""},
    {"NoBend",
     {"--bend", "0"},
     true,
     false,
     "\nraised USE_ERROR : cablenet-export: --bend: expected a number between 0 and 180, found "
     "\"0\""},
};

class ExportRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ExportRefusal, EndsWithTheErrorAndNoFile) {
    const Refusal& c = GetParam();
    ScratchFolder folder;
    support::write_file("input.txt", kTwoCables);
    if (c.cases) support::write_file("cases.txt", kCases);
    if (c.solved) {
        ASSERT_EQ(run_in(folder.path(), CABLENET_EXE).status, 0);
    }
    const std::string before = folder.listing();
    const support::Run run = run_in(folder.path(), kExport, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.substr(0, std::string(c.error).size()), c.error) << run.err;
    EXPECT_EQ(folder.listing(), before);
}

INSTANTIATE_TEST_SUITE_P(ExportProgram, ExportRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// A mast of two bars of CHS 273 x 10 (material 2), held sideways at its middle, and three guys
// (material 1) from its top; design.txt gives both materials their resistances.
const std::string kMast =
    "Guyed mast, kN and m\n:Run parameters\n0.9 20 1.0E-4 1.0 2000 5\n"
    ":Nodes\n6\nNo. X Y Z\n1 0 0 0\n2 0 0 5\n3 0 0 10\n4 10 0 0\n5 -5 8.660254 0\n"
    "6 -5 -8.660254 0\n"
    ":Materials\n2\nNo. E A W\n1 1.6E8 1.5E-4 0.012\n2 2.1E8 0.008262 0.65 bar CHS 273x10\n"
    ":Elements\n5\nNo. End1 End2 Material\n1 1 2 2\n2 2 3 2\n3 3 4 1\n4 3 5 1\n5 3 6 1\n"
    ":States\n3\nNo. State Cut\n3 1 0.01\n4 1 0.01\n5 1 0.01\n"
    ":Supports\n14\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n4 1 0\n4 2 0\n4 3 0\n"
    "5 1 0\n5 2 0\n5 3 0\n6 1 0\n6 2 0\n6 3 0\n:Loads\n0\n";
const std::string kMastCases =
    "Cases of the mast\n:Load cases\n2\nNo. Title\n1 Down\n2 Sideways\n"
    ":Case loads\n3\nCase Node Direction Force\n1 3 3 -300\n2 3 1 20\n2 3 3 -100\n"
    ":Combinations\n2\nNo. Title\n1 Down\n2 Sideways\n"
    ":Combination factors\n2\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n";
const std::string kMastDesign =
    "Design data of the mast\n:Cables\n1\nMaterial Breaking_load Partial_factor "
    "Manufacturing_force End_allowance\n1 280.0 1.65 10.0 0.1\n"
    ":Bars\n1\nMaterial Yield_strength Second_moment Length_factor Imperfection Partial_factor\n"
    "2 355000.0 6.65E-5 1.0 0.21 1.0\n";

// Each element's largest utilisation over the combinations' reports, worked out again from them.
std::vector<double> largest_utilisations() {
    model::Model model;
    support::read_model(model, kMast);
    model::Design design;
    const support::MemoryFile file(kMastDesign);
    reader::design(design, model, file.get(), "design.txt");
    std::vector<double> most(5, -1.0);
    for (const char* folder : {"cases/1/", "cases/2/"}) {
        model::Model net;
        support::read_model(net, contents(std::string(folder) + "input.txt"));
        const results::Report report = results::readback(
            reader::open((std::string(folder) + "output.txt").c_str()).get(), "output.txt", net);
        const std::vector<post::Check> checks = post::checks(net, design, report);
        for (std::size_t e = 0; e < 5; ++e) most[e] = std::max(most[e], checks[e].utilisation);
    }
    return most;
}

TEST(ExportProgram, TheUtilisationsOfAJobBesideDesignData) {
    ScratchFolder folder;
    support::write_file("input.txt", kMast);
    support::write_file("cases.txt", kMastCases);
    support::write_file("design.txt", kMastDesign);
    const support::Run cases = run_in(folder.path(), CABLENET_EXE, {"--cases"});
    ASSERT_EQ(cases.status, 0) << cases.err;
    EXPECT_NE(cases.out.find("most used of material 1: element "), std::string::npos) << cases.out;
    EXPECT_NE(cases.out.find("most used of material 2: element 1, utilisation "), std::string::npos)
        << cases.out;
    support::Run run = run_in(folder.path(), kExport);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = rows_of("envelope.csv");
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<double> most = largest_utilisations();
    for (std::size_t e = 0; e < 5; ++e) {
        ASSERT_EQ(rows[e].size(), 13u);
        // envelope.txt keeps the report's nine figures.
        EXPECT_NEAR(real(rows[e][11]), most[e], 1e-8 * most[e]) << "element " << e + 1;
    }
    // Down governs the mast: 300 and more on a member 10 long, whose buckling resistance is
    // about 1145 (L = 10: N_cr = 1378.3, lambda = 1.4587, chi = 0.3904).
    EXPECT_EQ(rows[0][12], "1");
    EXPECT_GT(most[0], 300.0 / 1146.0);
    EXPECT_LT(most[0], 0.33);
    CHECK_WITH_PYTHON(folder, "envelope.json title \"Guyed mast, kN and m\"\n");

    // envelope.svg in the colours of the largest utilisations, each told on hover.
    const std::string svg = (fs::path(CABLENET_EXE).parent_path() / "cablenet-svg").string();
    run = run_in(folder.path(), svg, {"--envelope", "--utilisation"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string drawing = contents("envelope.svg");
    EXPECT_NE(drawing.find("Largest utilisation, axial load over resistance"), std::string::npos);
    EXPECT_NE(drawing.find("largest utilisation " + rows[0][11].substr(0, 6)), std::string::npos)
        << rows[0][11];

    // Other design data than the envelope's: its utilisations are of other resistances.
    support::write_file("design.txt", kMastDesign + "\n");
    run = run_in(folder.path(), kExport);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("DATA_ERROR : envelope.txt: design.txt is not the one the envelope "
                           "was gathered for"),
              std::string::npos)
        << run.err;
}

TEST(ExportProgram, ARunBesideDesignDataHasItsUtilisations) {
    ScratchFolder folder;
    support::write_file("design.txt", kMastDesign);
    std::string model = kMast;
    model.replace(model.find(":Loads\n0\n"), 9, ":Loads\n1\nNode Dir Force\n3 3 -300\n");
    const support::Run run = solve_and_export(folder, model);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = rows_of("elements.csv");
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t e = 0; e < 2; ++e) {
        // The bar: |N| over the buckling resistance of its member of both elements.
        const double n = real(rows[e][6]);
        const double length = real(rows[e][14]);
        EXPECT_NEAR(length, 10.0, 0.01);
        EXPECT_EQ(real(rows[e][12]),
                  post::buckling(2.1E8, 0.008262,
                                 model::MaterialDesign{model::Designed::bar, 0, 0, 0, 355000.0,
                                                       6.65E-5, 1.0, 0.21, 1.0, 0},
                                 length)
                      .resistance);
        EXPECT_EQ(real(rows[e][13]), -n / real(rows[e][12]));
        EXPECT_EQ(rows[e][15], "false");
    }
    for (std::size_t e = 2; e < 5; ++e) {
        EXPECT_EQ(real(rows[e][12]), 280.0 / 1.65);
        EXPECT_EQ(real(rows[e][13]), real(rows[e][6]) / (280.0 / 1.65));
        EXPECT_EQ(rows[e][14], "");
    }
    // Each guy made under 10 with 0.1 at each end of it: 0.1 to the first mark.
    const auto pieces = rows_of("cutting.csv");
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[2][7], "10");
    EXPECT_EQ(pieces[2][9], "0.1");
    EXPECT_EQ(real(pieces[2][11]), real(pieces[2][10]) + 0.1);
    CHECK_WITH_PYTHON(folder, "results.json title \"Guyed mast, kN and m\"\n");
}

TEST(ExportProgram, AFaultOfDesignDataEndsTheJobBeforeAnyRun) {
    ScratchFolder folder;
    support::write_file("input.txt", kMast);
    support::write_file("cases.txt", kMastCases);
    support::write_file("design.txt", ":Bars\n1\nMaterial ...\n1 355000 6.65E-5 1 0.21 1\n");
    const support::Run cases = run_in(folder.path(), CABLENET_EXE, {"--cases"});
    EXPECT_EQ(cases.status, 1);
    EXPECT_NE(cases.err.find("DATA_ERROR : design.txt:4:1: material 1 is a cable in input.txt"),
              std::string::npos)
        << cases.err;
    EXPECT_EQ(folder.listing(), "cases.txt design.txt input.txt");
}

TEST(ExportProgram, AnEnvelopeGatheredWithoutDesignDataHasNoUtilisationsToDraw) {
    ScratchFolder folder;
    support::write_file("input.txt", kMast);
    support::write_file("cases.txt", kMastCases);
    ASSERT_EQ(run_in(folder.path(), CABLENET_EXE, {"--cases"}).status, 0);
    // Written after the gathering: the export says the envelope has none, the drawing refuses.
    support::write_file("design.txt", kMastDesign);
    support::Run run = run_in(folder.path(), kExport);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("envelope.txt was gathered without design.txt"), std::string::npos)
        << run.out;
    EXPECT_EQ(rows_of("envelope.csv")[0].size(), 11u);
    const std::string svg = (fs::path(CABLENET_EXE).parent_path() / "cablenet-svg").string();
    run = run_in(folder.path(), svg, {"--envelope", "--utilisation"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("USE_ERROR : cablenet-svg: envelope.txt holds no utilisations: gather "
                           "it again beside design.txt (cablenet --envelope)"),
              std::string::npos)
        << run.err;
}

}  // namespace
