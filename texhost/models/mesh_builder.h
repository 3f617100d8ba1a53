// Gathers a model's vertices and triangles as its reader finds them, in
// texhost's object space, and makes the mesh of them: smooth normals where
// the file gives none, triangles of no area left out, the box and the
// bounding sphere that the cameras fit.
#ifndef TRIHUE_TEXHOST_MODELS_MESH_BUILDER_H
#define TRIHUE_TEXHOST_MODELS_MESH_BUILDER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "models/model_mesh.h"

namespace models {

class MeshBuilder {
 public:
  void Reserve(size_t vertices, size_t triangles);
  size_t VertexCount() const { return vertices_.size(); }
  size_t TriangleCount() const { return triangles_.size(); }

  // A vertex whose normal comes from the file; a zero normal leaves the
  // surface flat there (the mesh takes each triangle's own).
  uint32_t AddVertex(const Point3& position, const Point3& normal);
  // A vertex whose normal is the mean of the faces around it, weighted by
  // their areas.
  uint32_t AddSmoothVertex(const Point3& position);
  // Corners are vertices added before; the caller has checked them.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  // The mesh of every triangle that has an area. Throws
  // texhost::CommandError when none has, or when the model is too large for
  // the renderer's arithmetic.
  std::unique_ptr<ModelMesh> Build();

 private:
  std::vector<render::MeshVertex> vertices_;
  std::vector<bool> smooth_;  // a vertex's normal is made from its faces
  std::vector<render::MeshTriangle> triangles_;
};

}  // namespace models

#endif
