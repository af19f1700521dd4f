// The helper thread runs its task once per start, after everything written before the start and
// before the caller's wait returns, whether the caller waits itself or leaves the scope of the
// start by a return or an exception; it is kept from one task to the next and stops with its
// owner. Its thread leaves SIGINT and SIGTERM to the thread that runs the program.
#include "mechanics/helper.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

namespace {

struct Work {
    std::vector<int> data;
    long sum = 0;
    int runs = 0;
};

TEST(Helper, EachTaskSeesWhatCameBeforeItAndIsSeenAfterTheWait) {
    Work work;
    mechanics::Helper helper([&work] {
        work.sum = std::accumulate(work.data.begin(), work.data.end(), 0L);
        ++work.runs;
    });
    for (int round = 1; round <= 2000; ++round) {
        work.data.assign(static_cast<std::size_t>(round % 97) + 1, round);
        {
            mechanics::Helper::Running running = helper.start();
            // Rounds that wait at once and rounds that wait after the helper has gone to sleep;
            // odd rounds leave the waiting to the end of the scope.
            if (round % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (round % 2 == 0) running.wait();
        }
        ASSERT_EQ(work.sum, static_cast<long>(round) * (round % 97 + 1)) << "round " << round;
        ASSERT_EQ(work.runs, round);
    }
}

struct CallersFailure {};

TEST(Helper, AnExceptionInTheCallersShareWaitsForTheTaskBeforeItsDataGoes) {
    // The task's data lives in the scope the exception leaves; going, it notes whether the task
    // had finished.
    struct Data {
        std::vector<int> values = std::vector<int>(1000, 3);
        long sum = 0;
        const std::atomic<bool>* finished;
        bool* finished_when_freed;
        long* sum_when_freed;
        ~Data() {
            *finished_when_freed = finished->load();
            *sum_when_freed = sum;
        }
    };
    std::atomic<bool> finished{false};
    Data* data = nullptr;
    mechanics::Helper helper([&] {
        // Long after the caller has thrown.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        data->sum = std::accumulate(data->values.begin(), data->values.end(), 0L);
        finished.store(true);
    });
    bool finished_when_freed = false;
    long sum_when_freed = 0;
    auto callers_part = [&] {
        Data local{.finished = &finished,
                   .finished_when_freed = &finished_when_freed,
                   .sum_when_freed = &sum_when_freed};
        data = &local;
        mechanics::Helper::Running running = helper.start();
        throw CallersFailure{};
    };
    EXPECT_THROW(callers_part(), CallersFailure);
    EXPECT_TRUE(finished_when_freed);
    EXPECT_EQ(sum_when_freed, 3000);
}

TEST(Helper, ItsThreadKeepsTheEndingSignalsBlocked) {
    sigset_t blocked;
    ::sigemptyset(&blocked);
    mechanics::Helper helper([&blocked] { ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked); });
    helper.start().wait();
    EXPECT_EQ(::sigismember(&blocked, SIGINT), 1);
    EXPECT_EQ(::sigismember(&blocked, SIGTERM), 1);
    // The caller's own mask is as it was.
    sigset_t own;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &own);
    EXPECT_EQ(::sigismember(&own, SIGINT), 0);
    EXPECT_EQ(::sigismember(&own, SIGTERM), 0);
}

TEST(Helper, OneThatNeverStartedStopsWithoutRunningItsTask) {
    mechanics::Helper helper([] { ADD_FAILURE() << "the task ran without a start"; });
}

}  // namespace
