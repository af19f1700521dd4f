// The lines of elements naming a node or a material that does not exist, kept as the reader
// meets them, and the first such element in the order of the initial state, at its line.
#include "reader/references.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/model.hpp"
#include "nlp/error.hpp"
#include "reader/sources.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

// Three nodes and one material; the elements section (count, header, lines) from line 14 on.
std::string model_with(const std::string& elements) {
    return ":\n0.9 20 1.0E-3 0 500 5\n:\n3\nh\n1 0 0 0\n2 1 0 0\n3 2 0 0\n:\n1\nh\n"
           "1 1.6E8 1.0E-4 0.01\n:\n" +
           elements + ":\n0\n:\n0\n:\n0\n";
}

// "" or the message of the failure.
template <class Require>
std::string failure(const Require& require) {
    try {
        require();
    } catch (const NLP::ConstraintError& error) {
        return error.what();
    }
    return "";
}

struct Case {
    const char* name;
    const char* elements;
    const char* first;      // what require() reports
    const char* end_nodes;  // what require_end_nodes() reports
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Sound", "2\nh\n1 1 2 1\n2 2 3 1\n", "", ""},
    {"EndNode", "2\nh\n1 1 2 1\n2 2 9 1\n",
     "input.txt:17: element 2: end node 2 is node 9 outside 1..3",
     "input.txt:17: element 2: end node 2 is node 9 outside 1..3"},
    {"Material", "2\nh\n1 1 2 1\n2 2 3 4\n", "input.txt:17: element 2: material 4 outside 1..1",
     ""},
    {"EndNodesBeforeMaterials", "2\nh\n1 1 2 0\n2 -2 3 1\n",
     "input.txt:17: element 2: end node 1 is node -2 outside 1..3",
     "input.txt:17: element 2: end node 1 is node -2 outside 1..3"},
    {"ValuesOverTwoLines", "2\nh\n1 1 2 1\n2 2\n 9 1\n",
     "input.txt:17: element 2: end node 2 is node 9 outside 1..3",
     "input.txt:17: element 2: end node 2 is node 9 outside 1..3"},
    // Element 3 is named by no line: nothing here tells of it; the initial state does.
    {"ALaterSoundLineClearsAWrongOne", "3\nh\n1 1 2 1\n2 2 9 1\n2 2 3 1\n", "", ""},
    {"ALaterWrongLineCounts", "3\nh\n1 1 2 1\n2 2 3 1\n2 2 9 1\n",
     "input.txt:18: element 2: end node 2 is node 9 outside 1..3",
     "input.txt:18: element 2: end node 2 is node 9 outside 1..3"},
    // Element 1 has no line to tell, and comes first.
    {"AnElementNoLineNamesComesFirst", "2\nh\n2 2 3 1\n2 2 9 1\n",
     "element 1: end node 1 is node 0 outside 1..3",
     "element 1: end node 1 is node 0 outside 1..3"},
};

class ReferencesAt : public ::testing::TestWithParam<Case> {};

TEST_P(ReferencesAt, TheFirstWrongElementAtItsLine) {
    model::Model model;
    reader::References references(model, "input.txt");
    support::read_model(model, model_with(GetParam().elements), references);
    EXPECT_EQ(failure([&] { references.require(); }), GetParam().first);
    EXPECT_EQ(failure([&] { references.require_end_nodes(); }), GetParam().end_nodes);
}

INSTANTIATE_TEST_SUITE_P(References, ReferencesAt, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The one reader of a model with its references: read_model leaves them to its caller,
// read_checked_model requires them at once, and both tell an observer of the lines as well.
TEST(ReadModel, ByNameWithItsReferences) {
    const support::ScratchFolder folder;
    support::write_file("net.txt", model_with("2\nh\n1 1 2 1\n2 2 9 1\n"));
    const std::string wrong = "net.txt:17: element 2: end node 2 is node 9 outside 1..3";
    model::Model model;
    reader::Sources lines;
    const reader::References references = reader::read_model(model, "net.txt", &lines);
    EXPECT_EQ(model.element_count, 2);
    EXPECT_EQ(lines.element_lines(2), 17);
    EXPECT_EQ(failure([&] { references.require(); }), wrong);
    model::Model again;
    EXPECT_EQ(failure([&] { reader::read_checked_model(again, "net.txt"); }), wrong);
}

}  // namespace
