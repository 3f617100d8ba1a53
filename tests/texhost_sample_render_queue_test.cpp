// The sample slot's render queue: the newest request renders next, one that
// is replaced while it waits comes back unrendered, and every render ends
// with its picture ready to take, in order, or with the reason it failed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

#include "material_editor/sample_render_queue.h"

namespace {

using texhost::SampleRenderQueue;
using texhost::SampleRequest;

// Only the generation is set, because the renders in these tests read nothing else from a request.
std::unique_ptr<SampleRequest> Request(unsigned long generation) {
  auto request = std::make_unique<SampleRequest>();
  request->generation = generation;
  return request;
}

// A render that waits at a gate until the test opens it; each picture is one
// pixel whose red byte is the request's generation.
class GatedRenders {
 public:
  // The start is recorded before the wait, so a test can see that a render is under way while it
  // is held. Waiting on the condition releases the mutex, which lets Open() and the other methods
  // in meanwhile.
  render::Rgba8Image Render(const SampleRequest& request) {
    std::unique_lock<std::mutex> lock(mutex_);
    started_.push_back(request.generation);
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    render::Rgba8Image picture(1, 1);
    picture.bytes[0] = uint8_t(request.generation);
    return picture;
  }
  // Counts the queue's calls that a picture or a failure is ready; tests pass it as the queue's
  // second callback.
  void Ready() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++ready_;
    changed_.notify_all();
  }
  // The gate is never closed again, so renders that start later pass straight through.
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // The count is compared with >=, so a start that came before this call is not missed.
  void WaitForStarts(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return started_.size() >= count; });
  }
  void WaitForReady(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return ready_ >= count; });
  }
  std::vector<unsigned long> Started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }

 private:
  // One mutex guards all the state below, and one condition serves waits for different things,
  // hence notify_all and a predicate in each wait.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<unsigned long> started_;
  int ready_ = 0;
  bool open_ = false;
};

TEST(SampleRenderQueue, ARequestReplacedWhileItWaitsComesBackUnrenderedAndTheNewestRendersNext) {
  GatedRenders renders;
  // The renders are declared before the queue so that they outlive it, as both callbacks refer to
  // them.
  SampleRenderQueue queue([&](const SampleRequest& r) { return renders.Render(r); }, [&] { renders.Ready(); });
  EXPECT_EQ(queue.Submit(Request(1)), nullptr);
  // Without this wait request 1 might still be waiting when 2 is submitted, and would then be the
  // one replaced.
  renders.WaitForStarts(1);
  EXPECT_EQ(queue.Submit(Request(2)), nullptr) << "it waits behind the render under way";
  const std::unique_ptr<SampleRequest> replaced = queue.Submit(Request(3));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->generation, 2u);
  EXPECT_TRUE(queue.TakeFinished().empty());

  renders.Open();
  // Two, not three: request 2 was replaced and never renders, so waiting for a third would hang.
  renders.WaitForReady(2);
  EXPECT_THAT(renders.Started(), testing::ElementsAre(1u, 3u));
  std::vector<texhost::FinishedSample> finished = queue.TakeFinished();
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished[0].request->generation, 1u);
  EXPECT_EQ(finished[0].picture.bytes[0], 1);
  EXPECT_EQ(finished[1].request->generation, 3u);
  EXPECT_EQ(finished[1].picture.bytes[0], 3);
  EXPECT_TRUE(queue.TakeFinished().empty()) << "each render is handed over once";
}

TEST(SampleRenderQueue, EachRequestRendersOnceWhenNoneOvertakesAnother) {
  GatedRenders renders;
  renders.Open();
  SampleRenderQueue queue([&](const SampleRequest& r) { return renders.Render(r); }, [&] { renders.Ready(); });
  for (unsigned long g = 1; g <= 5; ++g) {
    EXPECT_EQ(queue.Submit(Request(g)), nullptr);
    // Waiting for each picture before the next request leaves nothing in the queue to be replaced,
    // so each Submit returns null.
    renders.WaitForReady(int(g));
  }
  std::vector<unsigned long> generations;
  for (const texhost::FinishedSample& f : queue.TakeFinished()) generations.push_back(f.request->generation);
  EXPECT_THAT(generations, testing::ElementsAre(1u, 2u, 3u, 4u, 5u));
}

TEST(SampleRenderQueue, AFailedRenderComesBackWithItsReasonAndTheNextOneRenders) {
  GatedRenders renders;
  renders.Open();
  SampleRenderQueue queue(
      [&](const SampleRequest& r) -> render::Rgba8Image {
        // The two kinds of exception give different reasons: bad_alloc becomes the fixed text "out
        // of memory", while a runtime_error keeps its own message.
        if (r.generation == 1) throw std::bad_alloc();
        if (r.generation == 2) throw std::runtime_error("no room for the view");
        return renders.Render(r);
      },
      [&] { renders.Ready(); });
  for (unsigned long g = 1; g <= 3; ++g) {
    queue.Submit(Request(g));
    // A failed render must also call the ready callback, or this wait would never end for
    // generations 1 and 2.
    renders.WaitForReady(int(g));
  }
  const std::vector<texhost::FinishedSample> finished = queue.TakeFinished();
  ASSERT_EQ(finished.size(), 3u);
  EXPECT_EQ(finished[0].failure, "out of memory");
  EXPECT_EQ(finished[1].failure, "no room for the view");
  EXPECT_EQ(finished[2].failure, "");
  EXPECT_EQ(finished[2].picture.bytes[0], 3) << "the queue goes on after a failure";
}

}  // namespace
