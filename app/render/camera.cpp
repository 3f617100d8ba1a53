/*
 * Builds the rays that the renderer sends through image positions. Each constructor works out the
 * scale from pixels to object space and the camera's axes once, and RayThrough then only offsets
 * from the image's centre. The orthographic camera moves the ray's start, the perspective one its
 * direction.
 */
#include "render/camera.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;
constexpr double kAzimuth = 30 * kDegrees;
constexpr double kElevation = 25 * kDegrees;
// Half the field of view across the image's shorter side, and the part of it
// that the object's bounding sphere takes.
constexpr double kHalfField = 15 * kDegrees;
constexpr double kFill = 0.85;

}  // namespace

OrthographicCamera::OrthographicCamera(float viewWidth, int width, int height, float startZ)
    : unitsPerPixel_(viewWidth / float(width)),
      halfWidth_(float(width) * 0.5f),
      halfHeight_(float(height) * 0.5f),
      startZ_(startZ) {
  frame_ = CameraFrame{Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, -1)};
}

// Image y grows downwards, hence halfHeight_ - y. With a view 2 units wide on 100 pixels, a pixel
// is 0.02 units and x = 100 gives 50 * 0.02 = 1.
Ray OrthographicCamera::RayThrough(float x, float y) const {
  return Ray{Point3((x - halfWidth_) * unitsPerPixel_, (halfHeight_ - y) * unitsPerPixel_, startZ_),
             Point3(0, 0, -1)};
}

PerspectiveCamera::PerspectiveCamera(float radius, int width, int height)
    : halfWidth_(float(width) * 0.5f), halfHeight_(float(height) * 0.5f) {
  // The rays that graze a sphere make an angle with sine radius / distance, so this is a sine and
  // not a tangent. For radius 1 the angle is 0.85 * 15 = 12.75 degrees and the distance about
  // 4.53.
  const double distance = radius / std::sin(kFill * kHalfField);
  eye_ = Point3(float(distance * std::cos(kElevation) * std::sin(kAzimuth)),
                float(-distance * std::cos(kElevation) * std::cos(kAzimuth)),
                float(distance * std::sin(kElevation)));
  const Point3 forward = Normalized(-eye_);
  // The cross product would vanish for a vertical view; the fixed elevation rules that out.
  const Point3 right = Normalized(Cross(forward, Point3(0, 0, 1)));
  frame_ = CameraFrame{right, Cross(right, forward), forward};
  // The shorter side sets the scale, so the longer one sees a wider field.
  tangentPerPixel_ = float(std::tan(kHalfField) / (0.5 * std::min(width, height)));
}

Ray PerspectiveCamera::RayThrough(float x, float y) const {
  const float sx = (x - halfWidth_) * tangentPerPixel_;
  const float sy = (halfHeight_ - y) * tangentPerPixel_;
  return Ray{eye_, Normalized(frame_.forward + frame_.right * sx + frame_.up * sy)};
}

}  // namespace render
