// A sample object made of triangles with smooth vertex normals, found by rays
// through a bounding-volume hierarchy.
#ifndef TRIHUE_APP_RENDER_TRIANGLE_MESH_H
#define TRIHUE_APP_RENDER_TRIANGLE_MESH_H

#include <array>
#include <cstdint>
#include <vector>

#include "render/sample_object.h"

namespace render {

struct MeshVertex {
  Point3 position;
  Point3 normal;  // unit length, or zero where the surface has none
};
using MeshTriangle = std::array<uint32_t, 3>;

class TriangleMesh : public SampleObject {
 public:
  // Degenerate triangles (of no area) are dropped.
  TriangleMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles);

  bool Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const override;
  Box3 Bounds() const override { return bounds_; }
  float BoundingRadius() const override { return radius_; }

 private:
  // A node covers triangles_[first, first + count) when count is non-zero;
  // otherwise its children are the next node and nodes_[first].
  struct Node {
    Point3 lo, hi;
    uint32_t first;
    uint32_t count;
  };

  uint32_t Build(uint32_t first, uint32_t count);
  bool IntersectTriangle(const MeshTriangle& tri, const Ray& ray, float tMin, float& t, float& u,
                         float& v) const;

  std::vector<MeshVertex> vertices_;
  std::vector<MeshTriangle> triangles_;
  std::vector<Node> nodes_;
  Box3 bounds_;
  float radius_ = 0;
};

// Moves a mesh's vertices so that its bounding box is centred on the origin
// and its largest half-extent is 1.
void CentreAndScaleToUnit(std::vector<MeshVertex>& vertices);

}  // namespace render

#endif
