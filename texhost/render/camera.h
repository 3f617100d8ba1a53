// Cameras: where the ray through each image position starts and goes. Image
// positions are in pixels from the image's top-left corner, so the centre of
// pixel (i, j) is (i + 0.5, j + 0.5).
#ifndef TRIHUE_TEXHOST_RENDER_CAMERA_H
#define TRIHUE_TEXHOST_RENDER_CAMERA_H

#include "render/four_lanes.h"
#include "render/vector_math.h"

namespace render {

// The camera's unit axes in object space: image right, image up, and the
// viewing direction.
struct CameraFrame {
  Point3 right, up, forward;
};

// The rays of both cameras change linearly across the image: from the
// image's centre, the origin and the direction each move by a vector a pixel
// to the right and another a pixel up. A ray costs a few multiplications and
// no square root: its direction is not of unit length (it is the viewing
// direction plus the offsets across the image).
class Camera {
 public:
  virtual ~Camera() = default;
  Ray RayThrough(float x, float y) const {
    const float right = x - halfWidth_, up = halfHeight_ - y;
    return Ray{origin_ + originRight_ * right + originUp_ * up,
               direction_ + directionRight_ * right + directionUp_ * up};
  }
  // Four rays at once, each to the bit the ray that RayThrough gives.
  Ray4 RaysThrough(Float4 x, Float4 y) const {
    const Float4 right = x - halfWidth_, up = Float4(halfHeight_) - y;
    return Ray4{Point4(origin_) + Point4(originRight_) * right + Point4(originUp_) * up,
                Point4(direction_) + Point4(directionRight_) * right + Point4(directionUp_) * up};
  }
  // How far the points where `rays` meet surfaces (at `hits`, with their
  // normals) move when the rays move `right` pixels right and `down` pixels
  // down: to first order, along each surface's tangent plane. Zero where a
  // ray runs along the surface.
  Point4 SurfaceChange(const Ray4& rays, const Hit4& hits, Float4 right, Float4 down) const {
    const Point4 move = (Point4(originRight_) + Point4(directionRight_) * hits.t) * right -
                        (Point4(originUp_) + Point4(directionUp_) * hits.t) * down;
    const Float4 along = Dot(rays.direction, hits.normal);
    const Point4 change = move - rays.direction * (Dot(move, hits.normal) / along);
    return Select(Abs(along) < 1e-6f, Point4(), change);
  }
  const CameraFrame& Frame() const { return frame_; }

 protected:
  Camera(int width, int height) : halfWidth_(float(width) * 0.5f), halfHeight_(float(height) * 0.5f) {}

  CameraFrame frame_;
  // The ray through the image's centre, and the change of its origin and
  // direction per pixel right and per pixel up.
  Point3 origin_, originRight_, originUp_;
  Point3 direction_, directionRight_, directionUp_;

 private:
  float halfWidth_, halfHeight_;
};

// Looking down -Z, `viewWidth` object units across the image, image right =
// +X and image up = +Y; the ray through the image's centre starts at
// `start`, the others beside it (by default on the +Z axis at z = `startZ`).
class OrthographicCamera : public Camera {
 public:
  OrthographicCamera(float viewWidth, int width, int height, float startZ)
      : OrthographicCamera(viewWidth, width, height, Point3(0, 0, startZ)) {}
  OrthographicCamera(float viewWidth, int width, int height, const Point3& start);
};

// The sample-slot view: looking at `target` (by default the origin) from the
// front (-Y), turned 30 degrees about Z towards +X and raised 25 degrees,
// from far enough that a sphere of `radius` about the target fills most of
// the image's shorter side.
class PerspectiveCamera : public Camera {
 public:
  PerspectiveCamera(float radius, int width, int height) : PerspectiveCamera(Point3(), radius, width, height) {}
  PerspectiveCamera(const Point3& target, float radius, int width, int height);
};

}  // namespace render

#endif
