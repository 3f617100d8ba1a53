/*
 * Renders sample pictures on one background thread. Submit fills a single waiting slot, Loop
 * empties it, and pictures gather in finished_ until TakeFinished collects them; mutex_ guards all
 * three and the stop flag.
 */
#include "material_editor/sample_render_queue.h"

namespace texhost {

SampleRenderQueue::SampleRenderQueue(RenderFunction render, std::function<void()> ready)
    : render_(std::move(render)), ready_(std::move(ready)), thread_([this] { Loop(); }) {}

SampleRenderQueue::~SampleRenderQueue() {
  {
    // Set under the lock, or the thread could miss the wake-up between testing the flag and going
    // to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::unique_ptr<SampleRequest> SampleRenderQueue::Submit(std::unique_ptr<SampleRequest> request) {
  std::unique_ptr<SampleRequest> replaced;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An unstarted request goes back to the caller; null when the slot was empty.
    replaced = std::move(waiting_);
    waiting_ = std::move(request);
  }
  wake_.notify_one();
  return replaced;
}

std::vector<FinishedSample> SampleRenderQueue::TakeFinished() {
  std::vector<FinishedSample> taken;
  std::lock_guard<std::mutex> lock(mutex_);
  taken.swap(finished_);
  return taken;
}

void SampleRenderQueue::Loop() {
  while (true) {
    std::unique_ptr<SampleRequest> request;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || waiting_; });
      if (stopping_) return;
      request = std::move(waiting_);
    }
    const auto start = std::chrono::steady_clock::now();
    render::Rgba8Image picture = render_(*request);
    const auto took = std::chrono::steady_clock::now() - start;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_.push_back(FinishedSample{std::move(request), std::move(picture), took});
    }
    // Called on this thread with the lock released, so it may itself call TakeFinished.
    ready_();
  }
}

}  // namespace texhost
