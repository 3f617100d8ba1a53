/*
 * Sets the linear ray coefficients that Camera evaluates at each image position: the orthographic
 * view shifts the origin and keeps one direction, while the perspective view keeps the eye and
 * shifts the direction.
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

OrthographicCamera::OrthographicCamera(float viewWidth, int width, int height, const Point3& start)
    : Camera(width, height) {
  frame_ = CameraFrame{Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, -1)};
  // Used vertically too, so the image's height covers viewWidth × height / width units.
  const float unitsPerPixel = viewWidth / float(width);
  origin_ = start;
  originRight_ = Point3(unitsPerPixel, 0, 0);
  originUp_ = Point3(0, unitsPerPixel, 0);
  direction_ = frame_.forward;
}

PerspectiveCamera::PerspectiveCamera(const Point3& target, float radius, int width, int height)
    : Camera(width, height) {
  // A sphere's outline lies asin(radius / distance) off the axis; setting that to 0.85 × 15 =
  // 12.75 degrees gives about 4.53 radii.
  const double distance = radius / std::sin(kFill * kHalfField);
  const Point3 eye = target + Point3(float(distance * std::cos(kElevation) * std::sin(kAzimuth)),
                                     float(-distance * std::cos(kElevation) * std::cos(kAzimuth)),
                                     float(distance * std::sin(kElevation)));
  const Point3 forward = Normalized(target - eye);
  // The fixed elevation keeps forward off the Z axis, where this product would vanish.
  const Point3 right = Normalized(Cross(forward, Point3(0, 0, 1)));
  frame_ = CameraFrame{right, Cross(right, forward), forward};
  const float tangentPerPixel = float(std::tan(kHalfField) / (0.5 * std::min(width, height)));
  origin_ = eye;
  direction_ = forward;
  directionRight_ = frame_.right * tangentPerPixel;
  directionUp_ = frame_.up * tangentPerPixel;
}

}  // namespace render
