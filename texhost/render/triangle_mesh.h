// A sample object made of triangles with smooth vertex normals, found by rays
// through a bounding-volume hierarchy of four children a node, nearer children
// first.
#ifndef TRIHUE_TEXHOST_RENDER_TRIANGLE_MESH_H
#define TRIHUE_TEXHOST_RENDER_TRIANGLE_MESH_H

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
  // A node of the binary tree that the mesh is built as: it covers
  // triangles_[first, first + count) when count is non-zero; otherwise its
  // children are the next node and nodes[first].
  struct Node {
    Point3 lo, hi;
    uint32_t first;
    uint32_t count;
  };
  // A node of the tree that rays walk: two levels of the binary tree made
  // one, up to four children whose boxes are tested at once, a lane each.
  // Child i is wide_[first[i]] when count[i] is zero, otherwise a leaf of
  // count[i] triangles, faces_[first[i]].
  struct WideNode {
    alignas(16) float loX[4], loY[4], loZ[4], hiX[4], hiY[4], hiZ[4];
    uint32_t first[4], count[4];
    int children;
  };
  // The triangles of a leaf as the ray test reads them, a lane each: a
  // corner and the two edges from it. Lane i is triangles_[firstTriangle + i].
  struct FaceFour {
    alignas(16) float aX[4], aY[4], aZ[4], e1X[4], e1Y[4], e1Z[4], e2X[4], e2Y[4], e2Z[4];
    uint32_t firstTriangle;
  };

  uint32_t Build(std::vector<Node>& nodes, uint32_t first, uint32_t count, int depth);
  uint32_t Split(uint32_t first, uint32_t count);
  Box3 Grown(Box3 box, const MeshTriangle& tri) const;
  uint32_t Widen(const std::vector<Node>& nodes, uint32_t index);
  uint32_t LeafFaces(uint32_t first, uint32_t count);
  void IntersectLeaf(uint32_t leaf, uint32_t count, const Ray4& ray, float tMin, float& t, float& u, float& v,
                     uint32_t& nearest, bool& found) const;

  std::vector<MeshVertex> vertices_;
  std::vector<MeshTriangle> triangles_;
  std::vector<FaceFour> faces_;
  std::vector<WideNode> wide_;
  Box3 bounds_;
  float radius_ = 0;
};

// Moves a mesh's vertices so that its bounding box is centred on the origin
// and its largest half-extent is 1.
void CentreAndScaleToUnit(std::vector<MeshVertex>& vertices);

}  // namespace render

#endif
