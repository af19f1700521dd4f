// The model checker, finding by finding: each small model has one fault, and the line the
// finding must point at is marked "<--" in the model (text after a line's values is ignored
// by the reader).
#include "check/check.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "nlp/error.hpp"
#include "reader/input.hpp"
#include "support/model_text.hpp"

namespace {

using check::Severity;

// The sections after their markers; by default the three-node cable example, which is clean:
// node 3 hangs free between the fixed nodes 1 and 2, element 2 shortened by 0.05.
struct Sections {
    // The third value is the tolerance factor and the fourth the force scale, so the allowable
    // residue is 0.001 x 1 = 0.001. That stays under a tenth of the largest load, 0.0509902 / 10 =
    // 0.0051. A scale of 10 gives 0.01 and draws a warning; a scale of 0 makes the residue
    // relative to the starting force, 0.001 x 155.37, and draws another.
    const char* parameters = "0.9 20 1.0E-3 1 500 5\n";
    const char* nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n";
    // Modulus times area is 1.6E8 x 1.0E-4 = 16000, the factor from strain to axial load in the
    // expected tensions. The weight 0.01 per length puts half of each element on node 3: 0.01 x
    // 5.09902 = 0.0509902 in all.
    const char* materials = "1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n";
    const char* elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n";
    // State 1 reads the last value as a cut in length, state 2 as a prescribed stress. This line
    // is number 21, which the case of a repeated state quotes as the line replaced.
    const char* states = "1\nNo. State Cut\n2 1 0.05\n";
    const char* supports = "6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n";
    // No applied force: weight and pretension alone act on node 3. A count of 0 needs no header
    // line here, as nothing follows in the text.
    const char* loads = "0\n";
};

// Joins the sections in the fixed order the reader expects, each behind its marker line. Each
// section string must end with a newline, or the next marker would be glued to its last line.
// Replacing a section with a longer one shifts the line numbers of the sections after it only.
std::string text(const Sections& s) {
    // The first piece is made a std::string because two plain character pointers cannot be added;
    // from there on each + appends to a string.
    return std::string(":Run parameters\n") + s.parameters + ":Nodes\n" + s.nodes + ":Materials\n" +
           s.materials + ":Elements\n" + s.elements + ":States\n" + s.states + ":Supports\n" +
           s.supports + ":Loads\n" + s.loads;
}

// The line of the model text marked "<--"; 0 when none is.
long long marked(const std::string& model) {
    // Only the first mark counts, so a model must carry a single one. That is why the bar
    // materials exist both with and without it.
    const auto at = model.find("<--");
    if (at == std::string::npos) return 0;
    long long line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (model[i] == '\n') ++line;
    return line;
}

// Reads the text into a fresh model and checks it. It shares its name with the namespace, which
// does no harm: a name before :: is looked up among namespaces and types only, while a plain
// check(...) in these tests means this function.
check::Check check(const std::string& model) {
    model::Model read;
    reader::Sources sources;
    // One call fills both the model and the sources. The checker needs the two from the same
    // reading, since its findings combine the values with the lines they came from.
    support::read_model(read, model, sources);
    return check::check(read, sources);
}

// The findings as text, one per line behind the file name given here, and an empty string when
// there are none. The tests use it both to compare and to explain a failure.
std::string findings(const check::Check& result) {
    return check::listing(result.findings, "input.txt");
}

// Guards the base of the other tests: they change one section of this model, so a finding in the
// default itself would turn up in all those that expect none or exactly one.
TEST(Check, TheExampleHasNoFinding) {
    const check::Check result = check(text(Sections{}));
    // An empty listing rules out notes as well as warnings, which the warning count below could
    // not do alone.
    EXPECT_EQ(findings(result), "");
    EXPECT_EQ(result.warnings, 0);
    EXPECT_EQ(result.node_count, 3);
    EXPECT_EQ(result.element_count, 2);
    // Three nodes have 9 degrees of freedom and the six supports take 6, which leaves X, Y and Z
    // of node 3.
    EXPECT_EQ(result.free_count, 3);
}

// One model with its expected finding. The same type serves the general cases, the bars and the
// sliding cables, all run through one test body.
struct Case {
    const char* name;
    // The cases name only the sections they change, and the rest keep their default initialisers.
    // Designated initialisers must follow the order in which the fields are declared: nodes,
    // materials, elements, states, supports, loads after the parameters.
    Sections model;
    // Decides how strict the test is about other findings: a warning may have company, a note must
    // be alone.
    Severity severity;
    const char* text;  // the finding at the marked line, whole
};

// GoogleTest finds this overload through the type of its argument and prints the case by name.
// Without it a failing case would be shown as the raw bytes of the structure.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"UnjoinedFreeNode",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n4 5 5 5 <--\n"},
     Severity::warning,
     "node 4 is joined to no element, and its X, Y and Z are free"},
    // The residue of a run without a force scale is relative to the pretension's pull, which
    // dwarfs the weight: a slack cable's node would pass the test.
    {"ResidueRelativeToThePretension",
     {.parameters = "0.9 20 1.0E-3 0 500 5 <--\n"},
     Severity::warning,
     "the allowable residue 0.15537 (tolerance factor 0.001 x the largest starting out-of-balance "
     "force, as the force scale is 0) exceeds a tenth of the largest load on a free direction "
     "(0.0509902): cablenet may end \"Optimal\" short of carrying the loads; give a force scale "
     "of the order of the loads"},
    {"ResidueOfAForceScaleAboveTheLoads",
     {.parameters = "0.9 20 1.0E-3 10 500 5 <--\n"},
     Severity::warning,
     "the allowable residue 0.01 (tolerance factor 0.001 x force scale 10) exceeds a tenth of the "
     "largest load on a free direction (0.0509902): cablenet may end \"Optimal\" short of "
     "carrying the loads; give a force scale of the order of the loads"},
    // Element 2, sqrt(26) long and cut by 0.05, pulls with 16000 x 0.05 / (sqrt(26) - 0.05)
    // = 158.447, 155.37 of it along X at node 3: the last bits of that are 155.37 x 2^-52 =
    // 3.4499e-14. The factor offered is eight times that over the force scale, rounded up.
    {"ResidueBelowTheRoundingOfTheForces",
     {.parameters = "0.9 20 1.0E-16 1 500 5 <--\n"},
     Severity::warning,
     "the allowable residue 1e-16 (tolerance factor 1e-16 x force scale 1) is below the rounding "
     "of the starting forces, about 3.4499e-14 (the last bits of the largest sum of loads and "
     "pretension at a free direction, 155.37): no step can bring every out-of-balance force "
     "within it, so cablenet will not end \"Optimal\" but run to its iteration limit or end in "
     "\"Line Search Failure\" (under an option it stops \"NOT Optimal\" as soon as no step "
     "lowers the forces); give a tolerance factor of 2.8e-13 or more"},
    // Relative to the largest starting force, 155.37 again: the factor scales that.
    {"RelativeResidueBelowTheRoundingOfTheForces",
     {.parameters = "0.9 20 1.0E-17 0 500 5 <--\n"},
     Severity::warning,
     "the allowable residue 1.5537e-15 (tolerance factor 1e-17 x the largest starting "
     "out-of-balance force, as the force scale is 0) is below the rounding of the starting "
     "forces, about 3.4499e-14 (the last bits of the largest sum of loads and pretension at a "
     "free direction, 155.37): no step can bring every out-of-balance force within it, so "
     "cablenet will not end \"Optimal\" but run to its iteration limit or end in \"Line Search "
     "Failure\" (under an option it stops \"NOT Optimal\" as soon as no step lowers the "
     "forces); give a tolerance factor of 1.8e-15 or more, or a force scale of the order of the "
     "loads"},
    {"UnjoinedPartlyFixedNode",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n4 5 5 5 <--\n",
      .supports = "7\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n4 2 0\n"},
     Severity::warning,
     "node 4 is joined to no element, and its X and Z are free"},
    {"UnjoinedFixedNodeIsHarmless",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n4 5 5 5 <--\n",
      .supports = "9\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n4 1 0\n4 2 0\n"
                  "4 3 0\n"},
     Severity::note,
     "node 4 is joined to no element"},
    {"StraightUnstressedCable",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 0 <--\n", .states = "0\n"},
     Severity::warning,
     "node 3 has no stiffness along Y and Z in the starting geometry, and the net has no "
     "pretension to stiffen it: the net is a mechanism there until the loads move it, which can "
     "cost many iterations or end the run \"NOT Optimal\""},
    {"StraightCableWithOneFreeDirection",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 0 <--\n",
      .states = "0\n",
      .supports = "8\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 1 0\n3 3 0\n"},
     Severity::warning,
     "node 3 has no stiffness along Y in the starting geometry, and the net has no pretension to "
     "stiffen it: the net is a mechanism there until the loads move it, which can cost many "
     "iterations or end the run \"NOT Optimal\""},
    {"NodeHeldByOneElement",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1 <--\n",
      .elements = "1\nNo. 1 2 M\n1 1 3 1\n",
      .states = "0\n"},
     Severity::warning,
     "node 3 has no stiffness perpendicular to the direction (0.9806, 0, -0.1961) in the starting "
     "geometry, and the net has no pretension to stiffen it: the net is a mechanism there until "
     "the loads move it, which can cost many iterations or end the run \"NOT Optimal\""},
    {"NodeHeldByOneElementInItsPlane",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1 <--\n",
      .elements = "1\nNo. 1 2 M\n1 1 3 1\n",
      .states = "0\n",
      .supports = "7\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 2 0\n"},
     Severity::warning,
     "node 3 has no stiffness along the direction (0.1961, 0, 0.9806) in the starting "
     "geometry, and the net has no pretension to stiffen it: the net is a mechanism there until "
     "the loads move it, which can cost many iterations or end the run \"NOT Optimal\""},
    {"StraightPretensionedCable",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 3 0 0\n4 6 0 0 <--\n",
      .elements = "3\nNo. 1 2 M\n1 1 3 1\n2 3 4 1\n3 4 2 1\n",
      .states = "1\nNo. State Cut\n1 1 0.01\n"},
     Severity::note,
     "node 4 has no stiffness along Y and Z in the starting geometry, but the pretension spreads "
     "to it as the net moves along its elements (a tension of about 16) and stiffens it there: "
     "the run should fare as usual"},
    {"StraightCableOfPrescribedStress",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 0 <--\n",
      .states = "2\nNo. State Cut\n1 2 100000\n2 2 100000\n"},
     Severity::warning,
     "node 3 has no stiffness along X in the starting geometry, nor once the pretension has "
     "spread along the elements: the net is a mechanism there until the loads move it, which can "
     "cost many iterations or end the run \"NOT Optimal\""},
    {"MechanismOfSeveralNodes",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 0 0 -5 <--\n4 10 0 -5\n",
      .elements = "3\nNo. 1 2 M\n1 1 3 1\n2 3 4 1\n3 4 2 1\n",
      .states = "0\n"},
     Severity::warning,
     "nodes 3 and 4 can move together with no stiffness in the starting geometry (their "
     "elements turn without stretching), and the net has no pretension to stiffen them: the net "
     "is a mechanism there until the loads move it, which can cost many iterations or end the "
     "run \"NOT Optimal\""},
    // The legs cannot hold the pretension of element 2: it pulls them together and is gone.
    {"MechanismThatThePretensionCannotHold",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 0 0 -5 <--\n4 10 0 -5\n",
      .elements = "3\nNo. 1 2 M\n1 1 3 1\n2 3 4 1\n3 4 2 1\n",
      .states = "1\nNo. State Cut\n2 1 0.01\n"},
     Severity::warning,
     "nodes 3 and 4 can move together with no stiffness in the starting geometry (their "
     "elements turn without stretching), nor once the pretension has spread along the elements: "
     "the net is a mechanism there until the loads move it, which can cost many iterations or "
     "end the run \"NOT Optimal\""},
    {"NoSupportAtAll",
     {.states = "2\nNo. State Cut\n1 1 0.05\n2 1 0.05\n", .supports = "0 <--\n"},
     Severity::warning,
     "nodes 1 to 3 can move and turn together as one body with no force: the net has no "
     "support"},
    {"CableEndWithoutSupport",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0 <--\n3 5 0 -1\n",
      .states = "2\nNo. State Cut\n1 1 0.05\n2 1 0.05\n",
      .supports = "3\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n"},
     Severity::warning,
     "nodes 2 and 3 can swing together about node 1 with no force: the supports of their part "
     "of the net do not stop it"},
    {"PartFreeToSlide",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0 <--\n2 10 0 0\n3 5 0 -1\n",
      .states = "2\nNo. State Cut\n1 1 0.05\n2 1 0.05\n",
      .supports = "5\nNode Dir Disp\n1 2 0\n1 3 0\n2 2 0\n2 3 0\n3 2 0\n"},
     Severity::warning,
     "nodes 1 to 3 can move together along X with no force: the supports of their part of the "
     "net do not stop it"},
    {"SecondPartWithoutSupport",
     {.nodes = "6\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n4 0 5 0 <--\n5 10 5 0\n6 5 5 -1\n",
      .elements = "4\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n3 4 6 1\n4 6 5 1\n",
      .states = "4\nNo. State Cut\n1 1 0.05\n2 1 0.05\n3 1 0.05\n4 1 0.05\n"},
     Severity::warning,
     "nodes 4 to 6 can move and turn together as one body with no force: their part of the net "
     "has no support"},
    {"CoincidentEnds",
     {.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 0 0 0\n",
      .elements = "2\nNo. 1 2 M\n1 1 3 1 <--\n2 3 2 1\n"},
     Severity::warning,
     "element 1: its end nodes 1 and 3 coincide"},
    {"ElementJoiningANodeToItself",
     {.elements = "3\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n3 3 3 1 <--\n"},
     Severity::warning,
     "element 3 joins node 3 to itself"},
    {"CutAsLongAsTheElement",
     {.states = "1\nNo. State Cut\n2 1 6 <--\n"},
     Severity::warning,
     "element 2 is cut by 6, not less than its length 5.09902: its rest length is zero or "
     "negative"},
    {"CutTooLargeForACable",
     {.states = "1\nNo. State Cut\n2 1 2 <--\n"},
     Severity::warning,
     "element 2 is cut by 2 of its length 5.09902: that is an elastic strain of 64.5365 %, "
     "implausible for a cable (above 1 %), and a starting tension of 10325.8"},
    {"MaterialWithoutStiffness",
     {.materials = "1\nNo. E A W\n1 0 1.0E-4 0.01 <--\n"},
     Severity::warning,
     "material 1 has no stiffness (modulus 0, area 0.0001), and elements 1 and 2 use it"},
    {"UnusedMaterialIsHarmless",
     {.materials = "2\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n2 1 1 1 <--\n"},
     Severity::note,
     "material 2 is used by no element"},
    {"NegativeCut",
     {.states = "1\nNo. State Cut\n2 1 -0.05 <--\n"},
     Severity::warning,
     "element 2 starts in compression (axial load -155.369): its cut -0.05 lengthens it; a "
     "member meant to push needs the word bar on its material's line (material 1 on line 12)"},
    {"NegativeStress",
     {.states = "1\nNo. State Cut\n2 2 -1000 <--\n"},
     Severity::warning,
     "element 2 starts in compression (axial load -0.1): its prescribed stress -1000 is "
     "negative; a member meant to push needs the word bar on its material's line (material 1 "
     "on line 12)"},
    {"ShortenedByASupport",
     {.elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1 <--\n",
      .states = "0\n",
      .supports = "6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 -1\n2 2 0\n2 3 0\n"},
     Severity::warning,
     "element 2 starts in compression (axial load -3062.28): the prescribed displacements "
     "shorten it; a member meant to push needs the word bar on its material's line (material 1 "
     "on line 12)"},
    {"EveryDirectionFixed",
     {.supports = "9 <--\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n3 1 0\n3 2 0\n"
                  "3 3 0\n"},
     Severity::warning,
     "every degree of freedom is fixed: cablenet will end with \"Line Search Failure\""},
    {"StartingForceExactlyZero",
     {.materials = "1\nNo. E A W\n1 1.6E8 1.0E-4 0\n", .states = "0\n", .loads = "0 <--\n"},
     Severity::warning,
     "the starting out-of-balance force is exactly zero (no load, weight or pretension acts on "
     "a free direction): cablenet will end with \"Line Search Failure\""},
    {"NegativeCount",
     {.states = "-1 <--\n"},
     Severity::warning,
     "the state count -1 is negative, which the reader takes as 0: it reads no state line"},
    {"DataLineAfterTheCount",
     {.supports = "5\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0 <--\n"},
     Severity::warning,
     "this line looks like a support line (node, direction, displacement), but the support "
     "count 5 on line 23 ends the section before it: the line is not read"},
    // The reader never reads past the loads; the checker reads on for this.
    {"DataLineAfterTheLastCount",
     {.loads = "0\n3 3 -1 <--\n"},
     Severity::warning,
     "this line looks like a load line (node, direction, force), but the load count 0 on line 32 "
     "ends the section before it: the line is not read"},
    {"UnnamedNode",
     {.nodes = "4 <--\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n3 5 0 -1\n"},
     Severity::warning,
     "no line of the nodes section names node 4: its coordinates are undefined"},
    {"UnnamedMaterials",
     {.materials = "4 <--\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n1 1.6E8 1.0E-4 0.01\n"
                   "1 1.6E8 1.0E-4 0.01\n4 1.6E8 1.0E-4 0.01\n"},
     Severity::warning,
     "no line of the materials section names materials 2 and 3: their modulus, area and weight "
     "are undefined"},
    {"UnnamedElement",
     {.elements = "2 <--\nNo. 1 2 M\n1 1 3 1\n1 1 3 1\n"},
     Severity::warning,
     "no line of the elements section names element 2: its end nodes and material are "
     "undefined"},
    {"RepeatedNode",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n2 10 0 0 <--\n"},
     Severity::warning,
     "node 2 again: this line replaces line 7"},
    {"RepeatedState",
     {.states = "2\nNo. State Cut\n2 1 0.05\n2 1 0.06 <--\n"},
     Severity::warning,
     "the state of element 2 again: this line replaces line 21"},
    {"RepeatedSupport",
     {.supports = "7\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n1 2 0.5 <--\n"},
     Severity::warning,
     "the support of node 1 along Y again: this line replaces line 26"},
    {"RepeatedLoad",
     {.loads = "2\nNode Dir Force\n3 3 -1\n3 3 -2 <--\n"},
     Severity::warning,
     "the load on node 3 along Z again: this line replaces line 34 (forces are not added)"},
    {"ElementNamingAMissingNode",
     {.elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 9 1 <--\n"},
     Severity::warning,
     "element 2: end node 2 is node 9 outside 1..3: cablenet stops on it before the "
     "minimisation"},
    {"ElementNamingAMissingMaterial",
     {.elements = "2\nNo. 1 2 M\n1 1 3 2 <--\n2 3 2 1\n"},
     Severity::warning,
     "element 1: material 2 outside 1..1: cablenet stops on it before the minimisation"},
    {"MarkerTakenForAHeader",
     {.nodes = "0\n:Materials <--\n",
      .materials = "0\nNo. E A W\n",
      .elements = "0\nNo.\n",
      .states = "0\n",
      .supports = "0\n"},
     Severity::warning,
     "this marker line is skipped as the header of the nodes section, so the materials section "
     "begins at the next marker, line 6"},
};

// Adds nothing to the fixture; it is the name that ties the test body to the tables of cases
// instantiated further down.
class Finds : public ::testing::TestWithParam<Case> {};

// Finds the marked line, checks the same text and looks for a finding that agrees in line,
// severity and complete wording. Rewording a message in the checker therefore means changing its
// case here.
TEST_P(Finds, TheFaultAtItsLine) {
    const std::string model = text(GetParam().model);
    // The line comes from the text itself, so a case keeps working when lines are added above its
    // mark.
    const long long line = marked(model);
    // Stops at once for a case without a mark, so that the failure names the missing mark and not
    // a missing finding.
    ASSERT_NE(line, 0) << "no line marked";
    const check::Check result = check(model);
    bool found = false;
    // All three properties must meet in one finding. The right words at the wrong line, or a note
    // where a warning is due, do not count.
    for (const check::Finding& finding : result.findings) {
        if (finding.line == line && finding.severity == GetParam().severity &&
            finding.text == GetParam().text)
            found = true;
    }
    // The whole listing goes into the message, so a changed word or a shifted line can be read off
    // the failure.
    EXPECT_TRUE(found) << "line " << line << ", findings:\n" << findings(result);
    // A fault may rightly bring further findings: a cable with a negative cut gets a note on slack
    // beside its warning. So a warning case asks only for one warning or more.
    if (GetParam().severity == Severity::warning) {
        EXPECT_GE(result.warnings, 1);
    } else {
        // A harmless oddity must stay harmless: a model expected to give a note may give no
        // warning, and no second note either.
        EXPECT_EQ(result.warnings, 0) << findings(result);
        EXPECT_EQ(result.notes, 1);
    }
}

// The generator names each test after its case, so one can be picked with a filter. GoogleTest
// wants these names unique within an instantiation and made of letters, digits and underscores,
// which a new case has to respect.
INSTANTIATE_TEST_SUITE_P(Check, Finds, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A cable in state 0 or 1 that starts in compression starts slack in a run with
// --tension-only: a note beside the warning, at the same line.
struct Slack {
    // Names may repeat those of the general cases, as they belong to another suite.
    const char* name;
    Sections model;
    // The complete text of the note; the warning that comes with it is recognised by a phrase
    // instead.
    const char* text;
};

void PrintTo(const Slack& c, std::ostream* os) { *os << c.name; }

// Both models also stand in the general cases, where the compression warning is checked in full.
// The slack is rest length less chord. With a cut of -0.05 the rest length is 5.14902 against a
// chord of 5.09902, hence 0.05. With node 2 moved by -1 along X the chord is sqrt(4 x 4 + 1) =
// 4.12311, and 5.09902 - 4.12311 gives 0.975914 before rounding.
const Slack kSlacks[] = {
    {"NegativeCut",
     {.states = "1\nNo. State Cut\n2 1 -0.05 <--\n"},
     "element 2, a cable, starts slack under cablenet --tension-only: its chord is 0.05 shorter "
     "than its rest length, and it carries nothing until the net stretches it that much"},
    {"ShortenedByASupport",
     {.elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1 <--\n",
      .states = "0\n",
      .supports = "6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 -1\n2 2 0\n2 3 0\n"},
     "element 2, a cable, starts slack under cablenet --tension-only: its chord is 0.975914 "
     "shorter than its rest length, and it carries nothing until the net stretches it that much"},
};

class StartsSlack : public ::testing::TestWithParam<Slack> {};

// Counts the two findings separately at the marked line, since the note has to come in addition to
// the warning and not in its place.
TEST_P(StartsSlack, IsANoteBesideTheCompression) {
    const std::string model = text(GetParam().model);
    const long long line = marked(model);
    const check::Check result = check(model);
    int compression = 0;
    int slack = 0;
    for (const check::Finding& finding : result.findings) {
        // Findings at other lines are left out of both counts, whatever they say.
        if (finding.line != line) continue;
        // A phrase is enough here, because the load and the cause in the warning differ from model
        // to model.
        if (finding.severity == Severity::warning &&
            finding.text.find("starts in compression") != std::string::npos)
            ++compression;
        if (finding.severity == Severity::note && finding.text == GetParam().text) ++slack;
    }
    // Counting rather than searching makes a finding told twice fail as well as one left out.
    EXPECT_EQ(compression, 1) << findings(result);
    EXPECT_EQ(slack, 1) << findings(result);
}

INSTANTIATE_TEST_SUITE_P(Check, StartsSlack, ::testing::ValuesIn(kSlacks),
                         [](const auto& test) { return std::string(test.param.name); });

// In state 2 the value is a stress, here -1000 x 1.0E-4 = -0.1 of axial load. The element does
// start in compression, but the note on slack is for states 0 and 1, so the word must appear
// nowhere in the listing.
TEST(Check, PrescribedCompressionIsNotSlack) {
    const check::Check result = check(text({.states = "1\nNo. State Cut\n2 2 -1000\n"}));
    EXPECT_EQ(findings(result).find("slack"), std::string::npos) << findings(result);
}

// Bars: the materials marked bar, as a mast held by guys is (material 2, line 13). A bar in
// compression is what it is for: a note, never the slack of a cable. One that only pulls is
// probably a cable marked by mistake.
const char* const kBarMaterials = "2\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n2 2.1E8 1.0E-2 0.5 bar\n";
// The mark after the word bar does not keep the material from being read as a bar. Use this one
// only when the material's line is the one expected: materials come before elements and states in
// the text, so this mark would be found ahead of theirs.
const char* const kBarMaterialsMarked =
    "2\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n2 2.1E8 1.0E-2 0.5 bar <--\n";

// The bar has 2.1E8 x 1.0E-2 = 2.1E6 of modulus times area. A cut of -0.05 thus gives 2.1E6 x
// -0.05 / 5.14902 = -20392.2, and a cut of 2 gives 2.1E6 x 0.645365 = 1.35527e+06. Compression is
// a note here, so these cases also prove that the model brings no warning. For tension the finding
// moves to the material's line, and its wording changes when several elements share the material.
const Case kBarCases[] = {
    {"BarInCompression",
     {.materials = kBarMaterials,
      .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n",
      .states = "2\nNo. State Cut\n1 1 0.05\n2 1 -0.05 <--\n"},
     Severity::note,
     "element 2, a bar of material 2 on line 13, starts in compression (axial load "
     "-20392.2): its cut -0.05 lengthens it"},
    {"BarShortenedByASupport",
     {.materials = kBarMaterials,
      .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2 <--\n",
      .states = "1\nNo. State Cut\n1 1 0.05\n",
      .supports = "6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 -0.01\n2 2 0\n2 3 0\n"},
     Severity::note,
     "element 2, a bar of material 2 on line 13, starts in compression (axial load "
     "-4038.31): the prescribed displacements shorten it"},
    {"BarInTension",
     {.materials = kBarMaterialsMarked,
      .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n",
      .states = "2\nNo. State Cut\n1 1 0.05\n2 1 0.001\n"},
     Severity::warning,
     "material 2 is marked bar, but element 2, which uses it, starts in tension: a bar that "
     "never pushes is probably a cable marked by mistake (under cablenet --tension-only a bar "
     "pushes where a cable would go slack)"},
    {"BarsAllInTension",
     {.materials = kBarMaterialsMarked,
      .elements = "2\nNo. 1 2 M\n1 1 3 2\n2 3 2 2\n",
      .states = "2\nNo. State Cut\n1 1 0.001\n2 2 1000\n"},
     Severity::warning,
     "material 2 is marked bar, but every one of elements 1 and 2, which use it, starts in "
     "tension: a bar that never pushes is probably a cable marked by mistake (under cablenet "
     "--tension-only a bar pushes where a cable would go slack)"},
    {"CutTooLargeForABar",
     {.materials = kBarMaterials,
      .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n",
      .states = "1\nNo. State Cut\n2 1 2 <--\n"},
     Severity::warning,
     "element 2 is cut by 2 of its length 5.09902: that is an elastic strain of 64.5365 %, "
     "implausible for a bar (above 1 %), and a starting tension of 1.35527e+06"},
};

// One test body can be instantiated several times as long as the prefixes differ; this one keeps
// the bar cases apart from the general ones in the test names.
INSTANTIATE_TEST_SUITE_P(Bars, Finds, ::testing::ValuesIn(kBarCases),
                         [](const auto& test) { return std::string(test.param.name); });

// What is no fault in a bar: no slack, no warning of compression; nor a bar that pushes
// somewhere.
struct Sound {
    // There is no expected text in this type: the test is about what must be absent.
    const char* name;
    Sections model;
};

void PrintTo(const Sound& c, std::ostream* os) { *os << c.name; }

// The second model has one bar pulling and one pushing, and a single pushing element is enough to
// keep its material from being taken for a cable. In the third, bar element 2 has no cut and no
// stress: carrying nothing does not count as starting in tension.
const Sound kSoundBars[] = {
    {"BarInCompressionIsNeverSlack",
     {.materials = kBarMaterials,
      .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n",
      .states = "2\nNo. State Cut\n1 1 0.05\n2 1 -0.05\n"}},
    {"BarsOnePushing",
     {.materials = kBarMaterials,
      .elements = "2\nNo. 1 2 M\n1 1 3 2\n2 3 2 2\n",
      .states = "2\nNo. State Cut\n1 1 0.001\n2 1 -0.001\n"}},
    {"BarUnstressed",
     {.materials = kBarMaterials,
      .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n",
      .states = "1\nNo. State Cut\n1 1 0.05\n"}},
};

class SoundBars : public ::testing::TestWithParam<Sound> {};

// Notes are allowed, since a bar in compression earns one; only warnings and the word slack are
// ruled out.
TEST_P(SoundBars, HaveNoWarningNorSlack) {
    const check::Check result = check(text(GetParam().model));
    EXPECT_EQ(result.warnings, 0) << findings(result);
    // The slack finding is a note, so the warning count above would not catch it.
    EXPECT_EQ(findings(result).find("slack"), std::string::npos) << findings(result);
}

INSTANTIATE_TEST_SUITE_P(Check, SoundBars, ::testing::ValuesIn(kSoundBars),
                         [](const auto& test) { return std::string(test.param.name); });

// The types counted: the materials defined, the elements that name one.
struct Types {
    const char* name;
    Sections model;
    // Written without its newline, which the test adds when it compares.
    const char* line;
};

void PrintTo(const Types& c, std::ostream* os) { *os << c.name; }

// The word bar counts in capitals and before a comma, but not as the start of a longer word: "BAR,
// a strut" makes a bar and "barrel" a cable. In that model elements 1 and 3 use material 1 and
// element 2 uses material 2, so 2 bars and 1 cable. An element whose material does not exist is in
// neither count, so the two need not add up to the number of elements.
const Types kTypes[] = {
    {"CablesOnly",
     {},
     "input.txt: 1 cable material, 0 bar materials; 2 cable elements, 0 bar elements"},
    {"OneOfEach",
     {.materials = kBarMaterials, .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n"},
     "input.txt: 1 cable material, 1 bar material; 1 cable element, 1 bar element"},
    {"UnusedBarMaterial",
     {.materials = kBarMaterials},
     "input.txt: 1 cable material, 1 bar material; 2 cable elements, 0 bar elements"},
    {"BarInAnyCase",
     {.materials = "2\nNo. E A W\n1 1 1 0 BAR, a strut\n2 1 1 0 barrel\n",
      .elements = "3\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n3 1 2 1\n"},
     "input.txt: 1 cable material, 1 bar material; 1 cable element, 2 bar elements"},
    {"ElementOfAMissingMaterial",
     {.elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 2\n"},
     "input.txt: 1 cable material, 0 bar materials; 1 cable element, 0 bar elements"},
};

class CountsTypes : public ::testing::TestWithParam<Types> {};

// Works backwards from the end of the report, so findings printed before the two closing lines do
// not matter.
TEST_P(CountsTypes, BeforeTheSummary) {
    const check::Check result = check(text(GetParam().model));
    const std::string report = check::report(result, "input.txt");
    // The blank after the colon tells the closing lines from the findings, which go on with a line
    // number, as in "input.txt:9:". The last such match is the summary.
    const std::size_t summary = report.rfind("input.txt: ");
    // Searching from one character before the summary keeps it from being found again and gives
    // the line of types ahead of it.
    const std::size_t types = report.rfind("input.txt: ", summary - 1);
    ASSERT_NE(types, std::string::npos) << report;
    // The piece compared runs right up to the summary, newline included, so nothing may stand
    // between the two lines.
    EXPECT_EQ(report.substr(types, summary - types), std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Check, CountsTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& test) { return std::string(test.param.name); });

// Lines after a section's data are free comments to the reader; only one shaped like the
// section's data (its numbers, then text or nothing) is told.
TEST(Check, OtherLinesAfterTheDataAreFree) {
    // Each added line misses the shape of its section's data in its own way. "3 1 2" has three
    // numbers where an element has four, "1 1 0 0" has one too many for a support, "1 x 0" has a
    // word in place of the direction, "1.5 1 0" has a node that is no whole number, and "4 3"
    // lacks the force.
    const check::Check result =
        check(text({.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n\n  coordinates in m\n",
                    .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n3 1 2\n",
                    .supports = "6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n"
                                "1 1 0 0\n1 x 0\n1.5 1 0\n",
                    .loads = "0\nNode Dir Force\n4 3\n"}));
    EXPECT_EQ(findings(result), "");
}

// The checker looks at nodes, materials, elements and states as separate matters, yet the user
// reads the file from top to bottom; the order has to hold across sections.
TEST(Check, FindingsComeInTheOrderOfTheirLines) {
    const check::Check result = check(text({.materials = "1\nNo. E A W\n1 0 1.0E-4 0.01\n",
                                            .states = "1\nNo. State Cut\n2 1 -0.05\n"}));
    // With fewer than two findings the loop below would compare nothing and pass, so the test
    // stops here instead.
    ASSERT_GE(result.findings.size(), 2u);
    // Equal lines are in order too, as one line can carry several findings.
    for (std::size_t i = 1; i < result.findings.size(); ++i)
        EXPECT_LE(result.findings[i - 1].line, result.findings[i].line);
}

// Only what needs no starting state when an element names a node that does not exist (start
// would stop on it): node 3 hangs on a straight unstressed cable, but that is not told.
TEST(Check, NoStartingStateWithAMissingNode) {
    // Element 2 now ends at node 9, so node 2 is left without an element. It is fixed in X, Y and
    // Z, and for that reason gets a note and not a warning.
    const check::Check result = check(text({.nodes = "3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 0\n",
                                            .elements = "2\nNo. 1 2 M\n1 1 3 1\n2 3 9 1\n",
                                            .states = "0\n"}));
    EXPECT_EQ(findings(result),
              "input.txt:7: note: node 2 is joined to no element\n"
              "input.txt:17: warning: element 2: end node 2 is node 9 outside 1..3: cablenet stops "
              "on it before the minimisation\n");
}

// Fixes the layout of a complete report: findings first, then the count of types, then the
// summary.
TEST(Check, ReportEndsWithTheSummary) {
    const check::Check result =
        check(text({.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n4 5 5 5\n"}));
    // Four nodes give 12 degrees of freedom, less six supports leaves 6; the three of the unjoined
    // node 4 are counted. The words follow their numbers, as in "1 warning, 0 notes".
    EXPECT_EQ(check::report(result, "input.txt"),
              "input.txt:9: warning: node 4 is joined to no element, and its X, Y and Z are free\n"
              "input.txt: 1 cable material, 0 bar materials; 2 cable elements, 0 bar elements\n"
              "input.txt: 4 nodes, 2 elements, 6 free degrees of freedom; 1 warning, 0 notes\n");
}

// A skipped marker can make the reading fail much further down, where the error says little about
// the cause. The markers are therefore checked from the sources alone, after the failed read.
TEST(Check, AMarkerLostBeforeAFailureIsStillTold) {
    std::string model =
        ":Run parameters\n0.9 20 1.0E-3 0 500 5\n:Nodes\n0\n:Materials\n1\nNo. E A W\n"
        "1 1.6E8 1.0E-4 0.01\n:Elements\n0\nNo.\n:States\n0\n:Supports\n0\n:Loads\n0\n";
    model::Model read;
    reader::Sources sources;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the failure begins with END_ERROR.
    EXPECT_EQ(support::read_failure(read, model, sources).rfind("END_ERROR", 0), 0u);
    // This takes no model, which the failed read may have left half filled; the sources must still
    // hold the lines met before the failure.
    EXPECT_EQ(check::listing(check::markers(sources), "input.txt"),
              "input.txt:5: warning: this marker line is skipped as the header of the nodes "
              "section, so the materials section begins at the next marker, line 9\n"
              "input.txt:14: warning: this marker line is skipped as the header of the elements "
              "section, so the element states section begins at the next marker, line 16\n");
}

// Sliding cables: a note of each one found, at its first element's line; a warning for one that
// closes on itself and for one that slides through an anchor.
const char* const kSliding = "1\nNo. E A W\n1 1.6E8 1.0E-4 0.01 sliding\n";

// Two elements of sqrt(26) give the length 10.198. In the closed case element 3 leads from node 2
// back to node 1, which leaves no end. In the last case the cable goes on from node 2 to node 4:
// two elements of one sliding material meeting at a node are joined into one cable even where the
// node is fixed, while a third there would hold it. The first case expects a note, so it also
// requires that nothing else is found.
const Case kSlidingCases[] = {
    {"SlidingCableFound",
     {.materials = kSliding, .elements = "2\nNo. 1 2 M\n1 1 3 1 <--\n2 3 2 1\n"},
     Severity::note,
     "sliding cable 1 (material 1): 2 elements (1 and 2), 10.198 long as drawn, from node 1 to "
     "node 2; one force along its whole length"},
    {"SlidingCableClosed",
     {.materials = kSliding, .elements = "3\nNo. 1 2 M\n1 1 3 1 <--\n2 3 2 1\n3 2 1 1\n"},
     Severity::warning,
     "sliding cable 1 (material 1) closes on itself: no node holds it, and it slides round "
     "through every node it passes; to hold it, give one of its elements another material or "
     "join a third element of its material at the node to hold it at"},
    {"SlidingThroughAnAnchor",
     {.nodes = "4\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n4 15 0 -1\n",
      .materials = kSliding,
      .elements = "3\nNo. 1 2 M\n1 1 3 1 <--\n2 3 2 1\n3 2 4 1\n",
      .supports = "9\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n4 1 0\n4 2 0\n"
                  "4 3 0\n"},
     Severity::warning,
     "sliding cable 1 (material 1) runs through node 2, fixed in X, Y and Z, without being held "
     "there: it slides through the support; to hold it, end it there (another material for the "
     "elements beyond, or a third element of its material at the node)"},
};

// A third set for the same test body, so the rule that a note stands alone applies to sliding
// cables too.
INSTANTIATE_TEST_SUITE_P(Sliding, Finds, ::testing::ValuesIn(kSlidingCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The summary counts the sliding cables, and says nothing of them in a model without.
TEST(Check, CountsTheSlidingCables) {
    // Starts from the default model and changes only the material, so both halves of the test
    // differ by the word sliding alone.
    Sections sliding;
    sliding.materials = kSliding;
    // A sliding cable still counts as cable material and its elements as cable elements; its own
    // count is added at the end of the same line, which the newline in the searched text makes
    // sure of.
    EXPECT_NE(check::report(check(text(sliding)), "input.txt")
                  .find("2 cable elements, 0 bar elements; 1 sliding cable\n"),
              std::string::npos);
    // The search covers the whole report, so neither a finding nor a count of 0 may mention
    // sliding cables here.
    EXPECT_EQ(check::report(check(text(Sections{})), "input.txt").find("sliding"),
              std::string::npos);
}

}  // namespace
