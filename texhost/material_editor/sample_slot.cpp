#include "material_editor/sample_slot.h"

#include <string>

#include "text/errors.h"
#include "host/clone.h"
#include "render/checkerboard.h"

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
    Subject subject{name, render::MakeSampleObject(name), nullptr};
    subject.camera = std::make_unique<render::PerspectiveCamera>(subject.object->BoundingRadius(), kSize, kSize);
    subjects_.push_back(std::move(subject));
  }
}

void SampleSlot::Render(Texmap& tex, TimeValue t) {
  auto request = std::make_unique<SampleRequest>();
  std::string error;
  request->texture.Reset(host::CloneObject(&tex, &error));
  if (!request->texture.Get()) throw CommandError("the sample slot cannot copy the texture: " + error);
  render::Renderer::UpdateForFrame(*static_cast<Texmap*>(request->texture.Get()), t);
  request->generation = ++requested_;
  request->time = t;
  request->object = subjects_[object_].object.get();
  request->camera = subjects_[object_].camera.get();
  if (queue_.Submit(std::move(request))) ++dropped_;
}

bool SampleSlot::Collect() {
  std::vector<FinishedSample> finished = queue_.TakeFinished();
  rendered_ += int(finished.size());
  if (finished.empty()) return false;
  FinishedSample& newest = finished.back();
  if (newest.request->generation <= shown_) return false;
  shown_ = newest.request->generation;
  failure_ = newest.failure;
  if (failure_.empty()) picture_ = std::move(newest.picture);
  shownRenderTime_ = newest.renderTime;
  return true;
}

bool SampleSlot::SetObject(const std::string& name) {
  for (size_t i = 0; i < subjects_.size(); ++i) {
    if (subjects_[i].name != name) continue;
    object_ = i;
    return true;
  }
  return false;
}

// Rays are cast once for an object; each state of the texture then costs its
// evaluations only.
render::Rgba8Image SampleSlot::Shade(const SampleRequest& request) {
  if (renderStarting_) renderStarting_();
  if (sampledObject_ != request.object) {
    renderer_.SampleView(*request.object, *request.camera, sampled_);
    sampledObject_ = request.object;
  }
  renderer_.ShadeSampled(*static_cast<Texmap*>(request.texture.Get()), sampled_, request.time, shaded_);
  return render::OverCheckerboard(shaded_, kBackdrop);
}

}  // namespace texhost
