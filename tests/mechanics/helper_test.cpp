// The helper thread runs each task once, after everything written before its start and before
// the caller's wait returns; it is kept from one task to the next and stops with its owner.
#include "mechanics/helper.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

struct Work {
    std::vector<int> data;
    long sum = 0;
    int runs = 0;
};

void add_up(void* context) {
    Work& work = *static_cast<Work*>(context);
    work.sum = 0;
    for (const int value : work.data) work.sum += value;
    ++work.runs;
}

TEST(Helper, EachTaskSeesWhatCameBeforeItAndIsSeenAfterTheWait) {
    mechanics::Helper helper;
    Work work;
    for (int round = 1; round <= 2000; ++round) {
        work.data.assign(static_cast<std::size_t>(round % 97) + 1, round);
        helper.start(add_up, &work);
        // Rounds that wait at once and rounds that wait after the helper has gone to sleep.
        if (round % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        helper.wait();
        ASSERT_EQ(work.sum, static_cast<long>(round) * (round % 97 + 1)) << "round " << round;
        ASSERT_EQ(work.runs, round);
    }
}

TEST(Helper, OneThatNeverRanStops) { mechanics::Helper helper; }

}  // namespace
