/*
 * Shares the indices of a batch between worker threads and the caller. RunBatch publishes the
 * batch under the mutex, wakes the workers, drains indices itself, then waits until every worker
 * has checked out.
 */
#include "render/worker_pool.h"

namespace render {

WorkerPool::WorkerPool(int threads) {
  // Starts at 1 because the thread calling RunBatch does a share of the work.
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

int WorkerPool::HardwareThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? int(n) : 1;
}

void WorkerPool::RunBatch(const Batch& batch) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch_ = batch;
    next_.store(0, std::memory_order_relaxed);
    busy_ = workers_.size();
    ++generation_;
  }
  started_.notify_all();
  Drain(batch);
  std::unique_lock<std::mutex> lock(mutex_);
  // Waiting for all workers, even idle ones, keeps a late one from taking the next batch's indices
  // with this batch's job.
  finished_.wait(lock, [this] { return busy_ == 0; });
}

void WorkerPool::Drain(const Batch& batch) {
  for (size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < batch.count;
       i = next_.fetch_add(1, std::memory_order_relaxed)) {
    batch.call(batch.job, i);
  }
}

void WorkerPool::WorkerLoop() {
  unsigned long seen = 0;
  while (true) {
    Batch batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The generation tells a new batch from a spurious wake-up or one already drained.
      started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      batch = batch_;
    }
    Drain(batch);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) finished_.notify_one();
  }
}

}  // namespace render
