// The drawing script, compared byte for byte.
#include "results/autocad.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/samples.hpp"
#include "support/scratch.hpp"

namespace {

using support::contents;
using support::crlf;

// Runs the script writer on two sample models, one without elements and one with an element in
// each state, and compares the whole of autocad.scr with the expected lines. The writer is given
// only the model and picks the file name itself, so each test makes its scratch folder first and
// then reads the file by that name. The blank at the end of a layer or 3dpoly line matters: in a
// drawing script a blank acts as Enter, so it ends the entry and the line end closes the command.
TEST(Autocad, NoElementsGivesTheTenCommands) {
    support::ScratchFolder folder;
    results::autocad(support::unconnected());
    EXPECT_EQ(contents("autocad.scr"),
              crlf({"osmode 0", "layer make State_0 ", "layer make State_1 ", "layer make State_2 ",
                    "layer make Deformed ", "layer off State_0 ", "layer off State_1 ",
                    "layer off State_2 ", "layer set 0 ", "zoom ext ext"}));
    EXPECT_EQ(folder.listing(), "autocad.scr");
}

// Each element once on the layer of its state as read, once on Deformed as solved: node 2
// moved, node 3 displaced by its prescribed 0.01 along X.
TEST(Autocad, OneElementInEachState) {
    support::ScratchFolder folder;
    results::autocad(support::three_states());
    // Node 2 is read at (4, 0, 1) and moves by (0.01, -0.02, 0.005), so Deformed has it at (4.01,
    // -0.02, 1.005).
    EXPECT_EQ(contents("autocad.scr"),
              crlf({"osmode 0", "layer make State_0 ",
                    "3dpoly 0.00000000E+00,0.00000000E+00,0.00000000E+00 "
                    "4.00000000E+00,0.00000000E+00,1.00000000E+00 ",
                    "layer make State_1 ",
                    "3dpoly 0.00000000E+00,3.00000000E+00,0.00000000E+00 "
                    "4.00000000E+00,0.00000000E+00,1.00000000E+00 ",
                    "layer make State_2 ",
                    "3dpoly 4.00000000E+00,0.00000000E+00,1.00000000E+00 "
                    "4.00000000E+00,3.00000000E+00,1.00000000E+00 ",
                    "layer make Deformed ",
                    "3dpoly 0.00000000E+00,0.00000000E+00,0.00000000E+00 "
                    "4.01000000E+00,-2.00000000E-02,1.00500000E+00 ",
                    "3dpoly 1.00000000E-02,3.00000000E+00,0.00000000E+00 "
                    "4.01000000E+00,-2.00000000E-02,1.00500000E+00 ",
                    "3dpoly 4.01000000E+00,-2.00000000E-02,1.00500000E+00 "
                    "4.00000000E+00,3.00000000E+00,1.00000000E+00 ",
                    "layer off State_0 ", "layer off State_1 ", "layer off State_2 ",
                    "layer set 0 ", "zoom ext ext"}));
}

}  // namespace
