// The cutting list on nets worked by hand: which elements a piece is made of and in which
// direction it runs, and the lengths and clamp marks along it, also under a manufacturing force.
#include "post/cutting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "export/cutting_csv.hpp"
#include "model/design.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

using support::contents;
using support::ScratchFolder;

struct Node {
    double x, y, z;
};
struct Member {
    int end_1, end_2, material;
};
struct Cut {
    int element;
    double cut;
};

// A model file of the nodes and elements, every node fixed; materials 1 and 2 are cables of
// modulus 8 and area 1, material 3 a bar, material 4 a sliding cable.
std::string net(const std::vector<Node>& nodes, const std::vector<Member>& members,
                const std::vector<Cut>& cuts = {}) {
    std::string text = ":Run parameters\n0.9 20 1.0E-6 1 500 5\n:Nodes\n" +
                       std::to_string(nodes.size()) + "\nNo. X Y Z\n";
    for (std::size_t i = 0; i < nodes.size(); ++i)
        text += std::to_string(i + 1) + " " + std::to_string(nodes[i].x) + " " +
                std::to_string(nodes[i].y) + " " + std::to_string(nodes[i].z) + "\n";
    text +=
        ":Materials\n4\nNo. E A W\n1 8 1 0\n2 8 1 0\n3 8 1 0 bar\n4 8 1 0 sliding\n"
        ":Elements\n" +
        std::to_string(members.size()) + "\nNo. End1 End2 Material\n";
    for (std::size_t e = 0; e < members.size(); ++e)
        text += std::to_string(e + 1) + " " + std::to_string(members[e].end_1) + " " +
                std::to_string(members[e].end_2) + " " + std::to_string(members[e].material) + "\n";
    text += ":States\n" + std::to_string(cuts.size()) + "\nNo. State Cut\n";
    for (const Cut& cut : cuts)
        text += std::to_string(cut.element) + " 1 " + std::to_string(cut.cut) + "\n";
    text += ":Supports\n" + std::to_string(3 * nodes.size()) + "\nNode Direction Displacement\n";
    for (std::size_t i = 1; i <= nodes.size(); ++i)
        for (int k = 1; k <= 3; ++k) text += std::to_string(i) + " " + std::to_string(k) + " 0\n";
    return text + ":Loads\n0\n";
}

model::Model read(const std::string& text) {
    model::Model model;
    support::read_model(model, text);
    return model;
}

// Each piece as its elements in order, each element as "E:FROM>TO".
std::vector<std::string> described(const post::Pieces& pieces) {
    std::vector<std::string> found;
    for (const post::Piece& piece : pieces.pieces) {
        std::string text = piece.bar ? "bar" : "cable";
        for (int k = 0; k < piece.count; ++k) {
            const post::Step& s = pieces.steps[static_cast<std::size_t>(piece.first + k)];
            text += " " + std::to_string(s.element) + ":" + std::to_string(s.from) + ">" +
                    std::to_string(s.to);
        }
        found.push_back(text);
    }
    return found;
}

// cutting.csv of the model, with the report's equilibrium at the net as given.
std::string cutting_csv(const model::Model& model, double force, const model::Design& design = {}) {
    results::Report report;
    report.coord_x = NLP::Vector(model.node_count);
    report.coord_y = NLP::Vector(model.node_count);
    report.coord_z = NLP::Vector(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        report.coord_x(i) = model.coord_x(i);
        report.coord_y(i) = model.coord_y(i);
        report.coord_z(i) = model.coord_z(i);
    }
    results::TextFile file("cutting.csv");
    exporting::write_cutting_csv(file, model, report, post::pieces_of_net(model), design, force);
    file.close();
    return contents("cutting.csv");
}

const std::string kHeader =
    "piece,type,material,position,element,from_node,to_node,force,length,mark_from,mark_to,"
    "piece_length\n";

// Nodes 1 to 4 on a line at X = 0, 3, 7, 12; element 1 joins nodes 2 and 3 (4 long, cut by 0.5),
// element 2 nodes 4 and 3 (5 long, drawn backwards), element 3 nodes 1 and 2 (3 long).
const std::vector<Node> kLine = {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {12, 0, 0}};
const std::vector<Member> kLineMembers = {{2, 3, 1}, {4, 3, 1}, {1, 2, 1}};

TEST(Cutting, AStraightCableOfThreeElementsIsOnePieceFromItsLowerNumberedEnd) {
    ScratchFolder folder;
    const model::Model model = read(net(kLine, kLineMembers, {{1, 0.5}}));
    // Its end elements are 2 (at node 4) and 3 (at node 1): it runs from element 2's end.
    EXPECT_EQ(described(post::pieces_of_net(model)),
              std::vector<std::string>({"cable 2:4>3 1:3>2 3:2>1"}));
    // Lengths 5, 4 - 0.5 and 3; marks 0, 5, 8.5, 11.5.
    EXPECT_EQ(cutting_csv(model, 0.0), kHeader +
                                           "1,cable,1,1,2,4,3,0,5,0,5,11.5\n"
                                           "1,cable,1,2,1,3,2,0,3.5,5,8.5,11.5\n"
                                           "1,cable,1,3,3,2,1,0,3,8.5,11.5,11.5\n");
    // Under a force of 1 each length is 1 + 1 / (8 * 1) = 1.125 times as long: 5.625, 3.9375,
    // 3.375.
    EXPECT_EQ(cutting_csv(model, 1.0), kHeader +
                                           "1,cable,1,1,2,4,3,1,5.625,0,5.625,12.9375\n"
                                           "1,cable,1,2,1,3,2,1,3.9375,5.625,9.5625,12.9375\n"
                                           "1,cable,1,3,3,2,1,1,3.375,9.5625,12.9375,12.9375\n");
}

// Design data for material 1: made under a force of 1, with 0.25 added at each end of a piece.
model::Design made_of_one(const model::Model& model) {
    model::Design design;
    design.given = true;
    design.materials = NLP::Array<model::MaterialDesign>(model.materials.length());
    design.materials(1).as = model::Designed::cable;
    design.materials(1).breaking_load = 100.0;
    design.materials(1).partial_factor = 1.65;
    design.materials(1).manufacturing_force = 1.0;
    design.materials(1).end_allowance = 0.25;
    return design;
}

TEST(Cutting, ACableIsMadeUnderItsMaterialsForceWithItsEndAllowances) {
    ScratchFolder folder;
    // The line of three elements, and a cable of material 2 from node 1 to node 5 (3 long),
    // which design.txt does not name: it is made under the force of the command line.
    std::vector<Node> nodes = kLine;
    nodes.push_back({0, 3, 0});
    std::vector<Member> members = kLineMembers;
    members.push_back({1, 5, 2});
    const model::Model model = read(net(nodes, members, {{1, 0.5}}));
    // Material 1 under its force of 1: lengths 5.625, 3.9375, 3.375 as above; marks from the cut
    // end, 0.25 before the first node: 0.25, 5.875, 9.8125, 13.1875, and the piece 13.4375 with
    // the 0.25 after the last node. Material 2 under 2: 3 (1 + 2 / 8) = 3.75, no allowance.
    EXPECT_EQ(cutting_csv(model, 2.0, made_of_one(model)),
              kHeader +
                  "1,cable,1,1,2,4,3,1,5.625,0.25,5.875,13.4375\n"
                  "1,cable,1,2,1,3,2,1,3.9375,5.875,9.8125,13.4375\n"
                  "1,cable,1,3,3,2,1,1,3.375,9.8125,13.1875,13.4375\n"
                  "2,cable,2,1,4,1,5,2,3.75,0,3.75,3.75\n");
}

TEST(Cutting, TheBendAboveWhichACableIsCutIsGiven) {
    // Three elements round a corner of 40 degrees at node 2: one piece below a limit of 45, two
    // at the default 30.
    const double c = std::cos(40.0 * std::numbers::pi / 180.0);
    const double s = std::sin(40.0 * std::numbers::pi / 180.0);
    const model::Model model =
        read(net({{0, 0, 0}, {4, 0, 0}, {4 + 4 * c, 4 * s, 0}}, {{1, 2, 1}, {2, 3, 1}}));
    EXPECT_EQ(post::pieces_of_net(model).pieces.size(), 2u);
    EXPECT_EQ(post::pieces_of_net(model, 45.0).pieces.size(), 1u);
}

// Two cables along X (at Y = 2 and 3) crossing two along Y (at X = 1 and 3), each from an edge
// node to an edge node over the two crossings:
//   nodes 1 (1, 2), 2 (3, 2), 3 (1, 3), 4 (3, 3) the crossings; 5 (0, 2), 6 (6, 2), 7 (0, 3),
//   8 (6, 3) the ends of the X cables; 9 (1, 0), 10 (1, 7), 11 (3, 0), 12 (3, 7) of the Y cables.
//   Along X: elements 1 (5-1, 1 long), 2 (1-2, 2), 3 (2-6, 3); 4 (7-3, 1), 5 (3-4, 2 cut by
//   0.5), 6 (4-8, 3).
//   Along Y: elements 7 (9-1, 2), 8 (1-3, 1), 9 (3-10, 4); 10 (12-4, 4), 11 (4-2, 1),
//   12 (2-11, 2), the last cable drawn from its far end.
// At each crossing the two elements of a cable run straight on (no bend) and meet the other
// cable's at a right angle: four pieces of three elements.
TEST(Cutting, ATwoByTwoNetIsFourCablesWithTheirMarks) {
    ScratchFolder folder;
    const std::vector<Node> nodes = {{1, 2, 0}, {3, 2, 0}, {1, 3, 0}, {3, 3, 0},
                                     {0, 2, 0}, {6, 2, 0}, {0, 3, 0}, {6, 3, 0},
                                     {1, 0, 0}, {1, 7, 0}, {3, 0, 0}, {3, 7, 0}};
    const std::vector<Member> members = {{5, 1, 1},  {1, 2, 1},  {2, 6, 1}, {7, 3, 1},
                                         {3, 4, 1},  {4, 8, 1},  {9, 1, 1}, {1, 3, 1},
                                         {3, 10, 1}, {12, 4, 1}, {4, 2, 1}, {2, 11, 1}};
    const model::Model model = read(net(nodes, members, {{5, 0.5}}));
    EXPECT_EQ(
        described(post::pieces_of_net(model)),
        std::vector<std::string>({"cable 1:5>1 2:1>2 3:2>6", "cable 4:7>3 5:3>4 6:4>8",
                                  "cable 7:9>1 8:1>3 9:3>10", "cable 10:12>4 11:4>2 12:2>11"}));
    EXPECT_EQ(cutting_csv(model, 0.0), kHeader +
                                           "1,cable,1,1,1,5,1,0,1,0,1,6\n"
                                           "1,cable,1,2,2,1,2,0,2,1,3,6\n"
                                           "1,cable,1,3,3,2,6,0,3,3,6,6\n"
                                           "2,cable,1,1,4,7,3,0,1,0,1,5.5\n"
                                           "2,cable,1,2,5,3,4,0,1.5,1,2.5,5.5\n"
                                           "2,cable,1,3,6,4,8,0,3,2.5,5.5,5.5\n"
                                           "3,cable,1,1,7,9,1,0,2,0,2,7\n"
                                           "3,cable,1,2,8,1,3,0,1,2,3,7\n"
                                           "3,cable,1,3,9,3,10,0,4,3,7,7\n"
                                           "4,cable,1,1,10,12,4,0,4,0,4,7\n"
                                           "4,cable,1,2,11,4,2,0,1,4,5,7\n"
                                           "4,cable,1,3,12,2,11,0,2,5,7,7\n");
}

// How the rule joins elements at a node: by the bend, the material, bars apart.
struct JoinCase {
    const char* name;
    std::vector<Node> nodes;
    std::vector<Member> members;
    std::vector<std::string> pieces;
};

std::ostream& operator<<(std::ostream& out, const JoinCase& c) { return out << c.name; }

const JoinCase kJoinCases[] = {
    // Bent by 90 degrees at node 2: two pieces.
    {"RightAngle",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
     {{1, 2, 1}, {2, 3, 1}},
     {"cable 1:1>2", "cable 2:2>3"}},
    // Bent by atan(1/4), 14 degrees, in elevation: one piece.
    {"SlightBend",
     {{0, 0, 0}, {4, 0, 0}, {8, 0, 1}},
     {{1, 2, 1}, {2, 3, 1}},
     {"cable 1:1>2 2:2>3"}},
    // Bent by atan(2/3), 34 degrees, beyond the limit: two pieces.
    {"BeyondTheLimit",
     {{0, 0, 0}, {3, 0, 0}, {6, 2, 0}},
     {{1, 2, 1}, {2, 3, 1}},
     {"cable 1:1>2", "cable 2:2>3"}},
    // In line but of two materials: two pieces.
    {"TwoMaterials",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
     {{1, 2, 1}, {2, 3, 2}},
     {"cable 1:1>2", "cable 2:2>3"}},
    // A bar in line with two cables is a piece of its own, and parts them.
    {"BarBetween",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
     {{1, 2, 1}, {2, 3, 3}, {3, 4, 1}},
     {"cable 1:1>2", "bar 2:2>3", "cable 3:3>4"}},
    // Three in line at node 2 (elements 1, 2 and 3 on one side, 2 straight on): the straightest
    // pair, 1 and 2, is joined; element 3 (bent by 11 degrees from 1) stays alone.
    {"StraightestPairFirst",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0.2, 0}},
     {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}},
     {"cable 1:1>2 2:2>3", "cable 3:2>4"}},
    // Two bends alike at node 2 (elements 2 and 3 each 14 degrees off element 1): the pair of
    // the lower numbers, 1 and 2, is joined.
    {"TieToLowerNumbers",
     {{0, 0, 0}, {4, 0, 0}, {8, 1, 0}, {8, -1, 0}},
     {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}},
     {"cable 1:1>2 2:2>3", "cable 3:2>4"}},
    // An element of no length joins nothing.
    {"NoLength",
     {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}},
     {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}},
     {"cable 1:1>2", "cable 2:2>3", "cable 3:3>4"}},
    // A square of two elements a side runs straight on along a side and bends by 90 degrees at
    // a corner: four pieces, each side from its lower-numbered end.
    {"SquareSides",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}},
     {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 7, 1}, {7, 8, 1}, {8, 1, 1}},
     {"cable 1:1>2 2:2>3", "cable 3:3>4 4:4>5", "cable 5:5>6 6:6>7", "cable 7:7>8 8:8>1"}},
    // Sliding, the square is one cable round its corners, closed on itself.
    {"SlidingRoundCorners",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}},
     {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 7, 4}, {7, 8, 4}, {8, 1, 4}},
     {"cable 1:1>2 2:2>3 3:3>4 4:4>5 5:5>6 6:6>7 7:7>8 8:8>1"}},
    // Bent by 34 degrees over a saddle, a sliding cable runs on; where three of its elements
    // meet, each ends.
    {"SlidingOverASaddle",
     {{0, 0, 0}, {3, 0, 0}, {6, 2, 0}},
     {{1, 2, 4}, {2, 3, 4}},
     {"cable 1:1>2 2:2>3"}},
    {"SlidingHeldWhereThreeMeet",
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0.2, 0}},
     {{1, 2, 4}, {2, 3, 4}, {2, 4, 4}},
     {"cable 1:1>2", "cable 2:2>3", "cable 3:2>4"}},
};

class JoinRule : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinRule, GivesThePieces) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(described(post::pieces_of_net(read(net(c.nodes, c.members)))), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Cutting, JoinRule, ::testing::ValuesIn(kJoinCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A ring of twelve elements on a circle bends by 30 degrees at each node: under a limit of 29
// degrees twelve pieces; under one of 31 one closed piece that runs from end 1 of its element 1
// round to the same node.
TEST(Cutting, ARingClosesOnItselfFromItsFirstElement) {
    std::vector<Node> nodes;
    std::vector<Member> members;
    for (int i = 0; i < 12; ++i) {
        const double angle = i * (3.141592653589793 / 6.0);
        nodes.push_back({10.0 * std::cos(angle), 10.0 * std::sin(angle), 0.0});
        // Drawn in the other direction, starting half way round.
        const int a = (i + 6) % 12 + 1;
        members.push_back({a % 12 + 1, a, 1});
    }
    const model::Model model = read(net(nodes, members));
    EXPECT_EQ(post::pieces_of_net(model, 29.0).pieces.size(), 12u);
    const post::Pieces ring = post::pieces_of_net(model, 31.0);
    ASSERT_EQ(ring.pieces.size(), 1u);
    const std::vector<std::string> one = described(ring);
    // Element 1 runs from node 8 to node 7; the ring goes on from there in that direction.
    EXPECT_EQ(one[0],
              "cable 1:8>7 12:7>6 11:6>5 10:5>4 9:4>3 8:3>2 7:2>1 6:1>12 5:12>11 4:11>10 "
              "3:10>9 2:9>8");
}

}  // namespace
