// The one comparison of models: each part changed alone is the difference found, where the
// caller asks for it, and passes unseen where it does not.
#include "model/compare.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/net.hpp"

namespace {

// Three nodes, two materials, two cables (the second cut by 0.05), node 1 held, a load on node 3.
model::Model net() {
    support::Sketch sketch;
    sketch.nodes = {{0, 0, 0}, {4, 0, 0}, {2, 1, -1}};
    sketch.materials = {{1e5, 1e-4, 0.0, false}, {2e5, 2e-4, 0.1, true}};
    sketch.cables = {{1, 3, 1, 0, 0.0}, {3, 2, 2, 1, 0.05}};
    support::fix(sketch, 1);
    sketch.supports.push_back({2, 3, 0.0});
    sketch.loads = {{3, 3, -1.5}};
    return support::read(sketch);
}

struct Change {
    const char* name;
    std::function<void(model::Model&)> change;
    model::Difference all;   // with every part compared
    model::Difference bare;  // the net and its supports alone
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

using P = model::Part;

const Change kChanges[] = {
    {"Nothing", [](model::Model&) {}, {}, {}},
    {"Parameters", [](model::Model& m) { m.memory_size = 7; }, {P::parameters, 0, 0}, {}},
    {"NodeCount",
     [](model::Model& m) { m.node_count = 2; },
     {P::node_count, 0, 0},
     {P::node_count, 0, 0}},
    {"Coordinate", [](model::Model& m) { m.coord_z(3) = -1.25; }, {P::node, 3, 0}, {P::node, 3, 0}},
    {"Bar", [](model::Model& m) { m.materials(1).bar = true; }, {P::material, 1, 0}, {}},
    {"EndNode",
     [](model::Model& m) { m.elements(2).end_nodes(1) = 1; },
     {P::element, 2, 0},
     {P::element, 2, 0}},
    {"Cut", [](model::Model& m) { m.elements(2).cut = 0.06; }, {P::element, 2, 0}, {}},
    // A cut in state 0 is no datum of the element.
    {"CutAsDrawn", [](model::Model& m) { m.elements(1).cut = 0.5; }, {}, {}},
    {"Supported",
     [](model::Model& m) { m.supported(3, 2) = true; },
     {P::support, 3, 2},
     {P::support, 3, 2}},
    {"Prescribed", [](model::Model& m) { m.prescribed(2, 3) = -0.1; }, {P::support, 2, 3}, {}},
    {"Load", [](model::Model& m) { m.load(3, 3) = -1.0; }, {P::load, 3, 3}, {}},
    // A NaN differs from a number.
    {"NaNLoad", [](model::Model& m) { m.load(3, 1) = std::nan(""); }, {P::load, 3, 1}, {}},
};

class Compare : public testing::TestWithParam<Change> {};

TEST_P(Compare, FindsThePartChangedWhereAskedFor) {
    const Change& c = GetParam();
    const model::Model a = net();
    model::Model b = net();
    c.change(b);
    const model::Difference all = model::first_difference(a, b, {true, true, true, true, true});
    EXPECT_EQ(all.part, c.all.part);
    EXPECT_EQ(all.index, c.all.index);
    EXPECT_EQ(all.direction, c.all.direction);
    const model::Difference bare = model::first_difference(a, b, {});
    EXPECT_EQ(bare.part, c.bare.part);
    EXPECT_EQ(bare.index, c.bare.index);
    EXPECT_EQ(bare.direction, c.bare.direction);
}

INSTANTIATE_TEST_SUITE_P(Models, Compare, testing::ValuesIn(kChanges),
                         [](const auto& test) { return std::string(test.param.name); });

// Two NaN are the same value: a model read again from its own file is the same model.
TEST(Compare, TwoNaNAreTheSame) {
    model::Model a = net();
    model::Model b = net();
    a.load(3, 1) = std::nan("");
    b.load(3, 1) = std::nan("");
    EXPECT_FALSE(model::first_difference(a, b, {true, true, true, true, true}));
}

}  // namespace
