// One line of progress on a terminal during a long minimisation: the iteration, the largest
// out-of-balance force against the allowable residue, and the time so far. Written only when
// standard error is a terminal, and erased at the end: what the run writes to files and pipes
// is the same with or without it.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

#include "nlp/vector.hpp"

namespace app {

class Progress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Shown on standard error when it is a terminal, unless not wanted (a run among others).
    explicit Progress(int n, double allowable_residue, bool wanted = true);
    // On stream, shown when terminal, the first line after first_after, the time read from clock.
    Progress(int n, double allowable_residue, std::FILE* stream, bool terminal,
             std::chrono::milliseconds first_after, Clock clock);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // After iteration k, with the gradient at its end; shown a few times a second at most.
    void operator()(int k, const NLP::Vector& g);

    // Erases the line and shows no more: before the console summary, which may go to the same
    // terminal.
    void finish();

  private:
    std::FILE* stream_;
    int n_;
    double allowable_;
    bool shown_ = false;
    bool terminal_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace app
