// The node table, and the one wording of an element's wrong references.
#include "model/model.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/references.hpp"

namespace {

// A new table reads as zero until it is written. Indexes start at 1, so node 0 is refused just
// like node 3 of 2 or direction 4 of 3.
TEST(NodeTable, ChecksNodeThenDirection) {
    model::NodeTable<int> dof(2);
    dof(2, 3) = 7;
    EXPECT_EQ(dof(2, 3), 7);
    EXPECT_EQ(dof(1, 1), 0);
    EXPECT_EQ(dof.rows(), 2);
    EXPECT_THROW(dof(3, 1), NLP::ConstraintError);
    EXPECT_THROW(dof(1, 4), NLP::ConstraintError);
    EXPECT_THROW(dof(0, 1), NLP::ConstraintError);
    try {
        // Both indexes are out of range here; the message must speak of the 3, which shows that
        // the node is checked before the direction.
        dof(3, 4);
        ADD_FAILURE() << "no failure";
    } catch (const NLP::ConstraintError& error) {
        EXPECT_NE(std::string(error.what()).find("index 3 outside 1..2"), std::string::npos)
            << error.what();
    }
    // A default table has no storage, so even (1, 1) throws.
    model::NodeTable<int> absent;
    EXPECT_FALSE(absent.created());
    EXPECT_THROW(absent(1, 1), NLP::ConstraintError);
}

// Three nodes and one material; element 1 names what the case gives.
struct References {
    const char* name;
    int end1, end2, material;
    // Expected messages in the order end node 1, end node 2, material; empty when every reference
    // is good.
    std::vector<std::string> unknown;
};

// googletest finds this by argument-dependent lookup and prints the case name in a failure.
void PrintTo(const References& c, std::ostream* os) { *os << c.name; }

const References kReferences[] = {
    {"AllExist", 1, 3, 1, {}},
    {"EndNode2", 1, 9, 1, {"element 1: end node 2 is node 9 outside 1..3"}},
    {"EndNode1Zero", 0, 2, 1, {"element 1: end node 1 is node 0 outside 1..3"}},
    {"Material", 1, 2, 4, {"element 1: material 4 outside 1..1"}},
    {"Everything",
     -1,
     4,
     0,
     {"element 1: end node 1 is node -1 outside 1..3",
      "element 1: end node 2 is node 4 outside 1..3", "element 1: material 0 outside 1..1"}},
};

class ElementReferences : public testing::TestWithParam<References> {};

// The list must hold every wrong reference, while the throwing form stops at the first: for
// "Everything" three messages are listed and the one for node -1 is thrown.
TEST_P(ElementReferences, AreWordedOnceAndRequiredInOrder) {
    const References& c = GetParam();
    model::Model model;
    model.node_count = 3;
    model.materials = NLP::Array<model::Material>(1);
    model.element_count = 1;
    model.elements = NLP::Array<model::Element>(1);
    model.elements(1).end_nodes(1) = c.end1;
    model.elements(1).end_nodes(2) = c.end2;
    model.elements(1).material = c.material;
    EXPECT_EQ(model::unknown_references(model, 1), c.unknown);
    try {
        model::require_references(model, 1);
        // Reached only when nothing was thrown, so a bad reference let through fails here.
        EXPECT_TRUE(c.unknown.empty());
    } catch (const NLP::ConstraintError& error) {
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(c.unknown.empty());
        EXPECT_EQ(error.what(), c.unknown.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Model, ElementReferences, testing::ValuesIn(kReferences),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
