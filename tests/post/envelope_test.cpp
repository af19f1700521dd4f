// The envelope gathered from folders solved by cablenet, on a net worked by hand
// (support::sliding_nodes): which combination governs each member, the combinations that cannot
// be trusted, the slack elements of tension-only runs, folders of another net, and envelope.txt
// written and read back.
#include "post/envelope.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/design.hpp"
#include "model/errors.hpp"
#include "nlp/error.hpp"
#include "reader/design.hpp"
#include "reader/open.hpp"
#include "results/envelope_file.hpp"
#include "results/textfile.hpp"
#include "support/combinations.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

using post::Solved;
using results::EndedAs;
using results::Envelope;
using support::contents;
using support::ScratchFolder;
using support::sliding_nodes;

// The loads of the combinations along X at node 2 and along Z at node 4. Combination 3 repeats
// combination 1 to the bit, so that the two tie everywhere.
struct Loads {
    // Both are signed: a load turned against its axis swaps which element of the pair is pulled
    // and which is pushed.
    double x, z;
};
// Indexed by k - 1. Combination 4 lies between the others in both columns, x = 1 between -2 and 3
// and z = 2 between -1 and 4, so it can never give an extreme of a plain run. A change to any
// number here changes the hand values of the tests below and the text of envelope.txt.
const Loads kLoads[4] = {{3, -1}, {-2, 4}, {3, -1}, {1, 2}};
// The titles are not part of the nets: they reach the envelope through Solved, and the tests look
// for them in envelope.txt.
const char* const kTitles[4] = {"Snow", "Wind", "Snow again", "Light"};

// input.txt of the folder: the net without loads.
model::Model top(const ScratchFolder&) {
    // The unnamed ScratchFolder parameter makes the caller hold a scratch folder before anything
    // is written, since input.txt and the paths under cases/ are relative.
    const std::string text = sliding_nodes(0, 0);
    support::write_file("input.txt", text);
    model::Model model;
    // The model is read from the same text that was written, so the net in memory and the
    // input.txt that messages name agree.
    support::read_model(model, text);
    return model;
}

// Solves combination k (1..4) in cases/k; the iteration limit of that run as given.
void solve(int k, const std::vector<std::string>& arguments = {}, int iteration_limit = 500) {
    // Combinations are numbered from 1, the arrays from 0.
    const Loads& loads = kLoads[k - 1];
    const support::Run run = support::solve_in(
        "cases/" + std::to_string(k), sliding_nodes(loads.x, loads.z, iteration_limit), arguments);
    // The expected status is taken from what the run printed, so a run stopped at its iteration
    // limit passes here too; the caller checks how it ended. ASSERT_EQ returns from solve only,
    // and the calling test goes on.
    ASSERT_EQ(run.status, support::finished_status(run.out)) << run.err;
}

// The order of the numbers is the order of envelope.combinations, and it decides ties. Each run
// keeps its own number and folder whatever its place: in_order({4, 1}) puts cases/4 at index 0
// with number 4.
std::vector<Solved> in_order(std::initializer_list<int> numbers) {
    std::vector<Solved> runs;
    for (const int k : numbers)
        runs.push_back(Solved{k, kTitles[k - 1], "cases/" + std::to_string(k)});
    return runs;
}

// Hand values in the order they are written in braces: {1.5, 1, -1, 2} reads as largest 1.5 by
// combination 1, smallest -1 by combination 2.
struct Extremes {
    double largest;
    int largest_by;
    double smallest;
    int smallest_by;
};

// Compares values exactly, not within a tolerance: the nets are chosen so that the solver reaches
// the hand values to the bit. A NaN equals nothing, itself included, so NaN results need a check
// of their own.
void expect(const results::Governing& high, const results::Governing& low, const Extremes& hand,
            const std::string& what) {
    EXPECT_EQ(high.value, hand.largest) << what;
    EXPECT_EQ(high.combination, hand.largest_by) << what;
    EXPECT_EQ(low.value, hand.smallest) << what;
    EXPECT_EQ(low.combination, hand.smallest_by) << what;
}

// By hand: element 1 carries x / 2, element 2 -x / 2, element 3 z / 2, element 4 -z / 2. The
// loads (3, -1) of combination 1 give 1.5, -1.5, -0.5, 0.5; (-2, 4) of combination 2 give -1,
// 1, 2, -2; (1, 2) of combination 4 give 0.5, -0.5, 1, -1 and govern nothing. Node 2 moves
// x / 200 along X, node 4 z / 400 along Z; the reactions are -x / 2 along X at nodes 1 and 3,
// -z / 2 along Z at nodes 3 and 5, and 0 elsewhere.
TEST(Envelope, EachMemberIsGovernedByItsWorstCombinationWorkedByHand) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // The folders must be solved before gather, which takes its results from the files in them.
    for (int k = 1; k <= 4; ++k) solve(k);
    const Envelope envelope = post::gather(model, in_order({1, 2, 3, 4}));

    // Element 3, for example, carries z / 2: 4 / 2 = 2 under combination 2 is its largest and -1 /
    // 2 = -0.5 under combination 1 its smallest. Combination 3 gives the same -0.5 but comes
    // later, so 1 is named.
    const Extremes elements[4] = {
        {1.5, 1, -1, 2}, {1, 2, -1.5, 1}, {2, 2, -0.5, 1}, {0.5, 1, -2, 2}};
    for (int e = 1; e <= 4; ++e) {
        const results::ElementEnvelope& element = envelope.elements(e);
        expect(element.largest, element.smallest, elements[e - 1], "element " + std::to_string(e));
        // Plain runs let an element carry compression, so none counts as slack.
        EXPECT_EQ(element.slack_count, 0);
    }
    // The displacement is a length without sign: 3 / 200 = 0.015 under combination 1 beats |-2| /
    // 200 = 0.01 under combination 2.
    EXPECT_EQ(envelope.nodes(2).displacement.value, 0.015);
    EXPECT_EQ(envelope.nodes(2).displacement.combination, 1);
    // Here the wind governs: 4 / 400 = 0.01 against |-1| / 400 = 0.0025.
    EXPECT_EQ(envelope.nodes(4).displacement.value, 0.01);
    EXPECT_EQ(envelope.nodes(4).displacement.combination, 2);
    // The movement along Z keeps its sign, unlike the displacement above, so the downward -1 / 400
    // = -0.0025 of combination 1 is the smallest.
    expect(envelope.nodes(4).largest_z, envelope.nodes(4).smallest_z, {0.01, 2, -0.0025, 1},
           "node 4 along Z");
    // A node that never moves: every combination ties, the first governs.
    expect(envelope.nodes(1).largest_z, envelope.nodes(1).smallest_z, {0, 1, 0, 1}, "node 1");

    // Five nodes have 15 directions; node 2 is free along X and node 4 along Z, which leaves 13
    // with a reaction.
    ASSERT_EQ(envelope.supports.size(), 13u);
    // Node 1 along X, node 3 along X and Z, node 5 along Z; the rest carry nothing (the report
    // leaves them blank).
    const struct {
        // Directions count from 1, so 1 is X and 3 is Z. The signs are opposite to the loads: x =
        // 3 gives -1.5 at node 1 and x = -2 gives 1, so combination 2 gives the largest and
        // combination 1 the smallest.
        int node, direction;
        Extremes hand;
    } reactions[4] = {{1, 1, {1, 2, -1.5, 1}},
                      {3, 1, {1, 2, -1.5, 1}},
                      {3, 3, {0.5, 1, -2, 2}},
                      {5, 3, {0.5, 1, -2, 2}}};
    for (const results::SupportEnvelope& support : envelope.supports) {
        // A direction not in the table has a reaction of 0 in all four combinations; they tie, and
        // the first gathered is named for both extremes.
        Extremes hand{0, 1, 0, 1};
        for (const auto& r : reactions)
            if (r.node == support.node && r.direction == support.direction) hand = r.hand;
        expect(support.largest, support.smallest, hand,
               "reaction of node " + std::to_string(support.node) + " along " +
                   std::to_string(support.direction));
    }
    EXPECT_FALSE(envelope.tension_only);
    // Stops the test here if the count is wrong, as the lines below index into the vector.
    ASSERT_EQ(envelope.combinations.size(), 4u);
    for (const results::Combined& c : envelope.combinations) EXPECT_EQ(c.ended, EndedAs::optimal);
    // Index 1 is the second run in the order given, which is combination 2 here.
    EXPECT_EQ(envelope.combinations[1].title, "Wind");
    EXPECT_EQ(envelope.combinations[1].minor_iterations, 2);
}

// Combinations 1 and 3 tie everywhere: the first of them in the order given governs.
TEST(Envelope, OfEqualValuesTheFirstInTheOrderGivenGoverns) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // The folders are solved in ascending order on purpose: only the order handed to gather may
    // decide a tie, not the order of solving.
    for (int k = 1; k <= 4; ++k) solve(k);
    const Envelope envelope = post::gather(model, in_order({4, 3, 2, 1}));
    // In the order 4, 3, 2, 1 element 1 goes from 0.5 to 1.5 at combination 3, and the equal 1.5
    // of combination 1 comes too late to replace it.
    EXPECT_EQ(envelope.elements(1).largest.combination, 3);
    EXPECT_EQ(envelope.elements(2).smallest.combination, 3);
    // No tie here: only combination 2 gives 2, so it governs in either order.
    EXPECT_EQ(envelope.elements(3).largest.combination, 2);
    // Node 1 is fixed, so its 0 never changes and the first run in the list, number 4, keeps it.
    EXPECT_EQ(envelope.nodes(1).displacement.combination, 4);
    EXPECT_EQ(envelope.combinations[0].number, 4);
}

// envelope.txt of the net worked by hand, as the engineer reads it.
TEST(Envelope, FileOfTheNetWorkedByHand) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    for (int k = 1; k <= 4; ++k) solve(k);
    // Without a file argument write_envelope writes envelope.txt in the current folder, beside
    // input.txt.
    results::write_envelope(model, post::gather(model, in_order({1, 2, 3, 4})));
    // The listing also shows that nothing but envelope.txt is added, such as a temporary file left
    // behind.
    EXPECT_EQ(folder.listing(), "cases envelope.txt input.txt");
    // The whole file is compared byte for byte, line ends included, so a changed column width or
    // heading shows up here first. The last table has two rows for each of the 13 support
    // directions, largest then smallest. Program is blank because nothing in this test sets the
    // program name of the envelope.
    EXPECT_EQ(
        contents("envelope.txt"),
        support::crlf({
            "Envelope of 4 combinations",
            "",
            "-----------------------------------------------------------------",
            "| Combinations                                |               4 |",
            "| Not Optimal                                 |               0 |",
            "| Status Unknown                              |               0 |",
            "| Nodes                                       |               5 |",
            "| Elements                                    |               4 |",
            "| Support Directions                          |              13 |",
            "| Tension Only                                |              no |",
            "-----------------------------------------------------------------",
            "",
            "",
            "---------------------------------------------------------",
            "Combination       Status  Iterations  Tension Only  Title",
            "---------------------------------------------------------",
            "",
            "          1      Optimal           3            no  Snow",
            "          2      Optimal           2            no  Wind",
            "          3      Optimal           3            no  Snow again",
            "          4      Optimal           2            no  Light",
            "",
            "",
            "-------------------------------------------------------------------------",
            "Element  Largest Axial Load  Combination Smallest Axial Load  Combination",
            "-------------------------------------------------------------------------",
            "",
            "      1      1.50000000E+00            1     -1.00000000E+00            2",
            "      2      1.00000000E+00            2     -1.50000000E+00            1",
            "      3      2.00000000E+00            2     -5.00000000E-01            1",
            "      4      5.00000000E-01            1     -2.00000000E+00            2",
            "",
            "",
            "----------------------------------------------------------------------------------"
            "----------------------",
            " Node       Largest Displ  Combination     Largest Displ Z  Combination    Smallest "
            "Displ Z  Combination",
            "----------------------------------------------------------------------------------"
            "----------------------",
            "",
            "    1      0.00000000E+00            1      0.00000000E+00            1      "
            "0.00000000E+00            1",
            "    2      1.50000000E-02            1      0.00000000E+00            1      "
            "0.00000000E+00            1",
            "    3      0.00000000E+00            1      0.00000000E+00            1      "
            "0.00000000E+00            1",
            "    4      1.00000000E-02            2      1.00000000E-02            2     "
            "-2.50000000E-03            1",
            "    5      0.00000000E+00            1      0.00000000E+00            1      "
            "0.00000000E+00            1",
            "",
            "",
            "----------------------------------------------------------------------------------",
            " Node  Direction    Largest Reaction  Combination   Smallest Reaction  Combination",
            "----------------------------------------------------------------------------------",
            "",
            "    1          X      1.00000000E+00            2     -1.50000000E+00            1",
            "    1          Y      0.00000000E+00            1      0.00000000E+00            1",
            "    1          Z      0.00000000E+00            1      0.00000000E+00            1",
            "    2          Y      0.00000000E+00            1      0.00000000E+00            1",
            "    2          Z      0.00000000E+00            1      0.00000000E+00            1",
            "    3          X      1.00000000E+00            2     -1.50000000E+00            1",
            "    3          Y      0.00000000E+00            1      0.00000000E+00            1",
            "    3          Z      5.00000000E-01            1     -2.00000000E+00            2",
            "    4          X      0.00000000E+00            1      0.00000000E+00            1",
            "    4          Y      0.00000000E+00            1      0.00000000E+00            1",
            "    5          X      0.00000000E+00            1      0.00000000E+00            1",
            "    5          Y      0.00000000E+00            1      0.00000000E+00            1",
            "    5          Z      5.00000000E-01            1     -2.00000000E+00            2",
            "",
            "",
            // Each extreme with the reactions of its node in its combination: node 3 holds
            // 1 along X and -2 along Z together under the wind, a resultant of sqrt 5.
            "----------------------------------------------------------"
            "-------------------------------------------------------------",
            " Node  Direction   Extreme  Combination          Reaction "
            "X          Reaction Y          Reaction Z           Resultant",
            "----------------------------------------------------------"
            "-------------------------------------------------------------",
            "",
            "    1          X   largest            2      1.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      1.00000000E+00",
            "    1          X  smallest            1     -1.50000000E+0"
            "0      0.00000000E+00      0.00000000E+00      1.50000000E+00",
            "    1          Y   largest            1     -1.50000000E+0"
            "0      0.00000000E+00      0.00000000E+00      1.50000000E+00",
            "    1          Y  smallest            1     -1.50000000E+0"
            "0      0.00000000E+00      0.00000000E+00      1.50000000E+00",
            "    1          Z   largest            1     -1.50000000E+0"
            "0      0.00000000E+00      0.00000000E+00      1.50000000E+00",
            "    1          Z  smallest            1     -1.50000000E+0"
            "0      0.00000000E+00      0.00000000E+00      1.50000000E+00",
            "    2          Y   largest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    2          Y  smallest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    2          Z   largest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    2          Z  smallest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    3          X   largest            2      1.00000000E+0"
            "0      0.00000000E+00     -2.00000000E+00      2.23606798E+00",
            "    3          X  smallest            1     -1.50000000E+0"
            "0      0.00000000E+00      5.00000000E-01      1.58113883E+00",
            "    3          Y   largest            1     -1.50000000E+0"
            "0      0.00000000E+00      5.00000000E-01      1.58113883E+00",
            "    3          Y  smallest            1     -1.50000000E+0"
            "0      0.00000000E+00      5.00000000E-01      1.58113883E+00",
            "    3          Z   largest            1     -1.50000000E+0"
            "0      0.00000000E+00      5.00000000E-01      1.58113883E+00",
            "    3          Z  smallest            2      1.00000000E+0"
            "0      0.00000000E+00     -2.00000000E+00      2.23606798E+00",
            "    4          X   largest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    4          X  smallest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    4          Y   largest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    4          Y  smallest            1      0.00000000E+0"
            "0      0.00000000E+00      0.00000000E+00      0.00000000E+00",
            "    5          X   largest            1      0.00000000E+0"
            "0      0.00000000E+00      5.00000000E-01      5.00000000E-01",
            "    5          X  smallest            1      0.00000000E+0"
            "0      0.00000000E+00      5.00000000E-01      5.00000000E-01",
            "    5          Y   largest            1      0.00000000E+0"
            "0      0.00000000E+00      5.00000000E-01      5.00000000E-01",
            "    5          Y  smallest            1      0.00000000E+0"
            "0      0.00000000E+00      5.00000000E-01      5.00000000E-01",
            "    5          Z   largest            1      0.00000000E+0"
            "0      0.00000000E+00      5.00000000E-01      5.00000000E-01",
            "    5          Z  smallest            2      0.00000000E+0"
            "0      0.00000000E+00     -2.00000000E+00      2.00000000E+00",
            "",
            "",
            "Program = ",
            "input.txt = none",
            "cases.txt = none",
        }));
}

// Marks combination k (from 1, in the order gathered) of unknown status, as an envelope of an
// older cablenet holds it.
void unknown(Envelope& envelope, std::size_t k, const std::string& why) {
    // k is a place in envelope.combinations, not the number of a combination; the two agree only
    // when the runs were gathered as 1, 2, 3 and so on.
    envelope.combinations[k - 1].ended = EndedAs::unknown;
    // The reason is written on a line of its own under the title at the top of envelope.txt, so it
    // has to be a single line.
    envelope.combinations[k - 1].unknown = why;
    // The file shows "unknown" in the tension-only column of such a run, not yes or no. A true
    // left over from a run with --tension-only would be lost in writing, and the comparison after
    // reading back would fail.
    envelope.combinations[k - 1].tension_only = false;
}

// A combination stopped at its iteration limit, and two of unknown status (as an older cablenet
// gathered them): each named at the top of the file, with its title, before anything else.
TEST(Envelope, CombinationsThatCannotBeTrustedAreNamedAtTheTop) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    solve(1);
    // This combination takes 2 iterations to end Optimal, as the file of the net worked by hand
    // shows, so a limit of 1 stops it short.
    solve(2, {}, 1);
    solve(3);
    solve(4);
    Envelope envelope = post::gather(model, in_order({1, 2, 3, 4}));
    ASSERT_EQ(envelope.combinations.size(), 4u);
    // The first run is untouched, so one bad combination does not change how another is reported.
    EXPECT_EQ(envelope.combinations[0].ended, EndedAs::optimal);
    EXPECT_EQ(envelope.combinations[1].ended, EndedAs::not_optimal);
    EXPECT_EQ(envelope.combinations[1].minor_iterations, 1);
    // The runs were gathered in the order 1 to 4, so places 3 and 4 are also combinations 3 and 4.
    unknown(envelope, 3,
            "no cases/3/status.txt beside cases/3/output.txt (a report of an older run)");
    unknown(envelope, 4, "cases/4/status.txt is of another run than cases/4/output.txt");

    results::write_envelope(model, envelope);
    const std::string text = contents("envelope.txt");
    // Unknown runs have a count of their own and are not added to Not Optimal: one of the four was
    // stopped and two are unknown, giving 1 and 2. The text ends inside the first table because
    // only the opening is at stake.
    const std::string top_lines = support::crlf({
        "Envelope of 4 combinations",
        "",
        "The envelope includes combinations that did not end Optimal:",
        "      2  Wind",
        "The envelope includes combinations whose status is unknown:",
        "      3  Snow again",
        "         no cases/3/status.txt beside cases/3/output.txt (a report of an older run)",
        "      4  Light",
        "         cases/4/status.txt is of another run than cases/4/output.txt",
        "",
        "-----------------------------------------------------------------",
        "| Combinations                                |               4 |",
        "| Not Optimal                                 |               1 |",
        "| Status Unknown                              |               2 |",
    });
    // Only as many characters as top_lines has are compared, from the very start of the file, so
    // nothing may stand before the warning.
    EXPECT_EQ(text.substr(0, top_lines.size()), top_lines);
    // The iterations of the unknown runs still show as 3 and 2, because unknown() changes only the
    // status, the reason and the tension-only flag.
    EXPECT_NE(text.find(support::crlf({
                  "          1      Optimal           3            no  Snow",
                  "          2  NOT Optimal           1            no  Wind",
                  "          3      unknown           3       unknown  Snow again",
                  "          4      unknown           2       unknown  Light",
              })),
              std::string::npos)
        << text;
}

// Solves combination k in cases/k at a tolerance far below what the arithmetic resolves: the
// plain run's steps shrink to nothing and its point becomes NaN (NOT Optimal).
void solve_to_nan(int k) {
    const Loads& loads = kLoads[k - 1];
    std::string text = sliding_nodes(loads.x, loads.z);
    // The 15 characters are the length of the text searched for, its closing space included. If
    // sliding_nodes ever writes these parameters differently, find gives npos and replace throws,
    // so the run cannot quietly go on with the old tolerance.
    text.replace(text.find("0.9 20 1.0E-12 "), 15, "0.9 20 1.0E-30 ");
    const support::Run run = support::solve_in("cases/" + std::to_string(k), text);
    // The status is demanded outright rather than derived from the output as in solve: a run that
    // ended Optimal after all would make the NaN test below meaningless.
    ASSERT_EQ(run.status, 2) << run.out << run.err;
}

// A value that is not a number governs from the first combination that gives it on, whatever
// the numbers before and after it and a second NaN later: nothing is known of the member's
// worst case once one combination gives no number. A member that never moves keeps its 0.
TEST(Envelope, TheFirstValueThatIsNotANumberGovernsFromThenOn) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // Number, NaN, number, NaN: the order covers a NaN that must displace a number, a number that
    // must not displace the NaN, and a second NaN that must not take over from the first.
    solve(1);
    solve_to_nan(2);
    solve(3);
    solve_to_nan(4);
    const Envelope envelope = post::gather(model, in_order({1, 2, 3, 4}));
    // Comparisons with a NaN are false, so a bare greater-than would pass over combination 2 and
    // leave 1 governing. Both the value and the combination are therefore checked, the value with
    // isnan since EXPECT_EQ cannot match a NaN.
    const auto expect_nan = [](const results::Governing& by, const std::string& what) {
        EXPECT_TRUE(std::isnan(by.value)) << what << ": " << by.value;
        EXPECT_EQ(by.combination, 2) << what;
    };
    // Largest and smallest are both lost: with one load unknown, neither end of the range is
    // known.
    for (int e = 1; e <= 4; ++e) {
        expect_nan(envelope.elements(e).largest, "largest of element " + std::to_string(e));
        expect_nan(envelope.elements(e).smallest, "smallest of element " + std::to_string(e));
    }
    // Node 2 is free along X and node 4 along Z, so the NaN of the solved point reaches their
    // movements.
    expect_nan(envelope.nodes(2).displacement, "node 2");
    expect_nan(envelope.nodes(4).largest_z, "node 4 up");
    expect_nan(envelope.nodes(4).smallest_z, "node 4 down");
    // Node 1 is fixed and stays at 0 even in the runs that gave NaN, so all four tie and
    // combination 1 governs.
    expect(envelope.nodes(1).largest_z, envelope.nodes(1).smallest_z, {0, 1, 0, 1}, "node 1");
    // The runs behind the NaN values are also marked by their status, so the envelope shows the
    // trouble in two places.
    EXPECT_EQ(envelope.combinations[1].ended, EndedAs::not_optimal);
    EXPECT_EQ(envelope.combinations[3].ended, EndedAs::not_optimal);
}

// The job ends Optimal only where every combination did: not where one ended NOT Optimal, nor
// where one's status is unknown, as in an envelope an older cablenet gathered.
TEST(Envelope, IsOptimalOnlyWhereEveryCombinationEndedOptimal) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    solve(1);
    solve(2);
    // Not const, because the status of the second run is overwritten below instead of solving
    // again for each case.
    Envelope envelope = post::gather(model, in_order({1, 2}));
    EXPECT_TRUE(post::all_optimal(envelope));
    // The first run stays Optimal throughout, so a single run of either other status is enough to
    // turn the answer to false.
    for (const EndedAs ended : {EndedAs::not_optimal, EndedAs::unknown}) {
        envelope.combinations[1].ended = ended;
        EXPECT_FALSE(post::all_optimal(envelope)) << static_cast<int>(ended);
    }
}

// Under --tension-only the element that would push hangs slack: combination 1 (3, -1) leaves
// elements 2 and 3 slack, combination 2 (-2, 4) elements 1 and 4, combination 4 (1, 2) elements
// 2 and 4; the other element of each pair carries the whole load.
TEST(Envelope, SlackElementsOfTensionOnlyRunsAreCounted) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // The flag is given to all four runs; a mix of runs with and without it is tested separately
    // below.
    for (int k = 1; k <= 4; ++k) solve(k, {"--tension-only"});
    const Envelope envelope = post::gather(model, in_order({1, 2, 3, 4}));
    EXPECT_TRUE(envelope.tension_only);
    // Each row is the extremes of one element, then in how many combinations it is slack and the
    // first of them. Element 2 is pulled only by x = -2: its largest is 2 by combination 2, and it
    // is slack in 1, 3 and 4, so the count is 3 and the first is 1. A slack element carries
    // exactly 0, which is also its smallest load.
    const struct {
        Extremes loads;
        int slack_count, first_slack;
    } hand[4] = {
        {{3, 1, 0, 2}, 1, 2}, {{2, 2, 0, 1}, 3, 1}, {{4, 2, 0, 1}, 2, 1}, {{1, 1, 0, 2}, 2, 2}};
    for (int e = 1; e <= 4; ++e) {
        const results::ElementEnvelope& element = envelope.elements(e);
        expect(element.largest, element.smallest, hand[e - 1].loads,
               "element " + std::to_string(e));
        // The tied combination 3 counts as well: slackness is counted over all the runs, not only
        // over those that govern.
        EXPECT_EQ(element.slack_count, hand[e - 1].slack_count) << "element " << e;
        EXPECT_EQ(element.first_slack, hand[e - 1].first_slack) << "element " << e;
    }
    results::write_envelope(model, envelope);
    const std::string text = contents("envelope.txt");
    // The summary says yes here; the file of the plain runs has the same row with no.
    EXPECT_NE(text.find(support::crlf({
                  "| Tension Only                                |             yes |",
              })),
              std::string::npos);
    // The last two columns are there only for tension-only envelopes; the table of the plain runs
    // ends at the combination of the smallest load. Element 1 is slack once, in combination 2,
    // hence the 1 and 2 at the end of its row.
    EXPECT_NE(text.find(support::crlf({
                  "Element  Largest Axial Load  Combination Smallest Axial Load  Combination"
                  "        Slack  First Slack",
                  "-------------------------------------------------------------------------"
                  "--------------------------",
                  "",
                  "      1      3.00000000E+00            1      0.00000000E+00            2"
                  "            1            2",
              })),
              std::string::npos)
        << text;
}

// A combination solved without --tension-only among those solved with it is named at the top.
TEST(Envelope, ARunWithoutTensionOnlyAmongOthersIsNamed) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // One run with the flag and one without: their loads do not mean the same thing, because the
    // plain run lets elements push.
    solve(1, {"--tension-only"});
    solve(2);
    results::write_envelope(model, post::gather(model, in_order({1, 2})));
    // The blank line after Wind is part of the text looked for, so the list must end there and
    // combination 1 must not follow it.
    EXPECT_NE(contents("envelope.txt")
                  .find(support::crlf({
                      "The envelope includes combinations run without --tension-only:",
                      "      2  Wind",
                      "",
                  })),
              std::string::npos);
}

// A folder of another net is refused at the line of its input.txt that differs, before its
// report is read: the folder need not be solved.
struct OtherNet {
    // Not only a label: the test looks at this name to see which cases need a second edit of the
    // file.
    const char* name;
    // Must stand in the text of sliding_nodes(-2, 4); the first place where it stands is replaced.
    const char* from;
    const char* to;
    // Without the closing remark about another net, which is the same in all the cases and is
    // added by the test.
    const char* message;
};

// GoogleTest finds this function by the type of its argument and prints the name of the case, not
// the raw bytes of the struct.
void PrintTo(const OtherNet& c, std::ostream* os) { *os << c.name; }

// Each case changes one thing of the net. Where a table gains or loses a row its count has to
// change too, partly here and partly in the test, so that the file can still be read and the
// change of net is what stops the gathering. The numbers after input.txt in the messages are lines
// of the edited file, so a line added to sliding_nodes moves them.
const OtherNet kOtherNets[] = {
    {"MoreNodes", "5\nNo. X Y Z\n", "6\nNo. X Y Z\n6 5 5 5\n",
     "cases/2/input.txt:5: 6 nodes, input.txt has 5"},
    {"FewerElements", "4\nNo. End1 End2 Material\n", "3\nNo. End1 End2 Material\n",
     "cases/2/input.txt:18: 3 elements, input.txt has 4"},
    {"NodeMoved", "4 2 0 1\n", "4 2 0 1.5\n",
     "cases/2/input.txt:10: node 4 at (2E+00, 0E+00, 1.5E+00), input.txt puts it at (2E+00, "
     "0E+00, 1E+00)"},
    {"ElementBetweenOtherNodes", "3 3 4 2\n", "3 1 4 2\n",
     "cases/2/input.txt:22: element 3 joins nodes 1 and 4, in input.txt nodes 3 and 4"},
    {"DirectionFreed", "13\nNode Direction Displacement\n", "12\nNode Direction Displacement\n",
     "cases/2/input.txt:27: node 5 is free along Z, input.txt fixes it"},
    {"DirectionFixed", "2 3 0\n", "2 3 0\n2 1 0\n",
     "cases/2/input.txt:34: node 2 is fixed along X, input.txt leaves it free"},
};

// Empty: it only gives the tests their parameter type.
class EnvelopeOfAnotherNet : public ::testing::TestWithParam<OtherNet> {};

TEST_P(EnvelopeOfAnotherNet, IsRefusedAtTheLineThatDiffers) {
    const OtherNet& c = GetParam();
    ScratchFolder folder;
    const model::Model model = top(folder);
    // The loads differ from those of the input.txt written by top(), which has none. That is
    // allowed, as combinations differ in their loads; only the net has to be the same.
    std::string text = sliding_nodes(-2, 4);
    // If the text is not found, replace throws on npos, so an outdated case fails instead of
    // testing an unchanged net.
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    // The supports one fewer: the last line, node 5 along Z, goes.
    if (std::string(c.name) == "DirectionFreed") text.erase(text.find("5 3 0\n"), 6);
    // The row for node 2 along X was put in by the replacement above, so the count goes from 13 to
    // 14 to match; only its two digits are replaced.
    if (std::string(c.name) == "DirectionFixed") text.replace(text.find("13\nNode"), 2, "14");
    // The count was lowered to 3 above, so the row of element 4 has to go as well; 8 is its length
    // with the line break.
    if (std::string(c.name) == "FewerElements") text.erase(text.find("4 4 5 2\n"), 8);
    // No run makes this folder, so the test makes it and puts nothing but input.txt in it.
    std::filesystem::create_directories("cases/2");
    support::write_file("cases/2/input.txt", text);
    try {
        // cases/2 has no output.txt, so the expected message can come only if the nets are
        // compared before the report is opened.
        post::gather(model, in_order({2}));
        FAIL() << "accepted";
    } catch (const model::DataError& error) {
        // The whole message is compared, so a wrong line number or coordinate fails the test.
        EXPECT_EQ(std::string(error.what()),
                  std::string(c.message) + " (the folder holds another net than input.txt)");
    }
}

// No name function is given, so the tests are numbered from 0 and PrintTo tells which case is
// which.
INSTANTIATE_TEST_SUITE_P(Nets, EnvelopeOfAnotherNet, ::testing::ValuesIn(kOtherNets));

// A folder whose report is missing, or is not the report of its input.txt, fails as cablenet-svg
// fails there, at the folder's files.
TEST(Envelope, AFolderWithoutItsReportFailsAtItsFile) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    solve(1);
    std::filesystem::create_directories("cases/2");
    // The net is the right one this time, so the gathering gets past the comparison of nets and
    // fails on the missing report.
    support::write_file("cases/2/input.txt", sliding_nodes(-2, 4));
    try {
        post::gather(model, in_order({1, 2}));
        FAIL() << "accepted";
    } catch (const model::NameError& error) {
        // The words in parentheses are the system's own text for a file that does not exist.
        EXPECT_EQ(std::string(error.what()),
                  "cases/2/output.txt: cannot be opened (No such file or directory)");
    }
    // An empty list of runs is refused as well: without a combination there is nothing to govern a
    // member.
    EXPECT_THROW(post::gather(model, {}), model::DataError);
}

// ---- envelope.txt read back ----------------------------------------------------------------

std::string reread(const model::Model& model, const std::string& text) {
    // The text is read from memory, so envelope.txt need not exist with this content; the name
    // passed along is the one used in messages.
    const support::MemoryFile file(text);
    const Envelope read = results::read_envelope(file.get(), "envelope.txt", model);
    {
        // Written under another name, so that the envelope.txt of the test is left as it was for
        // later reads.
        results::TextFile again("again.txt");
        results::write_envelope(again, model, read);
        // The file is finished and closed before contents reads it back below.
        again.close();
    }
    return contents("again.txt");
}

// Results that are not of the folder they stand in are never gathered: the gathering stops at
// the first, naming it and what differs.
struct Foreign {
    // Also the name of the test, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::function<void()> change;  // made to the solved folders cases/1 to cases/4
    const char* expected;          // the start of the message
};

void PrintTo(const Foreign& c, std::ostream* os) { *os << c.name; }

// Exchanges two files by renaming them, so their contents stay the same to the byte and only the
// folder they stand in is wrong.
void swap_files(const std::string& a, const std::string& b) {
    // a is moved out of the way first, as renaming b to a would otherwise replace it and lose its
    // content.
    std::filesystem::rename(a, "swapped");
    std::filesystem::rename(b, a);
    std::filesystem::rename("swapped", b);
}

// Exchanging report and status together leaves a pair that agrees with itself, so only the
// comparison with input.txt can show it. Exchanging the reports alone breaks the pair, and that is
// the message expected. Folders 2 and 3 are then both wrong, and the message names 2, the first in
// the order gathered.
const Foreign kForeign[] = {
    {"StatusRemoved", [] { std::filesystem::remove("cases/3/status.txt"); },
     "no cases/3/status.txt beside cases/3/output.txt"},
    // Two combinations of one net: their reports and statuses exchanged, or the reports alone.
    {"ReportsAndStatusesSwapped",
     [] {
         // Combinations 1 and 4 have different loads and so different input files; both folders
         // are wrong afterwards and folder 1 is reached first.
         swap_files("cases/1/output.txt", "cases/4/output.txt");
         swap_files("cases/1/status.txt", "cases/4/status.txt");
     },
     "cases/1/status.txt: cases/1/input.txt is not the one the run read"},
    {"ReportsSwapped", [] { swap_files("cases/2/output.txt", "cases/3/output.txt"); },
     "cases/2/status.txt is of another run than cases/2/output.txt"},
    // A load changed in a folder after its run.
    {"InputChanged",
     [] {
         // The edit adds a line break after ":Loads" and leaves the numbers as they are. Even that
         // is enough for the file to count as another than the one the run read.
         std::string text = contents("cases/3/input.txt");
         text.replace(text.find(":Loads"), 6, ":Loads\n");
         support::write_file("cases/3/input.txt", text);
     },
     "cases/3/status.txt: cases/3/input.txt is not the one the run read"},
};

class EnvelopeForeign : public ::testing::TestWithParam<Foreign> {};

TEST_P(EnvelopeForeign, IsRefusedNamingTheFile) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // All four folders are complete and consistent before the change, so the one change is the
    // only reason for a refusal.
    for (int k = 1; k <= 4; ++k) solve(k);
    GetParam().change();
    try {
        post::gather(model, in_order({1, 2, 3, 4}));
        FAIL() << "gathered";
    } catch (const model::DataError& error) {
        // Only the start is compared, since expected holds the file and what is wrong with it but
        // not the rest of the message.
        EXPECT_TRUE(std::string(error.what()).starts_with(GetParam().expected)) << error.what();
    }
}

// The names of the cases become the names of the tests, so a single one can be picked by a filter.
INSTANTIATE_TEST_SUITE_P(Envelope, EnvelopeForeign, ::testing::ValuesIn(kForeign),
                         [](const auto& test) { return std::string(test.param.name); });

// What is read back is written again to the byte, and the fields read are the ones gathered:
// plain runs, runs that cannot be trusted, and tension-only runs with their slack counts.
TEST(EnvelopeFile, IsReadBackAsWritten) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    // The runs are mixed: 1, 3 and 4 are tension-only, and 2 is a plain run stopped after one
    // iteration.
    solve(1, {"--tension-only"});
    solve(2, {}, 1);
    solve(3, {"--tension-only"});
    solve(4, {"--tension-only"});
    // The first list has an unknown run between two good ones, the second a run stopped at its
    // limit beside an unknown one, and the third is trusted throughout but not in ascending order,
    // which reading has to keep.
    for (const auto& order : {in_order({1, 3, 4}), in_order({2, 3}), in_order({4, 1})}) {
        // Not const, because combination 3 is marked unknown afterwards. It is looked up by its
        // number, since its place is 2 in the first two lists and it is missing from the third.
        Envelope gathered = post::gather(model, order);
        // As an older cablenet gathered a folder without status.txt.
        for (std::size_t k = 1; k <= gathered.combinations.size(); ++k)
            if (gathered.combinations[k - 1].number == 3)
                unknown(gathered, k, "no cases/3/status.txt beside cases/3/output.txt");
        results::write_envelope(model, gathered);
        const std::string text = contents("envelope.txt");
        // The comparison of texts shows that nothing written is lost in reading; a value that is
        // read wrongly but written alike would pass, so the fields are compared below too.
        EXPECT_EQ(reread(model, text), text);

        // Read from the file itself this time; reread goes through memory.
        const reader::File file = reader::open("envelope.txt");
        const Envelope read = results::read_envelope(file.get(), "envelope.txt", model);
        EXPECT_EQ(read.tension_only, gathered.tension_only);
        // The loop below indexes both vectors with the same k, so equal sizes are a condition for
        // going on.
        ASSERT_EQ(read.combinations.size(), gathered.combinations.size());
        for (std::size_t k = 0; k < read.combinations.size(); ++k) {
            const results::Combined& a = read.combinations[k];
            const results::Combined& b = gathered.combinations[k];
            EXPECT_EQ(a.number, b.number);
            EXPECT_EQ(a.title, b.title);
            EXPECT_EQ(a.ended, b.ended);
            EXPECT_EQ(a.minor_iterations, b.minor_iterations);
            EXPECT_EQ(a.tension_only, b.tension_only);
            EXPECT_EQ(a.unknown, b.unknown);
        }
        for (int e = 1; e <= 4; ++e) {
            // The file prints nine significant digits, so exact equality holds only for loads that
            // nine digits give in full, such as 3 or 0.5.
            EXPECT_EQ(read.elements(e).largest.value, gathered.elements(e).largest.value);
            EXPECT_EQ(read.elements(e).smallest.combination,
                      gathered.elements(e).smallest.combination);
            // The slack columns are left out of the file when the envelope is not tension-only, so
            // there the count read back is 0 whatever was gathered.
            EXPECT_EQ(read.elements(e).slack_count,
                      gathered.tension_only ? gathered.elements(e).slack_count : 0);
        }
        ASSERT_EQ(read.supports.size(), 13u);
        // Index 12 is the last of the 13 directions, node 5 along Z; if it is right, the reader
        // has not slipped a row on the way.
        EXPECT_EQ(read.supports[12].smallest.value, gathered.supports[12].smallest.value);
        for (std::size_t at = 0; at < 13; ++at)
            for (int k = 1; k <= 3; ++k) {
                // with_largest(k) is the reaction along direction k, 1 to 3 for X to Z, at the
                // same node in the combination that gives the largest. It comes from the last
                // table of reactions, two rows for each support direction.
                EXPECT_EQ(read.supports[at].with_largest(k), gathered.supports[at].with_largest(k));
                EXPECT_EQ(read.supports[at].with_smallest(k),
                          gathered.supports[at].with_smallest(k));
            }
    }
}

// An envelope an older cablenet gathered holds no reactions acting together: it is read all the
// same, and tells none of them.
TEST(EnvelopeFile, OfAnOlderCablenetTellsNoReactionsActingTogether) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    solve(1);
    solve(2);
    results::write_envelope(model, post::gather(model, in_order({1, 2})));
    std::string text = contents("envelope.txt");
    // The rule of 119 dashes is wider than that of any other table in the file, so the first match
    // is the top of the table of reactions acting together.
    const std::size_t from = text.find(std::string(119, '-'));
    // The records after the table are kept; only the table and the blank lines behind it are cut
    // out.
    const std::size_t to = text.find("Program = ");
    ASSERT_NE(from, std::string::npos);
    text.erase(from, to - from);
    const support::MemoryFile file(text);
    const Envelope read = results::read_envelope(file.get(), "envelope.txt", model);
    // The records at the end of the file are still found although the table before them is gone.
    EXPECT_TRUE(read.recorded);
    ASSERT_EQ(read.supports.size(), 13u);
    // The extremes come from the table before the one cut out: z = 4 of combination 2 gives -4 / 2
    // = -2 at node 5 along Z.
    EXPECT_EQ(read.supports[12].smallest.value, -2.0);
    // NaN and not 0, because 0 is a real reaction that many supports here do have, and the two
    // must not be confused.
    EXPECT_TRUE(std::isnan(read.supports[12].with_smallest(3)));
    EXPECT_TRUE(std::isnan(read.supports[0].with_largest(1)));
}

// An envelope of another net, or no envelope at all, is refused at its line.
struct Damage {
    const char* name;
    const char* from;  // replaced by to; an empty from appends to
    const char* to;
    // The whole message with the name of the error in front, as the test puts it together from
    // name() and what().
    const char* message;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

const Damage kDamages[] = {
    {"MoreNodes", "| Nodes                                       |               5 |",
     "| Nodes                                       |               6 |",
     "DATA_ERROR : envelope.txt:7: the envelope is of a net of 6 nodes, input.txt has 5 (was "
     "envelope.txt gathered for another input.txt?)"},
    {"FewerSupportDirections", "| Support Directions                          |              13 |",
     "| Support Directions                          |              12 |",
     "DATA_ERROR : envelope.txt:9: the envelope is of a net of 12 support directions, input.txt "
     "has 13 (was envelope.txt gathered for another input.txt?)"},
    {"AnotherDirection", "    4          Y", "    4          Z",
     "DATA_ERROR : envelope.txt:56: expected the reactions of node 4 along Y, the next direction "
     "input.txt fixes, found \"Z\" (was envelope.txt gathered for another input.txt?)"},
    {"ALineMore",
     "    5          Z      5.00000000E-01            1     -2.00000000E+00            2\r\n",
     "    5          Z      5.00000000E-01            1     -2.00000000E+00            2\r\n"
     "    6          X      0.00000000E+00            1\r\n",
     "DATA_ERROR : envelope.txt:60: the support reactions go on after the 13 support directions "
     "of input.txt, found \"    6          X      0.00000000E+00    ...\" (was envelope.txt "
     "gathered for another input.txt?)"},
    {"ActingInAnotherCombination", "    3          X   largest            2",
     "    3          X   largest            1",
     "DATA_ERROR : envelope.txt:76: expected the reactions of combination 2, which gives the "
     "largest reaction of node 3 along X, found combination \"1\""},
    {"ActingOfAnotherDirection", "    3          X  smallest", "    3          Y  smallest",
     "DATA_ERROR : envelope.txt:77: expected the reactions acting with the smallest reaction of "
     "node 3 along X, found \"Y\" \"smallest\" (was envelope.txt gathered for another input.txt?)"},
    {"NoEnvelope", "Envelope of 2 combinations", "Envelope of two combinations",
     "DATA_ERROR : envelope.txt:1: expected the title line \"Envelope of N combinations\" that "
     "opens a cablenet envelope, found \"Envelope of two combinations\""},
    {"AnElementLess",
     "      4      5.00000000E-01            1     -2.00000000E+00            2\r\n", "",
     "DATA_ERROR : envelope.txt:29: expected element 4 with its axial loads, found \"\" (was "
     "envelope.txt gathered for another input.txt?)"},
    {"NotANumber", "1.50000000E+00", "1.5O000000E+00",
     "DATA_ERROR : envelope.txt:26: expected a real (the largest axial load), found "
     "\"1.5O000000E+00\""},
};

// Empty, only to give the tests their parameter type.
class EnvelopeFileDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(EnvelopeFileDamaged, IsRefusedAtItsLine) {
    const Damage& c = GetParam();
    ScratchFolder folder;
    const model::Model model = top(folder);
    solve(1);
    solve(2);
    // The envelope is whole and of the right net before it is damaged, so a refusal can come only
    // from the one edit.
    results::write_envelope(model, post::gather(model, in_order({1, 2})));
    std::string text = contents("envelope.txt");
    const std::string from = c.from;
    if (from.empty()) {
        text += c.to;
    } else {
        // If the layout of envelope.txt changes, this stops the test and shows the file, where
        // replace would only throw.
        ASSERT_NE(text.find(from), std::string::npos) << text;
        text.replace(text.find(from), from.size(), c.to);
    }
    // Reading from memory leaves the envelope.txt on disk undamaged.
    const support::MemoryFile file(text);
    try {
        results::read_envelope(file.get(), "envelope.txt", model);
        FAIL() << "accepted";
    } catch (const NLP::Error& error) {
        // The caught type is the common base of the errors, so the kind of error is checked
        // through its name as part of the text.
        EXPECT_EQ(std::string(error.name()) + " : " + error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EnvelopeFileDamaged, ::testing::ValuesIn(kDamages));

// Beside design data that give material 1 a resistance of 3 (and material 2 none), each element
// of material 1 is used N / 3: element 1 at 1.5 / 3 in combination 1, element 2 at 1 / 3 in
// combination 2; elements 3 and 4 have no utilisation. envelope.txt holds them, and the
// fingerprint of design.txt, and reads them back.
TEST(EnvelopeFile, TheUtilisationsOfDesignDataWorkedByHand) {
    ScratchFolder folder;
    const model::Model model = top(folder);
    solve(1);
    solve(2);
    // Combination 3 is left out, so number 4 stands at place 3: the governing combination has to
    // be named by number and not by place.
    solve(4);
    const std::string design_text = ":Cables\n1\nMaterial ...\n1 3 1 0 0\n";
    model::Design design;
    const support::MemoryFile design_file(design_text);
    // Reading also fills design.source, the record that has to come back from envelope.txt at the
    // end of the test.
    reader::design(design, model, design_file.get(), "design.txt");
    Envelope gathered = post::gather(model, in_order({1, 2, 4}), {}, {}, design);
    ASSERT_TRUE(gathered.designed);
    // 1.5 / 3 = 0.5. In combination 2 element 1 carries -1 and in combination 4 only 0.5, so
    // neither comes near it.
    EXPECT_EQ(gathered.elements(1).utilisation.value, 0.5);
    EXPECT_EQ(gathered.elements(1).utilisation.combination, 1);
    // Compared exactly: the expected value is the same single division, 1 by 3, and so the same
    // double.
    EXPECT_EQ(gathered.elements(2).utilisation.value, 1.0 / 3.0);
    EXPECT_EQ(gathered.elements(2).utilisation.combination, 2);
    // Material 2 has no resistance, so there is nothing to divide by. NaN says that no utilisation
    // exists, and combination 0 that none governs, as the combinations count from 1.
    for (int e : {3, 4}) {
        EXPECT_TRUE(std::isnan(gathered.elements(e).utilisation.value));
        EXPECT_EQ(gathered.elements(e).utilisation.combination, 0);
    }
    // The name is set by hand, as gather leaves it blank in the envelopes of the other tests.
    gathered.program = "cablenet";
    results::write_envelope(model, gathered);
    const std::string text = contents("envelope.txt");
    // The utilisation is written with nine significant digits, 1 / 3 as 3.33333333E-01, and a
    // missing one as NaN with combination 0.
    EXPECT_NE(text.find("Element Largest Utilisation  Combination\r\n"
                        "----------------------------------------\r\n\r\n"
                        "      1      5.00000000E-01            1\r\n"
                        "      2      3.33333333E-01            2\r\n"
                        "      3      NaN                       0\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\ndesign.txt = " + model::text(design.source) + "\r\n"),
              std::string::npos);
    // The NaN rows must come through reading as well; otherwise the second text would differ from
    // the first.
    EXPECT_EQ(reread(model, text), text);
    const support::MemoryFile file(text);
    const Envelope read = results::read_envelope(file.get(), "envelope.txt", model);
    ASSERT_TRUE(read.designed);
    // The record read back equals the one of the design data, which is how the table can be traced
    // to the design.txt it was worked out from.
    EXPECT_EQ(read.design, design.source);
    EXPECT_EQ(read.elements(1).utilisation.value, 0.5);
    // The value 1 / 3 is not compared here, because the nine digits in the file do not give back
    // the same double; the combination is.
    EXPECT_EQ(read.elements(2).utilisation.combination, 2);
    EXPECT_TRUE(std::isnan(read.elements(4).utilisation.value));

    // Without its design record the table is of no known design data.
    std::string cut = text;
    // erase without a length removes everything to the end of the file, so the table of
    // utilisations stays but the record it needs is gone.
    cut.erase(cut.find("design.txt = "));
    const support::MemoryFile short_file(cut);
    try {
        results::read_envelope(short_file.get(), "envelope.txt", model);
        FAIL() << "accepted";
    } catch (const model::EndError& error) {
        // The file ends too soon, which is an EndError and not a DataError; the message has to
        // name the record that was expected.
        EXPECT_NE(std::string(error.what()).find("design.txt = "), std::string::npos)
            << error.what();
    }
}

}  // namespace
