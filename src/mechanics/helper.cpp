#include "mechanics/helper.hpp"

#include <chrono>
#include <utility>

#include "nlp/signals.hpp"

namespace mechanics {

namespace {

// How long an idle helper watches for the next start before it sleeps on the operating
// system, which then takes about half as long again to wake it on a virtualised machine.
// Inside a line search the minimiser's next evaluation follows the last after a few passes over
// the unknowns: the watch covers that gap on nets of up to some 240 x 240 nodes, beyond which
// an evaluation takes milliseconds and a wake-up is lost in it. The longer gap in which each
// iteration's search direction is computed, about ten times as long (bench/run measures one
// direction per unknown), is covered only on nets too small to be given a helper, so a helper
// is woken once an iteration. Watching costs at most this much of the second core after each
// task.
constexpr auto watch_time = std::chrono::microseconds(200);
// The counter is looked at after every pause, the clock only every this many looks: reading
// the clock costs more than a look.
constexpr int looks_per_clock = 32;

// A hint to the processor that this thread is waiting on memory another one will write.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The thread leaves SIGINT and SIGTERM to the one that runs the program, which handles them.
template <class F>
std::thread holding_signals(F function) {
    const NLP::HeldSignals held;
    return std::thread(std::move(function));
}

}  // namespace

Helper::Helper(std::function<void()> task)
    : task_(std::move(task)), thread_(holding_signals([this] { serve(); })) {}

Helper::~Helper() {
    stopping_ = true;
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
    thread_.join();
}

Helper::Running Helper::start() {
    const unsigned task = started_.fetch_add(1, std::memory_order_release) + 1;
    started_.notify_one();
    return Running(*this, task);
}

void Helper::Running::wait() {
    if (helper_ == nullptr) return;
    const std::atomic<unsigned>& finished = helper_->finished_;
    for (unsigned done = finished.load(std::memory_order_acquire); done != task_;
         done = finished.load(std::memory_order_acquire))
        finished.wait(done, std::memory_order_acquire);
    helper_ = nullptr;
}

// Returns when started_ is no longer seen, or watch_time later.
void Helper::watch(unsigned seen) const {
    const auto until = std::chrono::steady_clock::now() + watch_time;
    do {
        for (int look = 0; look < looks_per_clock; ++look) {
            if (started_.load(std::memory_order_relaxed) != seen) return;
            relax();
        }
    } while (std::chrono::steady_clock::now() < until);
}

void Helper::serve() noexcept {
    for (unsigned seen = 0;;) {
        watch(seen);
        started_.wait(seen, std::memory_order_acquire);
        seen = started_.load(std::memory_order_acquire);
        if (stopping_) return;
        task_();
        finished_.store(seen, std::memory_order_release);
        finished_.notify_one();
    }
}

}  // namespace mechanics
