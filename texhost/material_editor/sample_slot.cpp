/*
 * Turns a texture's present state into a picture in three steps. Render, on the owner's thread,
 * clones and updates the texture and submits it with the chosen subject. Shade, on the queue's
 * thread, renders that request, and Collect, on the owner's thread again, keeps the newest result.
 * Generations, counted from 1 by Render, tell which picture is newer. Only Shade touches
 * sampledSubject_, sampled_ and shaded_, so they need no lock.
 */
#include "material_editor/sample_slot.h"

#include <string>

#include "text/errors.h"
#include "host/clone.h"
#include "render/checkerboard.h"
#include "render/object_cameras.h"

namespace texhost {

render::RenderSettings SampleSlot::Settings() {
  render::RenderSettings settings;
  settings.width = kSize;
  settings.height = kSize;
  settings.samples = kSamples;
  settings.shading = render::Shading::kLit;
  return settings;
}

SampleSlot::SampleSlot(std::function<void()> ready, SampleSlotOptions options)
    : renderStarting_(std::move(options.renderStarting)),
      pool_(options.threads),
      renderer_(pool_, Settings()),
      picture_(render::OverCheckerboard(render::FloatImage(kSize, kSize), kBackdrop)),
      queue_([this](const SampleRequest& request) { return Shade(request); }, std::move(ready)) {
  for (const std::string& name : render::SampleObjectNames()) {
    builtIn_.push_back(MakeSubject(name, render::MakeSampleObject(name)));
  }
  subject_ = builtIn_.front();
}

std::shared_ptr<const SampleSubject> SampleSlot::MakeSubject(std::string name,
                                                             std::unique_ptr<render::SampleObject> object) {
  auto subject = std::make_shared<SampleSubject>();
  subject->name = std::move(name);
  // Made before the next line moves the object away, since the camera is worked out from it.
  subject->camera = render::MakeDefaultCamera(*object, kSize, kSize);
  subject->object = std::move(object);
  return subject;
}

void SampleSlot::Render(Texmap& tex, TimeValue t) {
  auto request = std::make_unique<SampleRequest>();
  std::string error;
  request->texture.Reset(host::CloneObject(&tex, &error));
  if (!request->texture.Get()) throw CommandError("the sample slot cannot copy the texture: " + error);
  render::Renderer::UpdateForFrame(*static_cast<Texmap*>(request->texture.Get()), t);
  // Counted only once the copy exists and is updated: a throw above leaves requested_, and so
  // Settled(), unchanged.
  request->generation = ++requested_;
  request->time = t;
  request->subject = subject_;
  // The request handed back ends here, on the owner's thread, with its copy. If request 1 is
  // rendering and 2 waits, submitting 3 returns 2, and dropped_ rises by one.
  if (queue_.Submit(std::move(request))) ++dropped_;
}

bool SampleSlot::Collect() {
  std::vector<FinishedSample> finished = queue_.TakeFinished();
  rendered_ += int(finished.size());
  if (finished.empty()) return false;
  // Results come oldest first, so the last is the newest. With 4 and 5 both finished, rendered_
  // rises by 2 and only 5 is shown; both copies end when this method returns.
  FinishedSample& newest = finished.back();
  if (newest.request->generation <= shown_) return false;
  // A failed render counts as shown too, so the slot can settle while picture_ stays the earlier
  // one.
  shown_ = newest.request->generation;
  failure_ = newest.failure;
  if (failure_.empty()) picture_ = std::move(newest.picture);
  shownRenderTime_ = newest.renderTime;
  return true;
}

bool SampleSlot::SetObject(const std::string& name) {
  for (const std::shared_ptr<const SampleSubject>& subject : builtIn_) {
    if (subject->name != name) continue;
    subject_ = subject;
    return true;
  }
  if (!model_ || model_->name != name) return false;
  subject_ = model_;
  return true;
}

void SampleSlot::SetModel(std::unique_ptr<render::SampleObject> model, std::string name) {
  model_ = MakeSubject(std::move(name), std::move(model));
  subject_ = model_;
}

// Rays are cast once for an object; each state of the texture then costs its
// evaluations only.
render::Rgba8Image SampleSlot::Shade(const SampleRequest& request) {
  if (renderStarting_) renderStarting_();
  if (sampledSubject_ != request.subject) {
    renderer_.SampleView(*request.subject->object, *request.subject->camera, sampled_);
    sampledSubject_ = request.subject;
  }
  renderer_.ShadeSampled(*static_cast<Texmap*>(request.texture.Get()), sampled_, request.time, shaded_);
  return render::OverCheckerboard(shaded_, kBackdrop);
}

}  // namespace texhost
