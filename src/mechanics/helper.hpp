// A second thread kept for one kind of task: the caller starts the task on it, does its own
// share meanwhile and waits for it. An idle helper watches for the next task for a moment, then
// sleeps on the operating system, so it costs nothing between runs.
#pragma once

#include <atomic>
#include <thread>

namespace mechanics {

class Helper {
  public:
    using Task = void (*)(void* context);

    // Throws std::system_error where no thread can be had.
    Helper();
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Runs task(context) on the helper; everything written before the call is visible to it.
    // One task at a time: wait before the next start.
    void start(Task task, void* context);
    // Returns when the task has returned; everything it wrote is then visible. task must not
    // throw.
    void wait();

  private:
    void serve();

    std::atomic<int> started_{0};   // tasks started, one more to stop
    std::atomic<int> finished_{0};  // tasks finished
    bool stopping_ = false;
    Task task_ = nullptr;
    void* context_ = nullptr;
    std::thread thread_;
};

}  // namespace mechanics
