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
// comes out of ForEach, and the pool works on afterwards. Each job takes a
// moment, so that every thread gets some.
TEST(WorkerPool, JobsExceptionReachesTheCallerAndThePoolGoesOn) {
  for (bool onWorker : {false, true}) {
    SCOPED_TRACE(onWorker ? "thrown on a worker" : "thrown on the caller");
    render::WorkerPool pool(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> calls{0};
    auto failing = [&](size_t) {
      ++calls;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if ((std::this_thread::get_id() != caller) == onWorker) throw std::bad_alloc();
    };
    EXPECT_THROW(pool.ForEach(200, failing), std::bad_alloc);
    EXPECT_LT(calls.load(), 200) << "the batch ends early";
    std::atomic<int> after{0};
    auto counting = [&](size_t) { ++after; };
    pool.ForEach(50, counting);
    EXPECT_EQ(after.load(), 50);
  }
}

}  // namespace
