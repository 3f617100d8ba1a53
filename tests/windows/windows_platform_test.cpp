// What the Windows build's compiler settings promise the colour arithmetic
// and the renderer.
#include <gtest/gtest.h>

#include <cfloat>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Every float operation rounds to float, as on x86-64. With 32-bit x87 maths
// the sum keeps the half unit in an 80-bit register and the difference is 2^-24.
TEST(WindowsPlatform, FloatOperationsRoundToFloat) {
  volatile float one = 1.0f;
  volatile float half_unit = FLT_EPSILON / 2;
  EXPECT_EQ((one + half_unit) - one, 0.0f);
}

// std::thread runs real threads side by side, and they meet through a mutex
// and a condition variable, as the renderer's worker pool does: no thread
// passes the meeting point before all have reached it, so threads run one
// after another would never finish. (std::latch, which libstdc++ builds on
// its atomic wait, hung in 7 of 10 runs of 2000 meetings on Wine.)
TEST(WindowsPlatform, ThreadsMeetThroughAConditionVariable) {
  constexpr int thread_count = 4;
  std::mutex mutex;
  std::condition_variable all_arrived;
  int arrived = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < thread_count; ++i) {
    threads.emplace_back([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (++arrived == thread_count) {
        all_arrived.notify_all();
      }
      all_arrived.wait(lock, [&] { return arrived == thread_count; });
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(arrived, thread_count);
}

}  // namespace
