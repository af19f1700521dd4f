// Displacements of supports in a run's load cases, added to the prescribed displacements.
#include "loading/settlements.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/cases.hpp"
#include "model/errors.hpp"

namespace {

// Two nodes: node 1 supported along Z, 0.1 down as drawn; node 2 free.
model::Model two_nodes() {
    model::Model net;
    net.node_count = 2;
    net.supported = model::NodeTable<bool>(2);
    net.supported(1, 3) = true;
    net.prescribed = model::NodeTable<double>(2);
    net.prescribed(1, 3) = -0.1;
    return net;
}

TEST(Settlements, AddTheFactoredDisplacementsOfTheRunsCases) {
    model::Model net = two_nodes();
    model::Cases cases;
    cases.load_cases = {{"Settlement", 2}, {"Heave", 3}};
    // Case 1's second line for node 1 along Z replaces its first.
    cases.displacements = {{1, 1, 3, -0.02, 8}, {2, 1, 3, 0.01, 9}, {1, 1, 3, -0.03, 10}};
    const model::Run run{1, "", {{1, 1, 2.0, 20}, {1, 2, 1.0, 21}}};
    loading::apply_settlements(net, cases, run);
    // -0.1 + 2 x -0.03 + 1 x 0.01.
    EXPECT_DOUBLE_EQ(net.prescribed(1, 3), -0.15);
    EXPECT_EQ(net.prescribed(1, 1), 0.0);
    EXPECT_EQ(net.prescribed(2, 3), 0.0);
}

TEST(Settlements, AnUnsupportedDirectionIsRefusedAtItsLine) {
    model::Model net = two_nodes();
    model::Cases cases;
    cases.load_cases = {{"Settlement", 2}};
    cases.displacements = {{1, 2, 3, -0.02, 8}};
    try {
        loading::apply_settlements(net, cases, model::Run{1, "", {{1, 1, 1.0, 2}}});
        FAIL() << "no error";
    } catch (const model::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.txt:8: a displacement of case 1 on node 2 in direction 3, which input.txt "
                  "does not support");
    }
}

}  // namespace
