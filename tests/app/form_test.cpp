// The models that have no form, worded by cablenet-form at their lines: the kind of failure that
// form finding gives, and its words.
#include "app/form.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "nlp/error.hpp"
#include "support/chain.hpp"
#include "support/model_text.hpp"
#include "support/wheel.hpp"

namespace {

using mechanics::FormOptions;
using support::chain;
using support::replaced;
using support::unequal;

struct Fault {
    const char* name;
    std::string text;
    bool forces;
    int rounds;  // 0: as by default
    const char* message;
    bool self_weight = false;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

const std::string kBothStates = ":States\n2\nNo. State Cut\n1 2 200.000000\n2 2 200.000000\n";
const std::string kSupports =
    ":Supports\n6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n3 3 0\n";

// The chain with its second segment a bar (material 2).
std::string with_bar(const std::string& chain_text, const std::string& bar) {
    return replaced(replaced(chain_text, ":Materials\n1\nNo. E A W\n1 1.0E5 0.01 0\n",
                             ":Materials\n2\nNo. E A W\n1 1.0E5 0.01 0\n" + bar + "\n"),
                    "2 2 3 1\n", "2 2 3 2\n");
}

support::Wheel posted() {
    support::Wheel wheel;
    wheel.posts = true;
    return wheel;
}

const Fault kFaults[] = {
    {"UnheldNode", replaced(chain(2, 1.0, 200.0, -0.5), kBothStates, ":States\n0\n"), false, 0,
     "FORM_ERROR : input.txt:8: node 2 is free in X, Y and Z but no chain of elements with a "
     "force density above 0 joins it to a node supported in that direction: its place is not "
     "determined; support it, or give a force to an element that joins it to the held net"},
    // Node 3 held across but not in Z, and joined to the rest only by the stress-free element.
    {"UnheldInOneDirection",
     replaced(
         replaced(chain(2, 1.0, 200.0, -0.5), kBothStates, ":States\n1\nNo. State Cut\n2 2 200\n"),
         kSupports, ":Supports\n5\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n"),
     false, 0,
     "FORM_ERROR : input.txt:8: node 2 is free in Z but no chain of elements with a force "
     "density above 0 joins it to a node supported in that direction (and 1 more node "
     "likewise): its place is not determined; support it, or give a force to an element that "
     "joins it to the held net"},
    {"Pushed", replaced(chain(2, 1.0, 200.0, -0.5), "2 2 200.000000\n", "2 2 -200\n"), false, 0,
     "DATA_ERROR : input.txt:23: element 2 pushes with 2 as drawn, but its material 1 is a "
     "cable's, which only pulls: a member meant to push (a mast, a strut) needs the word bar on "
     "its material's line, after the weight (input.txt:13); a cable pulls in state 1 with a "
     "positive cut shorter than the element, or in state 2 with a positive stress"},
    // The ring of a wheel roof whose material is not marked a bar: a cable pushed.
    {"ACableRing",
     replaced(support::wheel({}), "0 bar, the compression ring", "0 the compression ring"), false,
     0,
     "DATA_ERROR : input.txt:58: element 1 pushes with 13.0656 as drawn, but its material 2 is "
     "a cable's, which only pulls: a member meant to push (a mast, a strut) needs the word bar "
     "on its material's line, after the weight (input.txt:27); a cable pulls in state 1 with a "
     "positive cut shorter than the element, or in state 2 with a positive stress"},
    // Node 2 between two supports, pulled by the cable as hard as the bar pushes it: no place
    // of it balances them but every one does.
    {"ACompressionCancelsATension",
     with_bar(replaced(chain(2, 1.0, 200.0, -0.5), "2 2 200.000000\n", "2 2 -200\n"),
              "2 1.0E5 0.01 0 bar"),
     false, 0,
     "FORM_ERROR : the force density equations along X are singular to working precision: the "
     "compressions of the bars balance the tensions wherever some nodes are, so their places "
     "are not determined (a mechanism under these force densities); support more nodes, or "
     "change the forces of the bars or of the elements that meet them"},
    // A wheel roof of two layers with posts between its hubs, held only in the plane of its
    // outer ring: any affine map that keeps that plane keeps the balance, so the hubs may shear
    // across it or stretch away from it without end.
    {"APostedWheelHeldInOnePlane", support::wheel(posted()), false, 0,
     "FORM_ERROR : the force density equations along X are singular to working precision: the "
     "compressions of the bars balance the tensions wherever some nodes are, so their places "
     "are not determined (a mechanism under these force densities); support more nodes, or "
     "change the forces of the bars or of the elements that meet them"},
    // The bar pushes node 2 past the support of the cable, to x = -2 (and the load a little
    // down): a compression of about 12 where E A is 0.01.
    {"ABarCompressedBeyondItsStiffness",
     with_bar(replaced(chain(2, 1.0, 600.0, -0.5), "2 2 600.000000\n", "2 2 -300\n"),
              "2 1 0.01 0 bar"),
     false, 0,
     "FORM_ERROR : input.txt:24: element 2 is compressed by 12.0104 in the found form, no less "
     "than "
     "its axial stiffness (modulus x area) 0.01: no rest length gives it that force"},
    {"CutAsLongAsTheElement", replaced(chain(2, 1.0, 200.0, -0.5), "2 2 200.000000\n", "2 1 1.0\n"),
     false, 0,
     "DATA_ERROR : input.txt:23: element 2: its force as drawn is no finite number (a cut of 1 "
     "on a length of 1)"},
    {"NoLength", replaced(chain(2, 1.0, 200.0, -0.5), "3 2.000000 0 0\n", "3 1.000000 0 0\n"),
     false, 0,
     "DATA_ERROR : input.txt:23: element 2 has no length as drawn (its end nodes coincide): its "
     "force has no direction and no force density"},
    {"NoStiffness", replaced(chain(2, 1.0, 200.0, -0.5), "1 1.0E5 0.01 0", "1 0 0.01 0"), false, 0,
     "DATA_ERROR : input.txt:22: element 1 carries a force but its material 1 has no axial "
     "stiffness (modulus x area): the found form gives each force as a shortening, which needs "
     "one"},
    // A straight cable whose two segments are prescribed different forces: no form has them,
    // and the nearest the steps come leaves the node between them out of balance.
    {"UnequalForcesAlongAStraightCable",
     replaced(chain(2, 1.0, 200.0, 0.0), "2 2 200.000000\n", "2 2 300\n"), true, 0,
     "FORM_ERROR : the prescribed forces admit no form: after 4 rounds no step of Newton's "
     "method brings the found form nearer to them, and the nearest leaves input.txt:22: "
     "element 1 with a force of 1.7353 where 2 is prescribed, and input.txt:8: node 2 out of "
     "balance by -0.867651 along X: forces that no form balances at the supports, or a "
     "mechanism under them; change the forces, or support more nodes; nothing was written"},
    // A node hung from the support by one cable prescribed 2, under a load of 5: no form has
    // it, and the nearest the steps come leaves the load unbalanced.
    {"ALoadAPrescribedForceCannotCarry",
     replaced(chain(2, 1.0, 200.0, -5.0), "2 2 200.000000\n", "2 0 0\n"), true, 0,
     "FORM_ERROR : the prescribed forces admit no form: after 5 rounds no step of Newton's "
     "method brings the found form nearer to them, and the nearest leaves input.txt:22: "
     "element 1 with a force of 2 where 2 is prescribed, and input.txt:8: node 2 out of "
     "balance by 5 along Z: forces that no form balances at the supports, or a mechanism under "
     "them; change the forces, or support more nodes; nothing was written"},
    // The inner nodes of an edge cable of prescribed force drawn along it by their loads until
    // they meet (support::sliding_edge: past a load of 2 sqrt 3, here 4: 0.866 of it).
    {"AnEdgeCableDrawnTogetherByItsLoads", support::sliding_edge(4.0), true, 0,
     "FORM_ERROR : the prescribed forces have no form with the ends of input.txt:30: element"
     " 2 apart: after 20 rounds Newton's method has drawn them to 6.14144e-07 of each other "
     "(0.666667 as drawn) and goes on closing them, input.txt:8: node 2 still out of balance"
     " by 0.105574 along Z; with them apart the steps find a form at 0.84375 of the loads, "
     "none at 0.875: the loads draw the nodes of a cable of prescribed force along it (its "
     "force holds them, not the lengths between them) until they meet, and only the elements"
     " across it hold them apart; carry less load, give the elements across the cable more "
     "force, give the cable a larger force, or a cut (state 1) instead of a force; nothing "
     "was written"},
    // The same by the weight of the cable: its forms cease between 3.375 and 3.5 a length, as
    // they do between 0.96875 and 1 of a weight of 3.5.
    {"AnEdgeCableDrawnTogetherByItsWeight", support::sliding_edge(0.0, 4.0), true, 0,
     "FORM_ERROR : the prescribed forces have no form with the ends of input.txt:30: element"
     " 2 apart: after 32 rounds Newton's method has drawn them to 0.0130479 of each other "
     "(0.666667 as drawn) and goes on closing them, input.txt:9: node 3 still out of balance"
     " by 0.641725 along Z; with them apart the steps find a form at 0.84375 of the self-"
     "weight, none at 0.875: the self-weight draws the nodes of a cable of prescribed force "
     "along it (its force holds them, not the lengths between them) until they meet, and "
     "only the elements across it hold them apart; carry less weight, give the elements "
     "across the cable more force, give the cable a larger force, or a cut (state 1) instead"
     " of a force; nothing was written",
     true},
    {"TooFewRounds", unequal(), true, 2,
     "FORM_ERROR : the forces of the found form do not reach those prescribed in 2 rounds: the "
     "largest mismatch is 4.32598 %, at input.txt:23: element 2 (force 2.39185, prescribed 2.5): "
     "prescribed forces that no form balances at the supports, or far apart along one cable; "
     "nothing was written"},
    // A node hung from two 2 kN cables that weigh 10 kN/m: the weight lengthens them, the
    // longer cables weigh more, until the lengths are beyond any number. No form is given.
    {"AWeightNoFormCarries",
     replaced(chain(2, 1.0, 200.0, 0.0), "1 1.0E5 0.01 0\n", "1 1.0E5 0.01 10\n"), false, 0,
     "FORM_ERROR : the self-weight of the found form does not settle in 388 rounds: the weight "
     "is too large for the force densities to carry, and the lengths grow round by round past "
     "the range of the arithmetic (input.txt:22: element 1: its length in the found form is no "
     "finite number); nothing was written",
     true},
    // The same in the first round, from loads near the largest number.
    {"LoadsBeyondTheArithmetic", chain(2, 1.0, 200.0, -1.0e308), false, 0,
     "FORM_ERROR : input.txt:22: element 1: its length in the found form is no finite number: "
     "the loads or the force densities are beyond the range of the arithmetic"},
};

class Faults : public ::testing::TestWithParam<Fault> {};

TEST_P(Faults, NameTheirPlace) {
    model::Model model;
    reader::Sources sources;
    support::read_model(model, GetParam().text, sources);
    FormOptions options;
    options.forces = GetParam().forces;
    options.self_weight = GetParam().self_weight;
    if (GetParam().rounds > 0) options.rounds = GetParam().rounds;
    const auto found = mechanics::form(model, options);
    ASSERT_TRUE(std::holds_alternative<mechanics::FormFailure>(found));
    try {
        app::form(model, options, sources, "input.txt");
        FAIL() << "no error";
    } catch (const NLP::Error& error) {
        EXPECT_EQ(std::string(error.name()) + " : " + error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Form, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
