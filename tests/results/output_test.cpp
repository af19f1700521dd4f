// The report, compared byte for byte, and what it leaves behind when it cannot be written.
#include "results/output.hpp"

#include <gtest/gtest.h>

#include <string>

#include "mechanics/objective.hpp"
#include "model/errors.hpp"
#include "support/net.hpp"
#include "support/samples.hpp"
#include "support/scratch.hpp"

namespace {

using support::contents;
using support::crlf;

const char* const kRule65 = "-----------------------------------------------------------------";
const char* const kRule57 = "---------------------------------------------------------";
const char* const kRule27 = "---------------------------";

// Without elements the reactions are the negated loads: only fixed dofs above the residue,
// blanks for a direction before the last reported one, nothing after it, no line for a node
// with nothing to report (node 4's -0.001 equals the residue), and a three-digit exponent
// shifting the rest of its line.
TEST(Output, NoElements) {
    support::ScratchFolder folder;
    model::Model model = support::unconnected();
    results::output(model);
    EXPECT_EQ(contents("output.txt"),
              crlf({kRule65,
                    "| Minor Iterations                            |               0 |",
                    "| Total Potential Energy                      |  0.00000000E+00 |",
                    "| Allowable Maximum Residue                   |  1.00000000E-03 |",
                    kRule65,
                    "",
                    "",
                    kRule65,
                    " Node             Displ X             Displ Y             Displ Z",
                    kRule65,
                    "",
                    "    1      5.00000000E-01      0.00000000E+00     -2.50000000E-01",
                    "    2      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "    3      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "    4      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "    5      0.00000000E+00      0.00000000E+00      1.00000000E-120",
                    "",
                    "",
                    kRule65,
                    " Node             Coord X             Coord Y             Coord Z",
                    kRule65,
                    "",
                    "    1      1.50000000E+00      2.00000000E+00      2.75000000E+00",
                    "    2      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "    3      5.00000000E+00      5.00000000E+00      5.00000000E+00",
                    "    4      0.00000000E+00      1.00000000E+00      0.00000000E+00",
                    "    5      1.00000000E+100      0.00000000E+00      1.00000000E-120",
                    "",
                    "",
                    kRule27,
                    "Element          Axial Load",
                    kRule27,
                    "",
                    "",
                    "",
                    kRule57,
                    "Element     State                 Cut             Tension",
                    kRule57,
                    "",
                    "",
                    "",
                    kRule65,
                    " Node             Force X             Force Y             Force Z",
                    kRule65,
                    "",
                    "    1     -2.50000000E+00                          3.00000000E+00",
                    "    3                          7.00000000E+00",
                    "    5                                              2.00000000E+150"}));
    // Node 4's X reaction (minus its load) is the residue itself, not above it.
    EXPECT_EQ(-model.load(4, 1), model.allowable_residue);
    EXPECT_EQ(folder.listing(), "output.txt");
}

// Expected values worked out independently, in the same order of operations, from the
// geometry of the sample. Element 1's pull on node 1 along Y stays under the residue.
TEST(Output, OneElementInEachState) {
    support::ScratchFolder folder;
    model::Model model = support::three_states();
    results::output(model);
    EXPECT_EQ(contents("output.txt"),
              crlf({kRule65,
                    "| Minor Iterations                            |              17 |",
                    "| Total Potential Energy                      | -7.50000000E-01 |",
                    "| Allowable Maximum Residue                   |  1.00000000E-03 |",
                    kRule65,
                    "",
                    "",
                    kRule65,
                    " Node             Displ X             Displ Y             Displ Z",
                    kRule65,
                    "",
                    "    1      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "    2      1.00000000E-02     -2.00000000E-02      5.00000000E-03",
                    "    3      1.00000000E-02      0.00000000E+00      0.00000000E+00",
                    "    4      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "",
                    "",
                    kRule65,
                    " Node             Coord X             Coord Y             Coord Z",
                    kRule65,
                    "",
                    "    1      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                    "    2      4.01000000E+00     -2.00000000E-02      1.00500000E+00",
                    "    3      1.00000000E-02      3.00000000E+00      0.00000000E+00",
                    "    4      4.00000000E+00      3.00000000E+00      1.00000000E+00",
                    "",
                    "",
                    kRule27,
                    "Element          Axial Load",
                    kRule27,
                    "",
                    "      1      2.65896495E-02",
                    "      2      1.24327554E-01",
                    "      3      4.00000000E+00",
                    "",
                    "",
                    kRule57,
                    "Element     State                 Cut             Tension",
                    kRule57,
                    "",
                    "      2         1      5.00000000E-02      1.24327554E+01",
                    "      3         2      2.54526641E-01      2.00000000E+02",
                    "",
                    "",
                    kRule65,
                    " Node             Force X             Force Y             Force Z",
                    kRule65,
                    "",
                    "    1     -2.57916593E-02                          1.02431241E+00",
                    "    3     -9.72868507E-02      7.34515723E-02      1.25031156E+00",
                    "    4     -3.13244942E-01      3.99997259E+00     -6.62247117E-03"}));
}

// The report leaves the node forces in load: the end forces at the node minus the loads. At
// the free node they are the out-of-balance forces, the gradient, summed in the same order.
// The reactions are the node forces, end forces less loads, and the model's loads stay as
// they were.
TEST(Output, ReactionsAreNodeForcesAndTheLoadsStay) {
    support::ScratchFolder folder;
    model::Model model = support::three_states();
    NLP::Vector gradient(model.variable_count);
    mechanics::objective(model, model.variable_count, model.variables, gradient);
    std::vector<double> before;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) before.push_back(model.load(i, k));
    results::output(model);
    std::vector<double> after;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) after.push_back(model.load(i, k));
    EXPECT_EQ(after, before);
    const std::string text = contents("output.txt");
    const std::string reactions = text.substr(text.rfind("Force Z"));
    EXPECT_NE(
        reactions.find("    1     -2.57916593E-02                          1.02431241E+00\r\n"),
        std::string::npos)
        << reactions;
    EXPECT_NE(reactions.find("    4     -3.13244942E-01      3.99997259E+00"), std::string::npos)
        << reactions;
}

// The last line is the empty line under the heading when nothing is reported.
TEST(Output, NoReactionEndsWithTheHeading) {
    support::ScratchFolder folder;
    support::Sketch net;
    net.nodes = {{0.0, 0.0, 0.0}};
    support::fix(net, 1);
    model::Model model = support::started(net);
    results::output(model);
    const std::string text = contents("output.txt");
    const std::string tail =
        crlf({kRule65, " Node             Force X             Force Y             Force Z", kRule65,
              ""});
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Numbers wider than their columns are written in full and shift their lines.
TEST(Output, WideNodeNumber) {
    support::ScratchFolder folder;
    support::Sketch net;
    net.nodes.assign(100000, support::Node{0.0, 0.0, 0.0});
    net.supports.push_back({100000, 1});
    net.loads = {{100000, 1, 4.0}};
    model::Model model = support::started(net);
    results::output(model);
    const std::string text = contents("output.txt");
    EXPECT_NE(
        text.find(crlf({"99999      0.00000000E+00      0.00000000E+00      0.00000000E+00",
                        "100000      0.00000000E+00      0.00000000E+00      0.00000000E+00"})),
        std::string::npos);
    const std::string tail = crlf({"", "100000     -4.00000000E+00"});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(Output, PutcharRepeatsOrWritesNothing) {
    support::ScratchFolder folder;
    {
        results::TextFile file("runs.txt");
        results::putchar(file, '-', 3);
        results::putchar(file, '*', 0);
        results::putchar(file, '*', -5);
        results::putchar(file, ' ', 2);
        file.close();
    }
    EXPECT_EQ(contents("runs.txt"), "---  ");
}

// A failure half way through (here a material number broken after start) leaves the report
// of an earlier run as it was, and no partial file beside it.
TEST(Output, FailureHalfWayKeepsEarlierReport) {
    support::ScratchFolder folder;
    support::write_file("output.txt", "earlier report");
    model::Model model = support::three_states();
    model.elements(2).material = 9;
    EXPECT_THROW(results::output(model), NLP::ConstraintError);
    EXPECT_EQ(contents("output.txt"), "earlier report");
    EXPECT_EQ(folder.listing(), "output.txt");
}

}  // namespace
