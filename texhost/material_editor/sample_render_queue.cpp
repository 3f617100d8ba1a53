/*
 * One waiting request and a list of finished samples, both guarded by mutex_, link the submitting
 * thread to the thread that runs Loop. Submit fills the waiting place and wakes the loop, which
 * renders without the lock, stores the result and calls ready_. TakeFinished then empties the
 * list.
 */
#include "material_editor/sample_render_queue.h"

#include <exception>
#include <new>

namespace texhost {

SampleRenderQueue::SampleRenderQueue(RenderFunction render, std::function<void()> ready)
    : render_(std::move(render)), ready_(std::move(ready)), thread_([this] { Loop(); }) {}

SampleRenderQueue::~SampleRenderQueue() {
  {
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
      // The condition is tested before sleeping too, so a Submit made during a render is not
      // missed.
      wake_.wait(lock, [this] { return stopping_ || waiting_; });
      // Tested before waiting_ is emptied, so a request left there ends with the queue's members,
      // on the destroying thread.
      if (stopping_) return;
      request = std::move(waiting_);
    }
    const auto start = std::chrono::steady_clock::now();
    FinishedSample finished;
    try {
      finished.picture = render_(*request);
    } catch (const std::bad_alloc&) {
      finished.failure = "out of memory";
    } catch (const std::exception& e) {
      finished.failure = e.what();
    }
    finished.renderTime = std::chrono::steady_clock::now() - start;
    finished.request = std::move(request);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_.push_back(std::move(finished));
    }
    // Called with the lock released, so that the callback may call TakeFinished itself without
    // deadlock.
    ready_();
  }
}

}  // namespace texhost
