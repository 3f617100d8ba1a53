// The material editor's sample slot: the texture rendered on a sample object,
// lit, at the editor's time, 256 × 256 pixels with 4 samples each, over a
// checkerboard where the object leaves the slot uncovered.
//
// Threads: the owner's thread (the window's) copies the texture for each
// render and brings the copy up to date; the render threads only evaluate
// copies, so that nobody evaluates a texture that the owner is changing. Every
// copy is ended on the owner's thread, when its picture is collected or when
// a newer request replaces it before its render starts.
#ifndef TRIHUE_TEXHOST_SAMPLE_SLOT_H
#define TRIHUE_TEXHOST_SAMPLE_SLOT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/checkerboard.h"
#include "render/renderer.h"
#include "material_editor/sample_render_queue.h"

namespace texhost {

struct SampleSlotOptions {
  // Shade the samples, none of them the owner's thread.
  int threads = render::WorkerPool::HardwareThreads();
  // Called on the queue's thread as each render begins, before it reads the
  // request; a test holds renders there to order them against requests.
  std::function<void()> renderStarting;
};

class SampleSlot {
 public:
  static constexpr int kSize = 256;
  static constexpr int kSamples = 4;
  static constexpr render::Checkerboard kBackdrop{16, 0.8f, 0.55f};
  // kSize × kSize, kSamples a pixel, lit, on black (the backdrop goes under).
  static render::RenderSettings Settings();

  // `ready` is called on a render thread whenever a picture can be collected.
  explicit SampleSlot(std::function<void()> ready, SampleSlotOptions options = {});
  SampleSlot(const SampleSlot&) = delete;
  SampleSlot& operator=(const SampleSlot&) = delete;

  // Renders `tex` as it is now, at time t. Throws CommandError, naming the
  // class, when the texture cannot be copied.
  void Render(Texmap& tex, TimeValue t);
  // Takes the finished renders and ends their copies; true when a picture
  // newer than the one shown came, which is shown from now on, or when the
  // newest render failed, which Failure() then tells.
  bool Collect();
  // Why the newest render collected has no picture (Picture() stays the one
  // before it); empty when it has one.
  const std::string& Failure() const { return failure_; }

  // One of render::SampleObjectNames(), or the name of the model set last;
  // false, and nothing changes, for another name. The next render shows it.
  bool SetObject(const std::string& name);
  // A model read from a file, called `name`; the next render shows it, with
  // the model's box as the box the texture sees. It takes the place of the
  // model set before, if any, which ends once no render uses it.
  void SetModel(std::unique_ptr<render::SampleObject> model, std::string name);
  const std::string& ObjectName() const { return subject_->name; }

  // The checkerboard alone until the first picture comes.
  const render::Rgba8Image& Picture() const { return picture_; }
  unsigned long RequestedGeneration() const { return requested_; }
  unsigned long ShownGeneration() const { return shown_; }
  // The newest request's picture is the one shown.
  bool Settled() const { return shown_ == requested_; }
  int RenderCount() const { return rendered_; }
  // Requests replaced before their render began: once settled, every request
  // is either rendered or dropped.
  int DroppedCount() const { return dropped_; }
  // How long the shown picture took on the render threads.
  std::chrono::steady_clock::duration ShownRenderTime() const { return shownRenderTime_; }

 private:
  static std::shared_ptr<const SampleSubject> MakeSubject(std::string name, std::unique_ptr<render::SampleObject> object);
  // On the queue's thread.
  render::Rgba8Image Shade(const SampleRequest& request);

  std::vector<std::shared_ptr<const SampleSubject>> builtIn_;
  std::shared_ptr<const SampleSubject> model_;    // null until a model is set
  std::shared_ptr<const SampleSubject> subject_;  // the one shown
  std::function<void()> renderStarting_;
  render::WorkerPool pool_;
  render::Renderer renderer_;
  // The queue thread's own: the view of the object last rendered (kept, so
  // that no other object can come at its address), and the image, both
  // reused from render to render.
  std::shared_ptr<const SampleSubject> sampledSubject_;
  render::SampledView sampled_;
  render::FloatImage shaded_;
  render::Rgba8Image picture_;
  unsigned long requested_ = 0;
  unsigned long shown_ = 0;
  int rendered_ = 0;
  int dropped_ = 0;
  std::chrono::steady_clock::duration shownRenderTime_{};
  std::string failure_;
  SampleRenderQueue queue_;  // last: its thread stops before the rest goes
};

}  // namespace texhost

#endif
