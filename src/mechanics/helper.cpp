#include "mechanics/helper.hpp"

namespace mechanics {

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
        started_.wait(seen, std::memory_order_acquire);
        seen = started_.load(std::memory_order_acquire);
        if (stopping_) return;
        task_(context_);
        finished_.store(seen, std::memory_order_release);
        finished_.notify_one();
    }
}

}  // namespace mechanics
