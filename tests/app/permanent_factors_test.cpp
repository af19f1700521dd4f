// cablenet --cases with factors on what is permanent: load case 0 scales the loads of input.txt
// and the self-weight, and a combination's prestress factors scale the pretension, each checked
// against the reactions and forces worked by hand; and the reactions of the job, reactions.csv
// and the reactions acting together with each extreme in envelope.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "reader/open.hpp"
#include "results/report_reader.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::run_in;
using support::ScratchFolder;
using support::write_file;

const std::string kCablenet = CABLENET_EXE;

// A cable of two elements 5 long between fixed ends, weighing 0.02 a length: 0.2 of self-weight,
// half of each element's on each of its ends, and 0.5 hung on its middle node.
const char kWeighing[] =
    "A weighing cable\n:Run parameters\n0.9 20 1.0E-9 1 2000 5\n"
    ":Nodes\n3\nNo.  X  Y  Z\n1  0.0  0.0  0.0\n2  5.0  0.0  0.0\n3  10.0  0.0  0.0\n"
    ":Materials\n1\nNo.  Modulus  Area  Weight\n1  2.0E8  1.0E-3  0.02\n"
    ":Elements\n2\nNo.  End1  End2  Material\n1  1  2  1\n2  2  3  1\n"
    ":States\n2\nNo.  State  Cut\n1  1  0.01\n2  1  0.01\n"
    ":Supports\n7\nNode  Direction  Displacement\n"
    "1 1 0.0\n1 2 0.0\n1 3 0.0\n2 2 0.0\n3 1 0.0\n3 2 0.0\n3 3 0.0\n"
    ":Loads\n1\nNode  Direction  Force\n2  3  -0.5\n";

const char kFactored[] =
    "Factored permanent loads\n:Load cases\n1\nNo.  Title\n1  Snow and a pull\n"
    ":Case loads\n2\nCase  Node  Direction  Force\n1  2  1  0.3\n1  2  3  -0.2\n"
    ":Combinations\n4\nNo.  Title\n1  Permanent x 1.35\n2  Permanent\n"
    "3  Permanent x 1.35 and snow x 1.5\n4  Permanent x 1 as given\n"
    ":Combination factors\n4\nCombination  Case  Factor\n"
    "1  0  1.35\n3  0  1.35\n3  1  1.5\n4  0  1.0\n";

// The rows of a CSV file of numbers, its header passed over.
std::vector<std::vector<double>> numbers_of(const std::string& name) {
    std::istringstream text(contents(name));
    std::string line;
    std::getline(text, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(text, line)) {
        std::vector<double> row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) row.push_back(std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

// The report of a combination, read to its reactions.
results::Report report(const fs::path& job, int combination) {
    const fs::path there = job / "cases" / std::to_string(combination);
    model::Model model;
    support::read_model(model, contents((there / "input.txt").string()));
    const std::string name = (there / "output.txt").string();
    const reader::File file = reader::open(name.c_str());
    return results::readback(file.get(), name, model);
}

// The reactions hold the factored weight and loads: 1.35 x (0.2 + 0.5) = 0.945 up, split
// evenly between the ends of the symmetric cable, and 1.5 x 0.3 along X against the pull.
TEST(PermanentFactors, ReactionsHoldTheFactoredSelfWeightAndLoads) {
    const ScratchFolder folder;
    write_file((folder.path() / "input.txt").string(), kWeighing);
    write_file((folder.path() / "cases.txt").string(), kFactored);
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    ASSERT_EQ(job.status, 0) << job.err;
    const struct {
        int combination;
        double up, along_x;
    } kExpected[] = {{1, 1.35 * 0.7, 0.0},
                     {2, 0.7, 0.0},
                     {3, 1.35 * 0.7 + 1.5 * 0.2, -1.5 * 0.3},
                     {4, 0.7, 0.0}};
    for (const auto& expected : kExpected) {
        const results::Report solved = report(folder.path(), expected.combination);
        const double up = solved.reaction(1, 3) + solved.reaction(3, 3);
        EXPECT_NEAR(up, expected.up, 1.0E-8) << "combination " << expected.combination;
        EXPECT_NEAR(solved.reaction(1, 1) + solved.reaction(3, 1), expected.along_x, 1.0E-8)
            << "combination " << expected.combination;
        if (expected.along_x == 0.0) {
            EXPECT_NEAR(solved.reaction(1, 3), expected.up / 2.0, 1.0E-8);
        }
    }
    // reactions.csv: every supported node of every combination, summing to the loads.
    const std::vector<std::vector<double>> rows =
        numbers_of((folder.path() / "reactions.csv").string());
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& expected : kExpected) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        int nodes = 0;
        for (const std::vector<double>& row : rows) {
            ASSERT_EQ(row.size(), 6u);
            if (row[0] != expected.combination) continue;
            EXPECT_EQ(row[1], ++nodes == 1 ? 1.0 : nodes == 2 ? 2.0 : 3.0);
            x = x + row[2];
            y = y + row[3];
            z = z + row[4];
            EXPECT_NEAR(row[5], std::sqrt(row[2] * row[2] + row[3] * row[3] + row[4] * row[4]),
                        1.0E-12);
        }
        EXPECT_EQ(nodes, 3);
        EXPECT_NEAR(z, expected.up, 1.0E-8) << "combination " << expected.combination;
        EXPECT_NEAR(x, expected.along_x, 1.0E-8) << "combination " << expected.combination;
        EXPECT_EQ(y, 0.0);
    }
    // The envelope's extreme of each support direction with the node's other reactions in its
    // combination (to the report's nine figures): node 1 holds the most weight in combination 3,
    // and the most of the cable's pretension along X too, as the pull of 0.45 on node 2 adds to
    // it there.
    const std::string envelope = contents((folder.path() / "envelope.txt").string());
    const auto line_of = [&envelope](const std::string& start) {
        const std::size_t at = envelope.find(start);
        return at == std::string::npos ? std::string()
                                       : envelope.substr(at, envelope.find('\r', at) - at);
    };
    const auto acting = [&rows](int combination, int node) {
        for (const std::vector<double>& row : rows)
            if (row[0] == combination && row[1] == node) return row;
        return std::vector<double>{};
    };
    const std::vector<double> node_1 = acting(3, 1);
    ASSERT_EQ(node_1.size(), 6u);
    EXPECT_LT(node_1[2], -400.0);
    EXPECT_GT(node_1[4], 0.6);
    for (const char* extreme : {"    1          Z   largest", "    1          X  smallest"}) {
        std::istringstream words(line_of(extreme));
        std::string node, direction, which;
        int combination = 0;
        double x = 0.0, y = 0.0, z = 0.0, resultant = 0.0;
        words >> node >> direction >> which >> combination >> x >> y >> z >> resultant;
        EXPECT_EQ(combination, 3) << extreme;
        EXPECT_NEAR(x, node_1[2], 1.0E-6) << extreme;
        EXPECT_EQ(y, 0.0) << extreme;
        EXPECT_NEAR(z, node_1[4], 1.0E-8) << extreme;
        EXPECT_NEAR(resultant, node_1[5], 1.0E-6) << extreme;
    }

    // A factor of 1 given to load case 0 writes the same model as none: the title apart.
    const auto model_of = [&folder](int combination) {
        const std::string text = contents(
            (folder.path() / "cases" / std::to_string(combination) / "input.txt").string());
        return text.substr(text.find('\n'));
    };
    EXPECT_EQ(model_of(4), model_of(2));
    EXPECT_NE(model_of(1), model_of(2));
}

// A folder solved for other factors on what is permanent, or another prestress, is no longer its
// combination: the gathering refuses it, naming what differs.
TEST(PermanentFactors, AFolderOfOtherFactorsIsRefusedByTheGathering) {
    const struct {
        const char* from;
        const char* to;
        const char* differs;
    } kChanges[] = {
        {"4  0  1.0\n", "4  0  1.2\n", "cases/4/input.txt differs in material 1: "},
        {":Combination factors\n",
         ":Combination prestress\n1\nCombination  Material  Factor\n2  1  0.9\n"
         ":Combination factors\n",
         "cases/2/input.txt differs in element 1: "},
    };
    for (const auto& change : kChanges) {
        const ScratchFolder folder;
        write_file((folder.path() / "input.txt").string(), kWeighing);
        write_file((folder.path() / "cases.txt").string(), kFactored);
        ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
        std::string cases = kFactored;
        cases.replace(cases.find(change.from), std::string(change.from).size(), change.to);
        write_file((folder.path() / "cases.txt").string(), cases);
        const support::Run gathering = run_in(folder.path(), kCablenet, {"--envelope"});
        EXPECT_EQ(gathering.status, 1);
        EXPECT_NE(gathering.err.find(change.differs), std::string::npos) << gathering.err;
    }
}

// Two cables between fixed ends, each of two elements 5 long through a middle node. Elements 1
// and 2 are shortened by 0.005, a force of T = E A c / (L - c) = 2.0E5 x 0.005 / 4.995 as drawn;
// 0.01 along X on their middle node stretches the one and relieves the other by as much, which
// keeps them straight: f T + 0.005 and f T - 0.005 under a prestress factor f, exactly, as the
// strain of a straight element grows with its length. Elements 3 and 4 are at a prescribed stress
// of 2.0E5 on an area of 5.0E-4, a force of 100 that 0.01 down on their middle node sags but
// does not change: f x 100.
const char kFixedEnds[] =
    "Pretensioned between fixed ends\n:Run parameters\n0.9 20 1.0E-9 1 2000 5\n"
    ":Nodes\n6\nNo.  X  Y  Z\n1  0.0  0.0  0.0\n2  10.0  0.0  0.0\n3  0.0  8.0  0.0\n"
    "4  10.0  8.0  0.0\n5  5.0  0.0  0.0\n6  5.0  8.0  0.0\n"
    ":Materials\n2\nNo.  Modulus  Area  Weight\n1  2.0E8  1.0E-3  0.0\n2  1.6E8  5.0E-4  0.0\n"
    ":Elements\n4\nNo.  End1  End2  Material\n1  1  5  1\n2  5  2  1\n3  3  6  2\n4  6  4  2\n"
    ":States\n4\nNo.  State  Cut\n1  1  0.005\n2  1  0.005\n3  2  2.0E5\n4  2  2.0E5\n"
    ":Supports\n13\nNode  Direction  Displacement\n"
    "1 1 0.0\n1 2 0.0\n1 3 0.0\n2 1 0.0\n2 2 0.0\n2 3 0.0\n"
    "3 1 0.0\n3 2 0.0\n3 3 0.0\n4 1 0.0\n4 2 0.0\n4 3 0.0\n6 1 0.0\n"
    ":Loads\n2\nNode  Direction  Force\n5  1  0.01\n6  3  -0.01\n";

const char kTolerances[] =
    "Prestress tolerances\n:Load cases\n1\nNo.  Title\n1  Nothing more\n:Case loads\n0\n"
    ":Combinations\n3\nNo.  Title\n1  Prestress high\n2  Material 2 low\n3  As drawn\n"
    ":Combination prestress\n3\nCombination  Material  Factor\n"
    "1  0  1.1\n2  0  1.1\n2  2  0.9\n"
    ":Combination factors\n0\n";

TEST(PrestressFactors, ForcesBetweenFixedEndsAreTheFactorTimesTheDrawnOnes) {
    const ScratchFolder folder;
    write_file((folder.path() / "input.txt").string(), kFixedEnds);
    write_file((folder.path() / "cases.txt").string(), kTolerances);
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    ASSERT_EQ(job.status, 0) << job.err;
    const double shortened = 2.0E5 * 0.005 / 4.995;
    const double prescribed = 100.0;
    const struct {
        int combination;
        double state_1, state_2;
    } kExpected[] = {{1, 1.1, 1.1}, {2, 1.1, 0.9}, {3, 1.0, 1.0}};
    for (const auto& expected : kExpected) {
        const results::Report solved = report(folder.path(), expected.combination);
        EXPECT_NEAR(solved.axial_load(1), expected.state_1 * shortened + 0.005, 1.0E-6)
            << "combination " << expected.combination;
        EXPECT_NEAR(solved.axial_load(2), expected.state_1 * shortened - 0.005, 1.0E-6)
            << "combination " << expected.combination;
        for (const int e : {3, 4})
            EXPECT_NEAR(solved.axial_load(e), expected.state_2 * prescribed, 1.0E-6)
                << "combination " << expected.combination << ", element " << e;
    }
}

}  // namespace
