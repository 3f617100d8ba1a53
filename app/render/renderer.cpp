/*
 * Turns a texture map on a sample object into an image, several samples to a pixel, with rows
 * spread over a worker pool. Render refreshes the map and shades in one pass. SampleView instead
 * stores the hits, light and derivatives of a view, and ShadeSampled later colours them with a map
 * without tracing rays again. Both ways end in AddColor and AddBackground. Threads share the frame
 * and the map but write separate rows, so the map must be refreshed before the rows start.
 */
#include "render/renderer.h"

#include <algorithm>
#include <cmath>


namespace render {
namespace {

// Where the ray meets the plane through `point` with `normal`, minus `point`;
// zero when the ray runs along the plane.
Point3 OffsetOnTangentPlane(const Ray& ray, const Point3& point, const Point3& normal) {
  // The direction has unit length with both cameras, so this is the cosine of the angle to the
  // normal; near zero the division below would throw the point very far off.
  const float along = Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-6f) return Point3();
  const float t = Dot(point - ray.origin, normal) / along;
  return ray.At(t) - point;
}

}  // namespace

// What every row of one view shares.
struct Renderer::Frame {
  Texmap* tex;  // null while a view is only sampled
  const SampleObject& object;
  const Camera& camera;
  TimeValue time;
  Box3 box;
  Point3 toLight;  // unit vector from the surface towards the key light
};

// A pixel's running sums, in the order its samples come.
struct Renderer::Sums {
  float r = 0, g = 0, b = 0, coverage = 0;
};

// The sample cells are laid out once here, and each pixel uses the same layout.
Renderer::Renderer(WorkerPool& pool, const RenderSettings& settings)
    : pool_(pool), settings_(settings), sampling_(settings.samples) {}

FloatImage Renderer::Render(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time) {
  UpdateForFrame(tex, time);
  FloatImage image;
  Shade(tex, object, camera, time, image);
  return image;
}

// Shade and ShadeSampled do not refresh the map, so this has to come before them whenever the map
// or the time changes. The validity that Update reports is dropped.
void Renderer::UpdateForFrame(Texmap& tex, TimeValue time) {
  Interval valid = kForeverInterval;
  tex.Update(time, valid);
}

Renderer::Frame Renderer::MakeFrame(Texmap* tex, const SampleObject& object, const Camera& camera,
                                    TimeValue time) const {
  const CameraFrame& axes = camera.Frame();
  // The light is tied to the camera: from the upper left and from the viewer's side. With the
  // orthographic axes the sum is (-0.5, 0.6, 0.65), and normalised about (-0.49, 0.59, 0.64), so a
  // face square to the view gets 0.64 of the key light.
  return Frame{tex, object, camera, time, object.Bounds(),
               Normalized(axes.right * -0.5f + axes.up * 0.6f - axes.forward * 0.65f)};
}

void Renderer::Shade(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time,
                     FloatImage& image) {
  const Frame frame = MakeFrame(&tex, object, camera, time);
  image.width = settings_.width;
  image.height = settings_.height;
  // Sized before the threads start, since they write straight into the pixels. An image passed in
  // again is overwritten in full.
  image.pixels.resize(size_t(settings_.width) * size_t(settings_.height));
  // The rows go to the threads one by one: many more rows than threads even
  // the work out, and threads that write whole rows seldom share a cache line.
  auto job = [&](size_t row) { RenderRow(frame, int(row), image); };
  pool_.ForEach(size_t(settings_.height), job);
}

void Renderer::SampleView(const SampleObject& object, const Camera& camera, SampledView& view) {
  // Only geometry is recorded, so there is no map, and time 0 is never read.
  const Frame frame = MakeFrame(nullptr, object, camera, 0);
  const int n = sampling_.Count();
  view.width = settings_.width;
  view.height = settings_.height;
  view.samplesPerPixel = n;
  view.box = frame.box;
  view.samples.resize(size_t(view.width) * size_t(view.height) * size_t(n));
  auto job = [&](size_t row) {
    const int y = int(row);
    for (int x = 0; x < view.width; ++x) {
      const uint32_t pixel = uint32_t(y) * uint32_t(view.width) + uint32_t(x);
      // Samples lie pixel by pixel. In a view 100 wide with 4 samples, pixel (3, 2) is number 203
      // and owns entries 812 to 815. ShadeSampled relies on this order.
      for (int s = 0; s < n; ++s) view.samples[size_t(pixel) * size_t(n) + size_t(s)] = SampleAt(frame, pixel, x, y, s);
    }
  };
  pool_.ForEach(size_t(view.height), job);
}

void Renderer::ShadeSampled(Texmap& tex, const SampledView& view, TimeValue time, FloatImage& image) {
  // Size and sample count come from the view, not from the settings. The light is already in the
  // samples, but the shading mode and background are read from the settings again.
  image.width = view.width;
  image.height = view.height;
  image.pixels.resize(size_t(view.width) * size_t(view.height));
  const size_t n = size_t(view.samplesPerPixel);
  auto job = [&](size_t row) {
    for (size_t pixel = row * size_t(view.width); pixel < (row + 1) * size_t(view.width); ++pixel) {
      // One context per pixel, local to the job, so threads never share the point being shaded.
      texhost::PointShadeContext sc(view.box, time);
      Sums sums;
      for (size_t s = 0; s < n; ++s) Accumulate(view.samples[pixel * n + s], tex, sc, sums);
      image.pixels[pixel] = AColor(sums.r, sums.g, sums.b, sums.coverage);
    }
  };
  pool_.ForEach(size_t(view.height), job);
}

void Renderer::RenderRow(const Frame& frame, int y, FloatImage& image) const {
  AColor* row = &image.pixels[size_t(y) * size_t(settings_.width)];
  for (int x = 0; x < settings_.width; ++x) row[x] = ShadePixel(frame, x, y);
}

AColor Renderer::ShadePixel(const Frame& frame, int x, int y) const {
  texhost::PointShadeContext sc(frame.box, frame.time);
  // The pixel's number picks its sample positions. SampleView numbers pixels the same way, so both
  // paths cast the same rays.
  const uint32_t pixel = uint32_t(y) * uint32_t(settings_.width) + uint32_t(x);
  Sums sums;
  for (int s = 0; s < sampling_.Count(); ++s) {
    const PixelSample sample = sampling_.Sample(pixel, s);
    const float px = float(x) + sample.dx, py = float(y) + sample.dy;
    const Ray ray = frame.camera.RayThrough(px, py);
    Hit hit;
    if (!frame.object.Intersect(ray, 0.0f, INFINITY, hit)) {
      AddBackground(sample.weight, sums);
      continue;
    }
    // The point must be set before EvalColor, which reads it from the context.
    sc.SetPoint(hit.point, Derivative(frame, sample, px, py, hit));
    AddColor(frame.tex->EvalColor(sc), LightAt(frame, ray, hit), sample.weight, sums);
  }
  return AColor(sums.r, sums.g, sums.b, sums.coverage);
}

// Repeats ShadePixel's steps up to the colour; a change to one belongs in the other too, or the
// two paths give different pictures.
SampledView::Sample Renderer::SampleAt(const Frame& frame, uint32_t pixel, int x, int y, int index) const {
  const PixelSample sample = sampling_.Sample(pixel, index);
  const float px = float(x) + sample.dx, py = float(y) + sample.dy;
  const Ray ray = frame.camera.RayThrough(px, py);
  Hit hit;
  if (!frame.object.Intersect(ray, 0.0f, INFINITY, hit)) return SampledView::Sample{sample.weight, false, 0, {}, {}};
  return SampledView::Sample{sample.weight, true, LightAt(frame, ray, hit), hit.point,
                             Derivative(frame, sample, px, py, hit)};
}

// How far the surface point moves to the next sample across and down.
Point3 Renderer::Derivative(const Frame& frame, const PixelSample& sample, float px, float py, const Hit& hit) const {
  // The neighbouring rays meet the tangent plane and not the object, so there is a result at the
  // outline too, where they may miss it. On a face square to an orthographic view with 0.02 units
  // per pixel and one sample, the offsets (0.02, 0, 0) and (0, -0.02, 0) add up to (0.02, -0.02,
  // 0).
  return OffsetOnTangentPlane(frame.camera.RayThrough(px + sample.spacingX, py), hit.point, hit.normal) +
         OffsetOnTangentPlane(frame.camera.RayThrough(px, py + sample.spacingY), hit.point, hit.normal);
}

// Both sides of a surface are lit: the normal is turned to face the camera.
float Renderer::LightAt(const Frame& frame, const Ray& ray, const Hit& hit) const {
  if (settings_.shading != Shading::kLit) return 1.0f;
  const Point3 normal = Dot(hit.normal, ray.direction) > 0 ? -hit.normal : hit.normal;
  // A face turned away from the light keeps the ambient part alone.
  return kAmbientLight + kKeyLight * std::max(0.0f, Dot(normal, frame.toLight));
}

void Renderer::Accumulate(const SampledView::Sample& sample, Texmap& tex, texhost::PointShadeContext& sc,
                          Sums& sums) const {
  if (!sample.hit) return AddBackground(sample.weight, sums);
  sc.SetPoint(sample.point, sample.derivative);
  AddColor(tex.EvalColor(sc), sample.light, sample.weight, sums);
}

// Leaves coverage as it is, so alpha tells how much of the pixel the object fills: three hits out
// of four samples of weight 0.25 give 0.75. The background is already mixed into the colour.
void Renderer::AddBackground(float weight, Sums& sums) const {
  sums.r += weight * settings_.background.r;
  sums.g += weight * settings_.background.g;
  sums.b += weight * settings_.background.b;
}

// Weights are shares of the pixel's area and add up to 1, so the sums need no division at the end.
// The map's own alpha does not enter them.
void Renderer::AddColor(AColor c, float light, float weight, Sums& sums) const {
  if (settings_.shading == Shading::kLit) c = AColor(c.r * light, c.g * light, c.b * light, c.a);
  sums.r += weight * c.r;
  sums.g += weight * c.g;
  sums.b += weight * c.b;
  sums.coverage += weight;
}

}  // namespace render
