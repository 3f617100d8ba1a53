// What the sample slot should show of a texture: the renderer's view of it on
// the object at time t, under the slot's settings, over the slot's
// checkerboard; and a count of the bytes in which two pictures differ.
#ifndef TRIHUE_TESTS_SUPPORT_SAMPLE_REFERENCE_H
#define TRIHUE_TESTS_SUPPORT_SAMPLE_REFERENCE_H

#include <string>

#include "render/checkerboard.h"
#include "render/object_cameras.h"
#include "render/renderer.h"
#include "material_editor/sample_slot.h"

inline render::Rgba8Image SampleReference(Texmap& tex, const render::SampleObject& object, TimeValue t) {
  const auto camera = render::MakeDefaultCamera(object, texhost::SampleSlot::kSize, texhost::SampleSlot::kSize);
  render::WorkerPool pool(2);
  render::Renderer renderer(pool, texhost::SampleSlot::Settings());
  return render::OverCheckerboard(renderer.Render(tex, object, *camera, t), texhost::SampleSlot::kBackdrop);
}

inline render::Rgba8Image SampleReference(Texmap& tex, const std::string& object, TimeValue t) {
  return SampleReference(tex, *render::MakeSampleObject(object), t);
}

inline size_t DifferingBytes(const render::Rgba8Image& a, const render::Rgba8Image& b) {
  if (a.width != b.width || a.height != b.height) return a.bytes.size() + b.bytes.size();
  size_t differing = 0;
  for (size_t i = 0; i < a.bytes.size(); ++i) differing += a.bytes[i] != b.bytes[i];
  return differing;
}

#endif
