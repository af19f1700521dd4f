#include "app/progress.hpp"

#include <unistd.h>

#include <cstdio>

#include "nlp/norm.hpp"

namespace app {

namespace {

// The first line comes after this long, so that a short run shows nothing at all.
constexpr std::chrono::milliseconds first_shown{500};
constexpr std::chrono::milliseconds shown_every{200};

}  // namespace

Progress::Progress(int n, double allowable_residue)
    : n_(n),
      allowable_(allowable_residue),
      terminal_(isatty(fileno(stderr)) == 1),
      start_(std::chrono::steady_clock::now()),
      next_(start_ + first_shown) {}

Progress::~Progress() {
    // Back to an empty line, so that whatever follows starts where the line began.
    if (shown_) std::fputs("\r\033[K", stderr);
}

void Progress::operator()(int k, const NLP::Vector& g) {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + shown_every;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(
        stderr,
        "\r\033[Kiteration %d   largest out-of-balance force %.3e (allowable %.3e)   %.0f s", k,
        NLP::norm(n_, g), allowable_, seconds);
    std::fflush(stderr);
    shown_ = true;
}

}  // namespace app
