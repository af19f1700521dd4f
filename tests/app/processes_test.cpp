// Jobs in processes of their own: every job runs, at most so many at a time, apart from the
// parent and each other, and a failing one ends the whole with its own error once all have
// ended.
#include "app/processes.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <string>

#include "model/errors.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

std::string job_name(int k) { return "job " + std::to_string(k); }

// Leaves a file k.txt in the working directory.
void leave_a_file(int k) { std::ofstream(std::to_string(k) + ".txt") << k; }

TEST(Processes, EveryJobRunsApartFromTheParent) {
    const support::ScratchFolder folder;
    fs::create_directory("inside");
    const bool told = app::in_processes(
        5, 2,
        [](int k) {
            // A job's working directory is its own.
            if (::chdir("inside") != 0) throw model::UseError("inside cannot be entered");
            leave_a_file(k);
        },
        job_name);
    EXPECT_TRUE(told);
    EXPECT_EQ(fs::current_path(), folder.path());
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(fs::exists(folder.path() / "inside" / (std::to_string(k) + ".txt"))) << k;
}

// Jobs whose lines cannot be written have done their work all the same: the loss is no failure
// of theirs, and is returned for the caller to tell once.
TEST(Processes, AJobsLostOutputIsReturnedAndNoFailure) {
    const support::ScratchFolder folder;
    std::fflush(stdout);
    const int console = ::dup(1);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(console, 0);
    ASSERT_GE(full, 0);
    ::dup2(full, 1);
    ::close(full);
    bool told = true;
    try {
        told = app::in_processes(
            3, 2,
            [](int k) {
                leave_a_file(k);
                std::printf("job %d done\n", k);
            },
            job_name);
    } catch (const NLP::Error& error) {
        ADD_FAILURE() << error.name() << " : " << error.what();
    }
    ::dup2(console, 1);
    ::close(console);
    std::clearerr(stdout);
    EXPECT_FALSE(told);
    EXPECT_EQ(folder.listing(), "1.txt 2.txt 3.txt");
}

struct Failing {
    const char* name;
    void (*job)(int);
    const char* error;
    const char* message;
};

void PrintTo(const Failing& failing, std::ostream* out) { *out << failing.name; }

const Failing kFailing[] = {
    {"AnErrorOfTheProgram",
     [](int k) {
         leave_a_file(k);
         if (k >= 2) throw model::DataError("no good " + std::to_string(k));
     },
     "DATA_ERROR", "job 2: no good 2 (2 of 3 failed)"},
    {"MemoryExhausted",
     [](int k) {
         leave_a_file(k);
         if (k == 3) throw std::bad_alloc();
     },
     "STORAGE_ERROR", "job 3: memory exhausted"},
    {"KilledBySignal",
     [](int k) {
         leave_a_file(k);
         if (k == 1) std::raise(SIGKILL);
     },
     "PROGRAM_ERROR", "job 1: ended by signal 9 (Killed)"},
};

class ProcessesFailing : public testing::TestWithParam<Failing> {};

TEST_P(ProcessesFailing, EndTheWholeWithTheLowestJobsErrorOnceAllHaveRun) {
    const support::ScratchFolder folder;
    try {
        app::in_processes(3, 2, GetParam().job, job_name);
        FAIL() << "no error";
    } catch (const NLP::Error& error) {
        EXPECT_STREQ(error.name(), GetParam().error);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    EXPECT_EQ(folder.listing(), "1.txt 2.txt 3.txt");
}

INSTANTIATE_TEST_SUITE_P(Jobs, ProcessesFailing, testing::ValuesIn(kFailing),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
