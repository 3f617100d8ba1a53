// The preview renderer: a texture on a sample object, seen by a camera.
#ifndef TRIHUE_TEXHOST_RENDER_RENDERER_H
#define TRIHUE_TEXHOST_RENDER_RENDERER_H

#include <atomic>
#include <cstdint>
#include <stdexcept>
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

// What shading needs of a run of samples of one row but the texture: for
// each whether it hits the object, where, and the light there, a field at a
// time. The samples come pixel by pixel from the left, each pixel's in turn.
struct SampleChunk {
  static constexpr int kSize = 64;  // a multiple of four
  int count = 0;
  uint64_t hits = 0;  // bit i: sample i hits the object
  alignas(16) float weight[kSize];  // each sample's share of its pixel
  alignas(16) float light[kSize];   // what lit shading multiplies the colour by
  alignas(16) float x[kSize], y[kSize], z[kSize];  // the point hit
  alignas(16) float dx[kSize], dy[kSize], dz[kSize];  // its change to the next sample across plus down
};

// The samples of a whole view, made once for an object and a camera and
// shaded again for each state of the texture without a ray.
struct SampledView {
  int width = 0, height = 0, samplesPerPixel = 0;
  Box3 box;  // the object's, as the texture sees it
  int chunksPerRow = 0;
  std::vector<SampleChunk> chunks;  // each row's in turn, rows from the top
};

// A render stopped early at the asking of the function given to StopWhen.
struct RenderStopped : std::runtime_error {
  RenderStopped() : std::runtime_error("interrupted") {}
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
  // The same for the band of `rows` rows of the view from row `top` on, into
  // `band` (`rows` rows high): a picture shaded band by band is the picture
  // that Shade makes, to the bit.
  void ShadeRows(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time, int top, int rows,
                 FloatImage& band);
  // Shade adds 1 to `rows` for every row it finishes, from the thread that
  // did it, for a progress report; null (the default) counts nothing.
  void CountRowsIn(std::atomic<long>* rows) { rowsDone_ = rows; }
  // Shade asks `stop` before each row, from the thread that is to do it, and
  // once it answers true, throws RenderStopped instead of finishing; null
  // (the default) never stops.
  void StopWhen(bool (*stop)()) { stop_ = stop; }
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
  // A pixel's running sums, in the order its samples come.
  struct Sums {
    float r = 0, g = 0, b = 0, coverage = 0;
  };
  Frame MakeFrame(Texmap* tex, const SampleObject& object, const Camera& camera, TimeValue time) const;
  // The next sample to cast in a row: its pixel and its number there.
  struct SampleCursor {
    int y, x, sample;
  };
  // The pixel that the next sample shaded falls in, and its sums so far.
  struct PixelCursor {
    int x = 0, sample = 0;
    Sums sums;
  };
  // Row y of the view, into `row`.
  void RenderRow(const Frame& frame, int y, AColor* row) const;
  void CastChunk(const Frame& frame, SampleCursor& next, int count, SampleChunk& chunk) const;
  Float4 LightAt(const Frame& frame, const Ray4& rays, const Hit4& hits) const;
  void ShadeChunk(const SampleChunk& chunk, Texmap& tex, texhost::PointShadeContext& sc, PixelCursor& pixel,
                  AColor* row) const;
  void AddBackground(float weight, Sums& sums) const;
  void AddColor(AColor c, float light, float weight, Sums& sums) const;

  WorkerPool& pool_;
  RenderSettings settings_;
  PixelSampling sampling_;
  std::atomic<long>* rowsDone_ = nullptr;
  bool (*stop_)() = nullptr;
};

}  // namespace render

#endif
