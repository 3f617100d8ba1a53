// A gate that a render thread passes as each render begins: open, it passes
// at once; closed, the render waits there until the test opens it, so that a
// test can order requests against renders without relying on either side's
// speed. Closed, it also counts the renders waiting at it.
#ifndef TRIHUE_TESTS_SUPPORT_RENDER_GATE_H
#define TRIHUE_TESTS_SUPPORT_RENDER_GATE_H

#include <chrono>
#include <condition_variable>
#include <mutex>

class RenderGate {
 public:
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // On the render thread.
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    --waiting_;
  }
  // Until a render waits at the closed gate; false after a minute, which only
  // turns a hang into a failure.
  bool WaitForARender() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return waiting_ > 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int waiting_ = 0;
};

#endif
