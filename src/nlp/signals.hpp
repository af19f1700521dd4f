// The signals that end a run early, SIGINT and SIGTERM, are taken by the thread that runs the
// program, the one that writes and moves the result files into place and holds the signals back
// while it moves them. Any other thread able to take them would run the handler there, in the
// middle of the moves, and end the program with one file new and the other old: so every thread
// the program starts, or has a library start, is started inside a HeldSignals and keeps them
// blocked for good (a new thread inherits the mask of the one that starts it), and the kernel
// then delivers them to the thread that runs the program as soon as it takes them again.
#pragma once

#include <signal.h>

namespace NLP {

class HeldSignals {
  public:
    // SIGINT and SIGTERM wait, in this thread, until the destructor.
    HeldSignals() {
        sigset_t held;
        ::sigemptyset(&held);
        ::sigaddset(&held, SIGINT);
        ::sigaddset(&held, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &held, &earlier_);
    }
    // The mask of before: a signal that came meanwhile is delivered now.
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &earlier_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t earlier_;
};

}  // namespace NLP
