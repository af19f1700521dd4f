// The correction ring: growth and overwriting as the minimiser drives it, and the two-loop
// recursion.
#include "nlp/ring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/vectors.hpp"

namespace {

using support::values_of;
using support::vector_of;

// The pair made at iteration `tag`: s = (tag, 1), y = (1, tag).
void fill_pair(int tag, NLP::Vector& s, NLP::Vector& y) {
    s(1) = tag;
    s(2) = 1.0;
    y(1) = 1.0;
    y(2) = tag;
}

// The tags of the pairs from first along next, checking the back links on the way.
std::vector<int> tags(const NLP::Ring& ring) {
    std::vector<int> result;
    const NLP::Correction* p = ring.first;
    do {
        EXPECT_EQ(p->next->prev, p);
        result.push_back(static_cast<int>(p->s(1)));
        p = p->next;
    } while (p != ring.first);
    EXPECT_EQ(ring.last->next, ring.first);
    EXPECT_EQ(ring.first->prev, ring.last);
    return result;
}

// Iterations 1..count as the minimiser runs them: create, then insert while the iteration is
// at most memory_size, rotate after.
std::vector<std::vector<int>> drive(int memory_size, int count) {
    NLP::Ring ring;
    NLP::Vector s(2);
    NLP::Vector y(2);
    std::vector<std::vector<int>> history;
    for (int k = 1; k <= count; ++k) {
        fill_pair(k, s, y);
        if (k == 1) {
            NLP::create(ring.first, ring.last, 2, s, y);
        } else if (k > memory_size) {
            NLP::rotate(ring.first, ring.last, 2, s, y);
        } else {
            NLP::insert(ring.first, ring.last, 2, s, y);
        }
        history.push_back(tags(ring));
        EXPECT_EQ(ring.last->s(1), k);
        EXPECT_EQ(ring.last->sy, k + k);
    }
    return history;
}

TEST(Ring, GrowsToMemorySizeThenOverwritesTheOldest) {
    const std::vector<std::vector<int>> expected = {{1}, {1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}};
    EXPECT_EQ(drive(3, 5), expected);
}

TEST(Ring, RotateReusesTheOldestNode) {
    NLP::Ring ring;
    NLP::Vector s(2);
    NLP::Vector y(2);
    fill_pair(1, s, y);
    NLP::create(ring.first, ring.last, 2, s, y);
    NLP::Correction* const oldest = ring.first;
    fill_pair(2, s, y);
    NLP::insert(ring.first, ring.last, 2, s, y);
    NLP::Correction* const second = ring.last;
    fill_pair(3, s, y);
    NLP::rotate(ring.first, ring.last, 2, s, y);
    EXPECT_EQ(ring.last, oldest);
    EXPECT_EQ(ring.first, second);
    EXPECT_EQ(values_of(ring.last->s), (std::vector<double>{3.0, 1.0}));
    EXPECT_EQ(values_of(ring.last->y), (std::vector<double>{1.0, 3.0}));
}

TEST(Ring, MemoryOfZeroOrOneKeepsOnlyTheLatestPair) {
    const std::vector<std::vector<int>> expected = {{1}, {2}, {3}, {4}};
    EXPECT_EQ(drive(0, 4), expected);
    EXPECT_EQ(drive(1, 4), expected);
}

TEST(Ring, DestroyNullsTheHandles) {
    NLP::Ring ring;
    NLP::Vector s(2);
    NLP::Vector y(2);
    fill_pair(1, s, y);
    NLP::create(ring.first, ring.last, 2, s, y);
    NLP::insert(ring.first, ring.last, 2, s, y);
    NLP::destroy(ring.first, ring.last);
    EXPECT_EQ(ring.first, nullptr);
    EXPECT_EQ(ring.last, nullptr);
}

TEST(Direction, PairWithEqualStepAndChangeGivesSteepestDescent) {
    NLP::Ring ring;
    const NLP::Vector s = vector_of({0.5, -2.0, 3.0});
    NLP::create(ring.first, ring.last, 3, s, s);
    const NLP::Vector g = vector_of({1.0, 4.0, -0.25});
    NLP::Vector d(3);
    NLP::direction(ring.first, ring.last, 3, g, d);
    EXPECT_EQ(ring.first->sy, 13.25);
    // Equal up to the rounding of the two passes.
    EXPECT_NEAR(d(1), -1.0, 1e-15);
    EXPECT_NEAR(d(2), -4.0, 4e-15);
    EXPECT_NEAR(d(3), 0.25, 1e-15);
}

TEST(Direction, ZeroCurvatureGivesNonFiniteEntries) {
    NLP::Ring ring;
    const NLP::Vector s = vector_of({1.0, 0.0});
    const NLP::Vector y = vector_of({0.0, 1.0});
    NLP::create(ring.first, ring.last, 2, s, y);
    ASSERT_EQ(ring.first->sy, 0.0);
    const NLP::Vector g = vector_of({1.0, 1.0});
    NLP::Vector d(2);
    NLP::direction(ring.first, ring.last, 2, g, d);
    EXPECT_FALSE(std::isfinite(d(1)));
    EXPECT_FALSE(std::isfinite(d(2)));
}

TEST(Direction, TwoPairsByHand) {
    // Older pair s = (1, 1), y = (2, 1), sy = 3; newer s = (0, 1), y = (0, 2), sy = 2, y.y = 4.
    // g = (3, 2). First pass: alpha = 2/2 = 1, d = (3, 0); alpha = 3/3 = 1, d = (1, -1).
    // Scaling by 2/4: d = (1/2, -1/2). Second pass: beta = 1/2, d = (5/6)(1, 1) + d = (4/3, 1/3);
    // beta = 2/3, d = (2/3)(0, 1) + d = (4/3, 1). Negated: (-4/3, -1).
    NLP::Ring ring;
    NLP::create(ring.first, ring.last, 2, vector_of({1.0, 1.0}), vector_of({2.0, 1.0}));
    NLP::insert(ring.first, ring.last, 2, vector_of({0.0, 1.0}), vector_of({0.0, 2.0}));
    const NLP::Vector g = vector_of({3.0, 2.0});
    NLP::Vector d(2);
    NLP::direction(ring.first, ring.last, 2, g, d);
    EXPECT_NEAR(d(1), -4.0 / 3.0, 1e-15);
    EXPECT_NEAR(d(2), -1.0, 1e-15);
    EXPECT_EQ(ring.first->alpha, 1.0);
    EXPECT_EQ(ring.last->alpha, 1.0);
    // The pairs themselves are left as they were.
    EXPECT_EQ(ring.first->sy, 3.0);
    EXPECT_EQ(values_of(ring.last->y), (std::vector<double>{0.0, 2.0}));
}

}  // namespace
