// The sample slot's renders, on a thread of their own, newest first. A request
// that a newer one replaces before its render starts is handed back unrendered
// (a burst of changes costs one render, of the newest state); a render once
// started runs to its end, so that a picture keeps coming while changes do.
//
// A render that fails (out of memory, say) comes back with its reason and no
// picture, and the queue goes on with the next request.
//
// Requests own what they render from (a copy of the texture), which only their
// owner's thread may end: the queue hands every request back, rendered or not,
// and ends none itself.
#ifndef TRIHUE_TEXHOST_SAMPLE_RENDER_QUEUE_H
#define TRIHUE_TEXHOST_SAMPLE_RENDER_QUEUE_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/reference.h"
#include "render/camera.h"
#include "render/image.h"
#include "render/sample_object.h"

namespace texhost {

// An object as the slot shows it, with its camera. Shared: a request keeps
// the one it renders, so that the object chosen after it (another model read
// from a file) never ends one that a render still uses.
struct SampleSubject {
  std::string name;
  std::unique_ptr<render::SampleObject> object;
  std::unique_ptr<render::Camera> camera;
};

struct SampleRequest {
  unsigned long generation = 0;  // rises with each request
  host::RefHolder texture;       // the copy to render, up to date for `time`
  TimeValue time = 0;
  std::shared_ptr<const SampleSubject> subject;
};

struct FinishedSample {
  std::unique_ptr<SampleRequest> request;
  render::Rgba8Image picture;
  std::chrono::steady_clock::duration renderTime{};
  std::string failure;  // why there is no picture; empty when there is one
};

class SampleRenderQueue {
 public:
  // Runs on the queue's thread, one request at a time.
  using RenderFunction = std::function<render::Rgba8Image(const SampleRequest&)>;

  // `ready` is called on the queue's thread after each render, once its
  // picture can be taken.
  SampleRenderQueue(RenderFunction render, std::function<void()> ready);
  // Lets the render under way finish and stops the thread; what is left is
  // ended on the calling thread, which must be the owner's.
  ~SampleRenderQueue();
  SampleRenderQueue(const SampleRenderQueue&) = delete;
  SampleRenderQueue& operator=(const SampleRenderQueue&) = delete;

  // Queues `request` to render next; the request it replaces, if one was
  // still waiting, comes back unrendered.
  std::unique_ptr<SampleRequest> Submit(std::unique_ptr<SampleRequest> request);
  // The renders finished since the last call, oldest first.
  std::vector<FinishedSample> TakeFinished();

 private:
  void Loop();

  RenderFunction render_;
  std::function<void()> ready_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<SampleRequest> waiting_;
  std::vector<FinishedSample> finished_;
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts once everything it uses is made
};

}  // namespace texhost

#endif
