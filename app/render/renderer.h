// The preview renderer: a texture on a sample object, seen by a camera.
#ifndef TRIHUE_APP_RENDER_RENDERER_H
#define TRIHUE_APP_RENDER_RENDERER_H

#include "host/mtlbase.h"
#include "render/camera.h"
#include "render/image.h"
#include "render/pixel_sampling.h"
#include "render/sample_object.h"
#include "render/worker_pool.h"

namespace render {

enum class Shading {
  kFlat,  // the texture's own colour
  kLit,   // the texture's colour under a key light plus ambient light
};

struct RenderSettings {
  int width = 256;
  int height = 256;
  int samples = 1;
  Shading shading = Shading::kLit;
  Color background;  // where a sample misses the object; its alpha is 0
};

// The light of lit shading: ambient plus a key light from the upper left of
// the camera, in front of the object.
constexpr float kAmbientLight = 0.3f;
constexpr float kKeyLight = 0.7f;

class Renderer {
 public:
  Renderer(WorkerPool& pool, const RenderSettings& settings);

  // Brings `tex` up to date for `time`, on the calling thread: once a frame,
  // before any sample of it is shaded.
  static void UpdateForFrame(Texmap& tex, TimeValue time);
  // Shades every sample of one view on the pool's threads into `image`,
  // whose memory is reused from frame to frame. Each pixel is the
  // area-weighted mean of its samples, alpha being the part of them that hit
  // the object. UpdateForFrame must have been called for `time`.
  void Shade(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time, FloatImage& image);
  // One frame of one view: UpdateForFrame, then Shade.
  FloatImage Render(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time);

 private:
  struct Frame;
  void RenderRow(const Frame& frame, int y, FloatImage& image) const;
  AColor ShadePixel(const Frame& frame, int x, int y) const;

  WorkerPool& pool_;
  RenderSettings settings_;
  PixelSampling sampling_;
};

}  // namespace render

#endif
