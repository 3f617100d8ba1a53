// A fixed set of threads that run the numbered jobs of one batch at a time.
#ifndef TRIHUE_TEXHOST_RENDER_WORKER_POOL_H
#define TRIHUE_TEXHOST_RENDER_WORKER_POOL_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace render {

// The system would not start a thread: "cannot start a render thread: REASON".
struct ThreadStartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WorkerPool {
 public:
  // `threads` threads in all, the caller of ForEach being one of them.
  // Throws ThreadStartError, having ended the threads it started, when the
  // system will not start one.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Calls job(i) once for every i in [0, count), spread over the threads, and
  // returns when every call has returned. `job` must be safe to call from
  // many threads at once. A call that throws ends the batch early (calls not
  // yet begun are not made) and its exception is thrown here, on the calling
  // thread, once every thread is done.
  template <class Job>
  void ForEach(size_t count, Job& job) {
    RunBatch(Batch{count, &job, [](void* j, size_t i) { (*static_cast<Job*>(j))(i); }});
  }

  // The threads in all, the caller's among them.
  int Threads() const { return int(workers_.size()) + 1; }
  // Every core of the machine (at least 1).
  static int HardwareThreads();

 private:
  struct Batch {
    size_t count = 0;
    void* job = nullptr;
    void (*call)(void* job, size_t index) = nullptr;
  };

  void RunBatch(const Batch& batch);
  void Drain(const Batch& batch);
  void WorkerLoop();
  void Stop();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  Batch batch_;
  unsigned long generation_ = 0;
  size_t busy_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;  // the batch's first exception
  std::atomic<size_t> next_{0};
};

}  // namespace render

#endif
