#include "render/renderer.h"

#include <algorithm>
#include <cmath>

#include "point_shade_context.h"

namespace render {
namespace {

// Where the ray meets the plane through `point` with `normal`, minus `point`;
// zero when the ray runs along the plane.
Point3 OffsetOnTangentPlane(const Ray& ray, const Point3& point, const Point3& normal) {
  const float along = Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-6f) return Point3();
  const float t = Dot(point - ray.origin, normal) / along;
  return ray.At(t) - point;
}

}  // namespace

// What every row of one view shares.
struct Renderer::Frame {
  Texmap& tex;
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

void Renderer::Shade(Texmap& tex, const SampleObject& object, const Camera& camera, TimeValue time,
                     FloatImage& image) {
  const CameraFrame& axes = camera.Frame();
  const Frame frame{tex, object, camera, time, object.Bounds(),
                    Normalized(axes.right * -0.5f + axes.up * 0.6f - axes.forward * 0.65f)};
  image.width = settings_.width;
  image.height = settings_.height;
  image.pixels.resize(size_t(settings_.width) * size_t(settings_.height));
  // The rows go to the threads one by one: many more rows than threads even
  // the work out, and threads that write whole rows seldom share a cache line.
  auto job = [&](size_t row) { RenderRow(frame, int(row), image); };
  pool_.ForEach(size_t(settings_.height), job);
}

void Renderer::RenderRow(const Frame& frame, int y, FloatImage& image) const {
  AColor* row = &image.pixels[size_t(y) * size_t(settings_.width)];
  for (int x = 0; x < settings_.width; ++x) row[x] = ShadePixel(frame, x, y);
}

AColor Renderer::ShadePixel(const Frame& frame, int x, int y) const {
  texhost::PointShadeContext sc(frame.box, frame.time);
  const uint32_t pixel = uint32_t(y) * uint32_t(settings_.width) + uint32_t(x);
  float r = 0, g = 0, b = 0, coverage = 0;
  for (int s = 0; s < sampling_.Count(); ++s) {
    const PixelSample sample = sampling_.Sample(pixel, s);
    const float px = float(x) + sample.dx, py = float(y) + sample.dy;
    const Ray ray = frame.camera.RayThrough(px, py);
    Hit hit;
    if (!frame.object.Intersect(ray, 0.0f, INFINITY, hit)) {
      r += sample.weight * settings_.background.r;
      g += sample.weight * settings_.background.g;
      b += sample.weight * settings_.background.b;
      continue;
    }
    const Point3 derivative =
        OffsetOnTangentPlane(frame.camera.RayThrough(px + sample.spacingX, py), hit.point, hit.normal) +
        OffsetOnTangentPlane(frame.camera.RayThrough(px, py + sample.spacingY), hit.point, hit.normal);
    sc.SetPoint(hit.point, derivative);
    AColor c = frame.tex.EvalColor(sc);
    if (settings_.shading == Shading::kLit) {
      // Both sides of a surface are lit: the normal is turned to face the camera.
      const Point3 normal = Dot(hit.normal, ray.direction) > 0 ? -hit.normal : hit.normal;
      const float light = kAmbientLight + kKeyLight * std::max(0.0f, Dot(normal, frame.toLight));
      c = AColor(c.r * light, c.g * light, c.b * light, c.a);
    }
    r += sample.weight * c.r;
    g += sample.weight * c.g;
    b += sample.weight * c.b;
    coverage += sample.weight;
  }
  return AColor(r, g, b, coverage);
}

}  // namespace render
