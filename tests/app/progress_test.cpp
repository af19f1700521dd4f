// The progress line: one line rewritten in place on a terminal, first after half a second and
// then at most five times a second, erased at the end and before a failure report; nothing at
// all anywhere else.
#include "app/progress.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/vectors.hpp"

namespace {

using std::chrono::milliseconds;
using Time = std::chrono::steady_clock::time_point;

// A stream in memory, read back whole.
class Memory {
  public:
    Memory() : stream_(open_memstream(&text_, &size_)) {}
    ~Memory() {
        if (stream_ != nullptr) std::fclose(stream_);
        std::free(text_);
    }
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;
    std::FILE* stream() { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(text_, size_);
    }

  private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// The iterations whose line was shown, from the text written.
std::vector<int> shown_iterations(const std::string& text) {
    std::vector<int> result;
    const std::string word = "\r\033[Kiteration ";
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        result.push_back(std::stoi(text.substr(at + word.size())));
    return result;
}

// A run of iterations at the given times after the start (in ms), on a terminal or not.
std::string run(bool terminal, const std::vector<int>& at) {
    Memory memory;
    Time now{};
    {
        app::Progress progress(2, 1.0e-3, memory.stream(), terminal, milliseconds(500),
                               [&now] { return now; });
        const NLP::Vector g = support::vector_of({0.25, -0.5});
        for (std::size_t k = 0; k < at.size(); ++k) {
            now = Time{} + milliseconds(at[k]);
            progress(static_cast<int>(k) + 1, g);
        }
        progress.finish();
        progress(static_cast<int>(at.size()) + 1, g);  // after the end: nothing more
    }
    return memory.text();
}

TEST(Progress, RewritesOneLineOnATerminalAndErasesIt) {
    const std::string text = run(true, {600});
    EXPECT_EQ(text,
              "\r\033[Kiteration 1   largest out-of-balance force 5.000e-01 (allowable "
              "1.000e-03)   1 s\r\033[K");
}

struct Timing {
    const char* name;
    std::vector<int> at;          // the times of the iterations, ms from the start
    std::vector<int> iterations;  // those shown
};

void PrintTo(const Timing& timing, std::ostream* os) { *os << timing.name; }

const Timing kTimings[] = {
    {"AShortRunShowsNothing", {10, 100, 499}, {}},
    {"TheFirstLineAfterHalfASecond", {100, 500, 550}, {2}},
    {"AtMostFiveTimesASecond", {500, 600, 699, 700, 899, 900, 2000}, {1, 4, 6, 7}},
};

class Shown : public testing::TestWithParam<Timing> {};

TEST_P(Shown, OnlyTheLinesDue) {
    EXPECT_EQ(shown_iterations(run(true, GetParam().at)), GetParam().iterations);
}

INSTANTIATE_TEST_SUITE_P(Progress, Shown, testing::ValuesIn(kTimings),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Progress, WritesNothingElsewhere) { EXPECT_EQ(run(false, {600, 900, 1200}), ""); }

// A failure leaves the run through the exception: the line is gone before the report is
// written below it.
TEST(Progress, ErasedBeforeAFailureReport) {
    Memory memory;
    Time now{};
    try {
        app::Progress progress(2, 1.0e-3, memory.stream(), true, milliseconds(500),
                               [&now] { return now; });
        now = Time{} + milliseconds(1000);
        progress(1, support::vector_of({0.25, -0.5}));
        throw std::runtime_error("Line Search Failure");
    } catch (const std::runtime_error&) {
        std::fputs("Line Search Failure\n", memory.stream());
    }
    const std::string text = memory.text();
    EXPECT_TRUE(text.ends_with("\r\033[KLine Search Failure\n")) << text;
}

}  // namespace
