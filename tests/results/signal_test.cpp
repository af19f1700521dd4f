// A signal sent to the program by another of its threads while the report and the script are
// moved into place waits until both have moved: the program then ends by it, the new pair in
// place. The other thread is the program's own helper, and it sends the signal between the two
// moves.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>

#include "mechanics/helper.hpp"
#include "results/textfile.hpp"
#include "support/scratch.hpp"

namespace {

// Runs once, after the next exchange of two names.
std::function<void()> after_exchange;

}  // namespace

// This test program's own renameat2, which the text files call in place of the C library's: the
// same system call, then after_exchange where one is set.
extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to,
                         unsigned int flags) noexcept {
    const int result =
        static_cast<int>(::syscall(SYS_renameat2, from_folder, from, to_folder, to, flags));
    if (result == 0 && after_exchange) std::exchange(after_exchange, nullptr)();
    return result;
}

namespace {

using support::contents;

class SignalDuringTheMoves : public testing::TestWithParam<int> {};

TEST_P(SignalDuringTheMoves, WaitsUntilBothFilesHaveMoved) {
    const int signal = GetParam();
    support::ScratchFolder folder;
    support::write_file("a.txt", "earlier a");
    support::write_file("b.txt", "earlier b");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never returns into the test.
        try {
            results::TextFile a("a.txt");
            a.text("new a");
            results::TextFile b("b.txt");
            b.text("new b");
            mechanics::Helper sender([signal] { ::kill(::getpid(), signal); });
            after_exchange = [&sender] { sender.start().wait(); };
            results::close({&a, &b});
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(contents("a.txt"), "new a");
    EXPECT_EQ(contents("b.txt"), "new b");
    EXPECT_EQ(folder.listing(), "a.txt b.txt");
}

INSTANTIATE_TEST_SUITE_P(TextFile, SignalDuringTheMoves, testing::Values(SIGINT, SIGTERM),
                         [](const auto& test) {
                             return std::string(test.param == SIGINT ? "Interrupt" : "Termination");
                         });

}  // namespace
