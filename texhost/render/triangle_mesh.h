// A sample object made of triangles with smooth vertex normals, found by rays
// through a tree of four children a node (render/mesh_tree.h), nearer
// children first.
#ifndef TRIHUE_TEXHOST_RENDER_TRIANGLE_MESH_H
#define TRIHUE_TEXHOST_RENDER_TRIANGLE_MESH_H

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "render/mesh_tree.h"
#include "render/sample_object.h"

namespace render {

struct MeshVertex {
  Point3 position;
  Point3 normal;  // unit length, or zero where the surface has none
};
using MeshTriangle = std::array<uint32_t, 3>;

// A mesh that cannot be made: a corner that names no vertex, or more
// triangles than the machine has memory for. The text says which.
struct MeshError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TriangleMesh : public SampleObject {
 public:
  // Triangles of no area, or with a corner that is not finite, are dropped.
  // The tree is built on up to `buildThreads` threads (0: every core); it
  // is the same for any number. Throws MeshError.
  TriangleMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles, int buildThreads = 0);

  bool Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const override;
  Box3 Bounds() const override { return bounds_; }
  float BoundingRadius() const override { return radius_; }

  // The bytes that the mesh keeps: its vertices, triangles and tree.
  size_t MemoryBytes() const;

 private:
  UnfilledVector<MeshTreeTriangle> BuildTriangles(const std::vector<MeshTriangle>& triangles, int threads);
  void Build(std::vector<MeshTriangle>& triangles, int threads);
  void StoreLeafTriangles(int threads);
  void IntersectLeaf(uint32_t first, uint32_t count, const Ray4& ray, float tMin, float& t, float& u, float& v,
                     uint32_t& nearest, bool& found) const;

  std::vector<MeshVertex> vertices_;
  UnfilledVector<MeshTriangle> triangles_;  // in the order of the tree's leaves
  MeshTree tree_;
  // Each leaf's triangles as the ray test reads them, a lane each: for a leaf
  // of n triangles from triangle f on, at 9f, n floats of the first corners'
  // x, then n of their y, z, then of the first edge's x, y, z and the
  // second's (the edges from the first corner to the second and the third).
  UnfilledVector<float> leafTriangles_;
  Box3 bounds_;
  float radius_ = 0;
};

// Moves a mesh's vertices so that its bounding box is centred on the origin
// and its largest half-extent is 1.
void CentreAndScaleToUnit(std::vector<MeshVertex>& vertices);

}  // namespace render

#endif
