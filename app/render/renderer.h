// The preview renderer: a texture on a sample object, seen by a camera.
#ifndef TRIHUE_APP_RENDER_RENDERER_H
#define TRIHUE_APP_RENDER_RENDERER_H

#include <vector>

#include "host/mtlbase.h"
#include "plugin_host/point_shade_context.h"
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

// What shading a view needs of each sample but the texture: whether it hits
// the object, where, and the light there. Made once for an object and a
// camera, it is shaded again for each state of the texture without a ray.
struct SampledView {
  struct Sample {
    float weight;  // the sample's share of its pixel
    bool hit;
    float light;  // what lit shading multiplies the colour by
    Point3 point, derivative;
  };
  int width = 0, height = 0, samplesPerPixel = 0;
  Box3 box;                     // the object's, as the texture sees it
  std::vector<Sample> samples;  // each pixel's in turn, rows from the top
};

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

  // The samples of a view apart from the texture, on the pool's threads, into
  // `view`, whose memory is reused.
  void SampleView(const SampleObject& object, const Camera& camera, SampledView& view);
  // The image that Shade makes of the object and camera that `view` was
  // sampled from, the same to the bit, for views shaded many times.
  void ShadeSampled(Texmap& tex, const SampledView& view, TimeValue time, FloatImage& image);

 private:
  struct Frame;
  struct Sums;
  Frame MakeFrame(Texmap* tex, const SampleObject& object, const Camera& camera, TimeValue time) const;
  void RenderRow(const Frame& frame, int y, FloatImage& image) const;
  AColor ShadePixel(const Frame& frame, int x, int y) const;
  SampledView::Sample SampleAt(const Frame& frame, uint32_t pixel, int x, int y, int index) const;
  Point3 Derivative(const Frame& frame, const PixelSample& sample, float px, float py, const Hit& hit) const;
  float LightAt(const Frame& frame, const Ray& ray, const Hit& hit) const;
  void Accumulate(const SampledView::Sample& sample, Texmap& tex, texhost::PointShadeContext& sc, Sums& sums) const;
  void AddBackground(float weight, Sums& sums) const;
  void AddColor(AColor c, float light, float weight, Sums& sums) const;

  WorkerPool& pool_;
  RenderSettings settings_;
  PixelSampling sampling_;
};

}  // namespace render

#endif
