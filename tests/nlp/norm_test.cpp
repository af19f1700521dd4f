// The max-norm: strict comparison from 0.0, NaN skipped, only elements 1..n examined.
#include "nlp/norm.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "support/vectors.hpp"

namespace {

using support::vector_of;

// The vector holds 5.0, so a result of 0 shows that the count passed in sets the range, not the
// vector's length.
TEST(Norm, EmptyRangeIsZero) {
    const NLP::Vector v = vector_of({5.0});
    EXPECT_EQ(NLP::norm(0, v), 0.0);
    EXPECT_EQ(NLP::norm(-3, v), 0.0);
}

TEST(Norm, LargestMagnitude) { EXPECT_EQ(NLP::norm(3, vector_of({3.0, -7.0, 7.0})), 7.0); }

TEST(Norm, NaNEntriesAreSkipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(NLP::norm(3, vector_of({nan, nan, nan})), 0.0);
    // A NaN before or after the -2.0 must neither replace the running maximum nor block a later
    // entry.
    EXPECT_EQ(NLP::norm(3, vector_of({nan, -2.0, nan})), 2.0);
}

TEST(Norm, OnlyTheFirstNElements) { EXPECT_EQ(NLP::norm(2, vector_of({1.0, -2.0, 9.0})), 2.0); }

}  // namespace
