// The extremes a run's console line tells: its largest and smallest axial loads and its largest
// displacement, from a small net whose loads and displacements are known by hand.
#include "post/extremes.hpp"

#include <gtest/gtest.h>

#include "support/net.hpp"

namespace {

// Two elements of prescribed stress (area 2: axial loads 2 x 5 and 2 x 3) from the free node 3
// to the supports 1 and 2; node 1 held 0.6 above where it is drawn.
support::Sketch net() {
    support::Sketch sketch;
    sketch.nodes = {{0, 0, 0}, {10, 0, 0}, {5, 0, -1}};
    sketch.materials = {{1e5, 2.0, 0.0, false}};
    sketch.cables = {{1, 3, 1, 2, 5.0}, {3, 2, 1, 2, 3.0}};
    support::fix(sketch, 1, 0.0, 0.0, 0.6);
    support::fix(sketch, 2);
    return sketch;
}

TEST(Extremes, LargestAndSmallestLoadAndLargestDisplacement) {
    model::Model model = support::started(net());
    ASSERT_EQ(model.variable_count, 3);
    const post::Extremes at_start = post::extremes(model);
    EXPECT_EQ(at_start.largest_load, 10.0);
    EXPECT_EQ(at_start.smallest_load, 6.0);
    EXPECT_EQ(at_start.displacement, 0.6);  // the prescribed one
    // Node 3 moved by (0.9, 0, 1.2): a length of 1.5, beyond the support's 0.6.
    model.variables(1) = 0.9;
    model.variables(3) = 1.2;
    EXPECT_DOUBLE_EQ(post::extremes(model).displacement, 1.5);
}

}  // namespace
