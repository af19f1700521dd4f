// The elapsed seconds of the console summary: nearest whole second, halves away from zero.
#include "app/run.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "nlp/error.hpp"

namespace {

// Each row pairs a duration with the whole seconds expected of it; the rows sit on both sides of
// the halves and at the two ends of the int range.
struct Rounding {
    std::int64_t nanoseconds;
    int seconds;
};

void PrintTo(const Rounding& c, std::ostream* os) { *os << c.nanoseconds << " ns"; }

// The least int is spelled -2147483647 - 1 because 2147483648 does not itself fit an int.
const Rounding kRoundings[] = {
    {0, 0},
    {400000000, 0},
    {499999999, 0},
    {500000000, 1},
    {1499999999, 1},
    {1500000000, 2},
    {2000000000, 2},
    {-499999999, 0},
    {-500000000, -1},
    {-1500000000, -2},
    {2147483647LL * 1000000000LL + 499999999LL, 2147483647},
    {-2147483648LL * 1000000000LL, -2147483647 - 1},
};

class ElapsedSeconds : public testing::TestWithParam<Rounding> {};

TEST_P(ElapsedSeconds, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(app::elapsed_seconds(GetParam().nanoseconds), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Run, ElapsedSeconds, testing::ValuesIn(kRoundings));

// One nanosecond beyond the table's largest row: it would round to 2147483648.
TEST(ElapsedSeconds, BeyondSigned32BitsIsAConstraintError) {
    EXPECT_THROW(app::elapsed_seconds(2147483647LL * 1000000000LL + 500000000LL),
                 NLP::ConstraintError);
}

}  // namespace
