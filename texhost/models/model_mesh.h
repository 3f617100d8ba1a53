// A model read from a file, as a sample object: its triangles in texhost's
// object space. The cameras look at the centre of its box, which need not be
// the origin, and fit the sphere about that centre that holds it.
#ifndef TRIHUE_TEXHOST_MODELS_MODEL_MESH_H
#define TRIHUE_TEXHOST_MODELS_MODEL_MESH_H

#include <vector>

#include "render/triangle_mesh.h"

namespace models {

class ModelMesh : public render::TriangleMesh {
 public:
  // `centre` is the centre of the triangles' box, `radius` the distance from
  // it to the farthest of their corners.
  ModelMesh(std::vector<render::MeshVertex> vertices, std::vector<render::MeshTriangle> triangles, Point3 centre,
            float radius)
      : TriangleMesh(std::move(vertices), std::move(triangles)), centre_(centre), radius_(radius) {}

  Point3 Centre() const override { return centre_; }
  float BoundingRadius() const override { return radius_; }

 private:
  Point3 centre_;
  float radius_;
};

}  // namespace models

#endif
