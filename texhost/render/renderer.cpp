#include "render/renderer.h"

#include <algorithm>
#include <cmath>

namespace render {

// What every row of one view shares.
struct Renderer::Frame {
  Texmap* tex;  // null while a view is only sampled
  const SampleObject& object;
  const Camera& camera;
  TimeValue time;
  Box3 box;
  Point3 toLight;  // unit vector from the surface towards the key light
};

Renderer::Renderer(WorkerPool& pool, const RenderSettings& settings)
    : pool_(pool), settings_(settings), sampling_(settings.samples) {}

FloatImage Renderer::Render(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time) {
  UpdateForFrame(tex, time);
  FloatImage image;
  Shade(tex, object, camera, time, image);
  return image;
}

void Renderer::UpdateForFrame(Texmap& tex, TimeValue time) {
  Interval valid = kForeverInterval;
  tex.Update(time, valid);
}

Renderer::Frame Renderer::MakeFrame(Texmap* tex, const SampleObject& object, const Camera& camera,
                                    TimeValue time) const {
  const CameraFrame& axes = camera.Frame();
  return Frame{tex, object, camera, time, object.Bounds(),
               Normalized(axes.right * -0.5f + axes.up * 0.6f - axes.forward * 0.65f)};
}

void Renderer::Shade(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time,
                     FloatImage& image) {
  ShadeRows(tex, object, camera, time, 0, settings_.height, image);
}

void Renderer::ShadeRows(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time, int top,
                         int rows, FloatImage& band) {
  const Frame frame = MakeFrame(&tex, object, camera, time);
  band.width = settings_.width;
  band.height = rows;
  band.pixels.resize(size_t(settings_.width) * size_t(rows));
  // The rows go to the threads one by one: many more rows than threads even
  // the work out, and threads that write whole rows seldom share a cache line.
  auto job = [&](size_t row) {
    if (stop_ && stop_()) throw RenderStopped();
    RenderRow(frame, top + int(row), &band.pixels[row * size_t(settings_.width)]);
    if (rowsDone_) rowsDone_->fetch_add(1, std::memory_order_relaxed);
  };
  pool_.ForEach(size_t(rows), job);
}

void Renderer::SampleView(const SampleObject& object, const Camera& camera, SampledView& view) {
  const Frame frame = MakeFrame(nullptr, object, camera, 0);
  const int perRow = settings_.width * sampling_.Count();
  view.width = settings_.width;
  view.height = settings_.height;
  view.samplesPerPixel = sampling_.Count();
  view.box = frame.box;
  view.chunksPerRow = (perRow + SampleChunk::kSize - 1) / SampleChunk::kSize;
  view.chunks.resize(size_t(view.height) * size_t(view.chunksPerRow));
  auto job = [&](size_t row) {
    SampleCursor next{int(row), 0, 0};
    SampleChunk* chunk = &view.chunks[row * size_t(view.chunksPerRow)];
    for (int done = 0; done < perRow; done += chunk->count, ++chunk) {
      CastChunk(frame, next, std::min(SampleChunk::kSize, perRow - done), *chunk);
    }
  };
  pool_.ForEach(size_t(view.height), job);
}

void Renderer::ShadeSampled(Texmap& tex, const SampledView& view, TimeValue time, FloatImage& image) {
  image.width = view.width;
  image.height = view.height;
  image.pixels.resize(size_t(view.width) * size_t(view.height));
  auto job = [&](size_t row) {
    texhost::PointShadeContext sc(view.box, time);
    PixelCursor pixel;
    const size_t first = row * size_t(view.chunksPerRow);
    for (size_t c = first; c < first + size_t(view.chunksPerRow); ++c) {
      ShadeChunk(view.chunks[c], tex, sc, pixel, &image.pixels[row * size_t(view.width)]);
    }
  };
  pool_.ForEach(size_t(view.height), job);
}

// A row is cast a chunk of samples at a time, then the chunk shaded: rays cast
// four at once, one group after another with no evaluation between them,
// overlap in the processor, where each evaluation would otherwise wait on its
// ray's divisions and root. ShadeSampled shades the same chunks, so that both
// give the same image to the bit.
void Renderer::RenderRow(const Frame& frame, int y, AColor* row) const {
  SampleChunk chunk;
  const int perRow = settings_.width * sampling_.Count();
  texhost::PointShadeContext sc(frame.box, frame.time);
  SampleCursor next{y, 0, 0};
  PixelCursor pixel;
  for (int done = 0; done < perRow; done += chunk.count) {
    CastChunk(frame, next, std::min(SampleChunk::kSize, perRow - done), chunk);
    ShadeChunk(chunk, *frame.tex, sc, pixel, row);
  }
}

// Casts `count` samples from `next` on into `chunk`, four at a time, and
// moves `next` past them. Where in their pixels the samples fall is found
// for the whole chunk first, so that the rays do not wait on it. A lane's
// result depends only on its own sample, so that it does not matter which
// samples share a group.
void Renderer::CastChunk(const Frame& frame, SampleCursor& next, int count, SampleChunk& chunk) const {
  const int n = sampling_.Count();
  const uint32_t rowStart = uint32_t(next.y) * uint32_t(settings_.width);
  alignas(16) float px[SampleChunk::kSize], py[SampleChunk::kSize];
  alignas(16) float spacingX[SampleChunk::kSize], spacingY[SampleChunk::kSize];
  for (int i = 0; i < SampleChunk::kSize; ++i) {
    // Samples past the end repeat the last one, and are not kept.
    if (i >= count) {
      px[i] = px[i - 1], py[i] = py[i - 1], spacingX[i] = spacingX[i - 1], spacingY[i] = spacingY[i - 1];
      continue;
    }
    const PixelSample sample = sampling_.Sample(rowStart + uint32_t(next.x), next.sample);
    px[i] = float(next.x) + sample.dx;
    py[i] = float(next.y) + sample.dy;
    spacingX[i] = sample.spacingX;
    spacingY[i] = sample.spacingY;
    chunk.weight[i] = sample.weight;
    if (++next.sample == n) next.sample = 0, ++next.x;
  }
  chunk.count = count;
  chunk.hits = 0;
  for (int first = 0; first < count; first += 4) {
    const Ray4 rays = frame.camera.RaysThrough(Float4::Load(&px[first]), Float4::Load(&py[first]));
    Hit4 hits;
    frame.object.IntersectFour(rays, 0.0f, INFINITY, hits);
    // How far the surface point moves to the next sample across and down.
    const Point4 derivative =
        frame.camera.SurfaceChange(rays, hits, Float4::Load(&spacingX[first]), Float4::Load(&spacingY[first]));
    LightAt(frame, rays, hits).Store(&chunk.light[first]);
    hits.point.x.Store(&chunk.x[first]);
    hits.point.y.Store(&chunk.y[first]);
    hits.point.z.Store(&chunk.z[first]);
    derivative.x.Store(&chunk.dx[first]);
    derivative.y.Store(&chunk.dy[first]);
    derivative.z.Store(&chunk.dz[first]);
    chunk.hits |= uint64_t(hits.found.Bits()) << first;
  }
  if (count < SampleChunk::kSize) chunk.hits &= (uint64_t(1) << count) - 1;
}

// Both sides of a surface are lit: the normal is turned to face the camera.
Float4 Renderer::LightAt(const Frame& frame, const Ray4& rays, const Hit4& hits) const {
  if (settings_.shading != Shading::kLit) return 1.0f;
  const Point4 normal = Select(Dot(hits.normal, rays.direction) > 0.0f, -hits.normal, hits.normal);
  return Float4(kAmbientLight) + Float4(kKeyLight) * AtLeast(0.0f, Dot(normal, Point4(frame.toLight)));
}

// The texture is evaluated at every hit of the chunk first, one evaluation
// after another, then the samples are summed into their pixels in order.
void Renderer::ShadeChunk(const SampleChunk& chunk, Texmap& tex, texhost::PointShadeContext& sc, PixelCursor& pixel,
                          AColor* row) const {
  AColor colours[SampleChunk::kSize];
  for (int i = 0; i < chunk.count; ++i) {
    if (!((chunk.hits >> i) & 1)) continue;
    sc.SetPoint(Point3(chunk.x[i], chunk.y[i], chunk.z[i]), Point3(chunk.dx[i], chunk.dy[i], chunk.dz[i]));
    colours[i] = tex.EvalColor(sc);
  }
  const int n = sampling_.Count();
  for (int i = 0; i < chunk.count; ++i) {
    if ((chunk.hits >> i) & 1) {
      AddColor(colours[i], chunk.light[i], chunk.weight[i], pixel.sums);
    } else {
      AddBackground(chunk.weight[i], pixel.sums);
    }
    if (++pixel.sample == n) {
      row[pixel.x++] = AColor(pixel.sums.r, pixel.sums.g, pixel.sums.b, pixel.sums.coverage);
      pixel.sums = Sums();
      pixel.sample = 0;
    }
  }
}

void Renderer::AddBackground(float weight, Sums& sums) const {
  sums.r += weight * settings_.background.r;
  sums.g += weight * settings_.background.g;
  sums.b += weight * settings_.background.b;
}

void Renderer::AddColor(AColor c, float light, float weight, Sums& sums) const {
  if (settings_.shading == Shading::kLit) c = AColor(c.r * light, c.g * light, c.b * light, c.a);
  sums.r += weight * c.r;
  sums.g += weight * c.g;
  sums.b += weight * c.b;
  sums.coverage += weight;
}

}  // namespace render
