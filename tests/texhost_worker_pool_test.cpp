// The render worker pool: every job run once, and a job's exception brought
// back to the caller instead of ending the program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "render/worker_pool.h"

namespace {

TEST(WorkerPool, RunsEveryJobOnce) {
  render::WorkerPool pool(4);
  std::vector<std::atomic<int>> calls(1000);
  auto job = [&](size_t i) { ++calls[i]; };
  pool.ForEach(calls.size(), job);
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].load(), 1) << "job " << i;
}

// A job that throws on the caller's thread or on a worker's: the exception
// comes out of ForEach, and the pool works on afterwards. The other side's
// jobs wait until the throw, so that the throwing side gets a job however the
// threads are scheduled; after it each takes a moment, so that the batch
// would last far longer than the throw takes to end it.
TEST(WorkerPool, JobsExceptionReachesTheCallerAndThePoolGoesOn) {
  for (bool onWorker : {false, true}) {
    SCOPED_TRACE(onWorker ? "thrown on a worker" : "thrown on the caller");
    render::WorkerPool pool(4);
    const std::thread::id caller = std::this_thread::get_id();
    constexpr int kJobs = 2000;
    std::atomic<int> calls{0};
    std::atomic<bool> thrown{false};
    auto failing = [&](size_t) {
      ++calls;
      if ((std::this_thread::get_id() != caller) == onWorker) {
        thrown = true;
        throw std::bad_alloc();
      }
      while (!thrown) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    EXPECT_THROW(pool.ForEach(kJobs, failing), std::bad_alloc);
    EXPECT_LT(calls.load(), kJobs) << "the batch ends early";
    std::atomic<int> after{0};
    auto counting = [&](size_t) { ++after; };
    pool.ForEach(50, counting);
    EXPECT_EQ(after.load(), 50);
  }
}

}  // namespace
