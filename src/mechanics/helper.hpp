// A second thread kept for one task, the one it is made with: the caller starts the task, does
// its own share of the work meanwhile and waits for it. An idle helper watches for the next
// start for a moment, then sleeps on the operating system, so it costs nothing between runs.
// The thread keeps SIGINT and SIGTERM blocked: they go to the thread that runs the program.
//
// Memory order. Two counters carry every hand-over; all else is plain memory, written by one
// thread at a time:
// - start() increments started_ with release; the helper reads the new count with acquire
//   (started_.wait and the load after it) before it runs the task. That pair makes everything
//   the caller wrote before start() (the task's inputs) visible to the task.
// - After the task the helper stores the count into finished_ with release; Running::wait
//   returns only after reading that count from finished_ with acquire. That pair makes
//   everything the task wrote visible to the caller after the wait, and orders the task's reads
//   of the caller's data before whatever the caller writes next.
// - While it watches, the helper loads started_ relaxed: those loads only decide when to stop
//   watching, nothing is read on their word, and the acquire load after them is the one that
//   synchronises. Should they miss a start, the helper finds it in started_.wait all the same.
// - task_ is made before the thread starts, and starting a thread orders everything before it
//   before the thread's first step; it is never written again.
// - stopping_ is plain: the destructor writes it before its own release increment of started_,
//   which the helper acquires before reading it; and every earlier read of it by the helper
//   came before a release store into finished_ that the caller acquired in its last wait,
//   before the destructor runs.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace mechanics {

class Helper {
  public:
    // task runs on the helper thread once per start; it must not throw. Throws
    // std::system_error where no thread can be had.
    explicit Helper(std::function<void()> task);
    // Stops and joins the thread; the Running of the last start must have ended.
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // The task under way. However the caller's scope is left, a return or an exception thrown
    // by its own share of the work, the task has finished before the data it uses can go.
    class [[nodiscard]] Running {
      public:
        ~Running() { wait(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

        // Returns when the task has returned; everything it wrote is then visible.
        void wait();

      private:
        friend class Helper;
        Running(const Helper& helper, unsigned task) : helper_(&helper), task_(task) {}

        const Helper* helper_;  // null once waited for
        unsigned task_;         // the count started_ took for this task
    };

    // Runs the task on the helper; everything written before the call is visible to it. One
    // task at a time, from the one thread that owns the helper: the Running of one start ends
    // before the next start.
    Running start();

  private:
    void watch(unsigned seen) const;
    void serve() noexcept;

    const std::function<void()> task_;
    // Both count tasks and wrap around; only equality is asked of them.
    std::atomic<unsigned> started_{0};   // tasks started, and one more to stop
    std::atomic<unsigned> finished_{0};  // the count of the last task finished
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the members it reads are made
};

}  // namespace mechanics
