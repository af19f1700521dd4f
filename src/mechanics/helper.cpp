#include "mechanics/helper.hpp"

#include <chrono>

namespace mechanics {

namespace {
// A hint to the processor that this thread is waiting on memory another one will write.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

Helper::Helper() : thread_([this] { serve(); }) {}

Helper::~Helper() {
    stopping_ = true;
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
    thread_.join();
}

void Helper::start(Task task, void* context) {
    task_ = task;
    context_ = context;
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
}

void Helper::wait() {
    const int target = started_.load(std::memory_order_relaxed);
    for (int done = finished_.load(std::memory_order_acquire); done != target;
         done = finished_.load(std::memory_order_acquire))
        finished_.wait(done, std::memory_order_acquire);
}

void Helper::serve() {
    int seen = 0;
    for (;;) {
        // The next task tends to follow within tens of microseconds, sooner than the system
        // wakes a sleeping thread: watch for it for a while before sleeping.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (started_.load(std::memory_order_relaxed) == seen &&
               std::chrono::steady_clock::now() < until)
            for (int i = 0; i < 32; ++i) relax();
        started_.wait(seen, std::memory_order_acquire);
        seen = started_.load(std::memory_order_acquire);
        if (stopping_) return;
        task_(context_);
        finished_.store(seen, std::memory_order_release);
        finished_.notify_one();
    }
}

}  // namespace mechanics
