#include "render/object_cameras.h"

#include <cmath>

namespace render {

std::unique_ptr<Camera> MakeDefaultCamera(const SampleObject& object, int width, int height) {
  return std::make_unique<PerspectiveCamera>(object.Centre(), object.BoundingRadius(), width, height);
}

// Rays start a unit above the box, or more where a unit is lost in the
// rounding of a large coordinate.
std::unique_ptr<Camera> MakeTopCamera(const SampleObject& object, float viewWidth, int width, int height) {
  const Box3 box = object.Bounds();
  const Point3 centre = object.Centre();
  const float top = box.pmax.z;
  const float start = std::fmax(top + 1.0f, top + std::fabs(top) * 0x1p-20f);
  return std::make_unique<OrthographicCamera>(viewWidth, width, height, Point3(centre.x, centre.y, start));
}

float TopViewWidth(const SampleObject& object) {
  const Box3 box = object.Bounds();
  return std::fmax(box.pmax.x - box.pmin.x, box.pmax.y - box.pmin.y);
}

}  // namespace render
