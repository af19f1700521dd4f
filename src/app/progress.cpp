/*
 * Rewrites one terminal line in place: a call gets through only while terminal_ holds and the next
 * due time has come, and finish() clears the line and shuts that gate for good.
 */
#include "app/progress.hpp"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "model/number.hpp"
#include "nlp/norm.hpp"

namespace app {

namespace {

// The first line comes after this long, so that a short run shows nothing at all.
constexpr std::chrono::milliseconds first_shown{500};
constexpr std::chrono::milliseconds shown_every{200};

}  // namespace

Progress::Progress(int n, double allowable_residue, bool wanted)
    : Progress(n, allowable_residue, stderr, wanted && isatty(fileno(stderr)) == 1, first_shown,
               std::chrono::steady_clock::now) {}

// Initialisation follows the order of declaration in the class, so clock_ must stay declared
// before start_, which calls it, and start_ before next_.
Progress::Progress(int n, double allowable_residue, std::FILE* stream, bool terminal,
                   std::chrono::milliseconds first_after, Clock clock)
    : stream_(stream),
      n_(n),
      allowable_(allowable_residue),
      terminal_(terminal),
      clock_(std::move(clock)),
      start_(clock_()),
      next_(start_ + first_after) {}

Progress::~Progress() { finish(); }

void Progress::finish() {
    // Back to an empty line, so that whatever follows starts where the line began.
    if (shown_) {
        std::fputs("\r\033[K", stream_);
        std::fflush(stream_);
    }
    // With both flags down, the destructor's call after an explicit finish() writes nothing.
    shown_ = false;
    terminal_ = false;
}

void Progress::operator()(int k, const NLP::Vector& g) {
    if (!terminal_) return;
    const auto now = clock_();
    if (now < next_) return;
    // Counted from now, not from the missed due time, so slow iterations cause no burst: a line at
    // 1730 ms puts the next at 1930 ms or later.
    next_ = now + shown_every;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const std::string line =
        "\r\033[Kiteration " + std::to_string(k) + "   largest out-of-balance force " +
        model::scientific(NLP::norm(n_, g), 3) + " (allowable " + model::scientific(allowable_, 3) +
        ")   " + model::fixed(seconds, 0) + " s";
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
    shown_ = true;
}

}  // namespace app
