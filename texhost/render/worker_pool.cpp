/*
 * Runs one batch of numbered jobs at a time on the workers and the calling thread together.
 * RunBatch publishes the batch under the mutex and raises the generation; a waiting worker sees
 * the new number, copies the batch and drains it. Job numbers come from one shared atomic counter,
 * and busy_ counts the workers yet to finish.
 */
#include "render/worker_pool.h"

#include <system_error>
#include <utility>

namespace render {

WorkerPool::WorkerPool(int threads) {
  workers_.reserve(size_t(threads > 1 ? threads - 1 : 0));
  try {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  } catch (const std::system_error& e) {
    // The destructor does not run when the constructor throws, so the threads already started are
    // joined here; destroying a joinable std::thread would end the program.
    Stop();
    throw ThreadStartError("cannot start a render thread: " + e.code().message());
  }
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Stop() {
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
  // Waits even for workers that found no job left: the batch points at the caller's job, and the
  // next batch resets next_.
  finished_.wait(lock, [this] { return busy_ == 0; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

// No exception leaves a thread: the first is kept for RunBatch, and the
// calls still to come are skipped.
void WorkerPool::Drain(const Batch& batch) {
  try {
    for (size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < batch.count;
         i = next_.fetch_add(1, std::memory_order_relaxed)) {
      batch.call(batch.job, i);
    }
  } catch (...) {
    next_.store(batch.count, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
  }
}

void WorkerPool::WorkerLoop() {
  unsigned long seen = 0;
  while (true) {
    Batch batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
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
