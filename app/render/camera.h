// Cameras: where the ray through each image position starts and goes. Image
// positions are in pixels from the image's top-left corner, so the centre of
// pixel (i, j) is (i + 0.5, j + 0.5).
#ifndef TRIHUE_APP_RENDER_CAMERA_H
#define TRIHUE_APP_RENDER_CAMERA_H

#include "render/vector_math.h"

namespace render {

// The camera's unit axes in object space: image right, image up, and the
// viewing direction.
struct CameraFrame {
  Point3 right, up, forward;
};

class Camera {
 public:
  virtual ~Camera() = default;
  virtual Ray RayThrough(float x, float y) const = 0;
  const CameraFrame& Frame() const { return frame_; }

 protected:
  CameraFrame frame_;
};

// On the +Z axis looking down -Z, `viewWidth` object units across the image,
// image right = +X and image up = +Y; rays start at z = `startZ`.
class OrthographicCamera : public Camera {
 public:
  OrthographicCamera(float viewWidth, int width, int height, float startZ);
  Ray RayThrough(float x, float y) const override;

 private:
  float unitsPerPixel_;
  float halfWidth_, halfHeight_;
  float startZ_;
};

// The sample-slot view: looking at the origin from the front (-Y), turned 30
// degrees about Z towards +X and raised 25 degrees, from far enough that a
// sphere of `radius` about the origin fills most of the image's shorter side.
class PerspectiveCamera : public Camera {
 public:
  PerspectiveCamera(float radius, int width, int height);
  Ray RayThrough(float x, float y) const override;

 private:
  Point3 eye_;
  float halfWidth_, halfHeight_;
  float tangentPerPixel_;
};

}  // namespace render

#endif
