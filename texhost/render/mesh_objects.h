// The sample objects made of triangles.
#ifndef TRIHUE_TEXHOST_RENDER_MESH_OBJECTS_H
#define TRIHUE_TEXHOST_RENDER_MESH_OBJECTS_H

#include <memory>

#include "render/triangle_mesh.h"

namespace render {

// A torus about the Z axis: the tube's centre circle has radius 0.7 and the
// tube radius 0.3, so the torus reaches 1 from the axis.
std::unique_ptr<SampleObject> MakeTorus();
// The teapot, Z up, centred on its bounding box and scaled to a largest
// half-extent of 1.
std::unique_ptr<SampleObject> MakeTeapot();

// The teapot's patches, each cut into `steps` × `steps` squares of two
// triangles (64 × steps² triangles in all), placed as MakeTeapot places them:
// a model of any size, for measuring the mesh at scale.
struct TeapotMesh {
  std::vector<MeshVertex> vertices;
  std::vector<MeshTriangle> triangles;
};
TeapotMesh TessellateTeapot(int steps);

}  // namespace render

#endif
