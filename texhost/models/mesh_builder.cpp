#include "models/mesh_builder.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "text/errors.h"

namespace models {
namespace {

using render::MeshTriangle;
using render::MeshVertex;

// The farthest that a corner may lie from the centre of the model's box: the
// renderer multiplies up to four lengths of a triangle's size (a face's
// normal, squared), which must stay within a float's range.
constexpr float kMaxRadius = 1e9f;

// `v` at unit length, however long or short it is: scaled by its largest
// component first, so that its length neither overflows nor underflows.
// A zero vector stays zero.
Point3 Direction(const Point3& v) {
  const float largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
  return largest > 0 ? render::Normalized(Point3(v.x / largest, v.y / largest, v.z / largest)) : Point3();
}

Point3 AreaVector(const std::vector<MeshVertex>& vertices, const MeshTriangle& tri) {
  const Point3& a = vertices[tri[0]].position;
  return render::Cross(vertices[tri[1]].position - a, vertices[tri[2]].position - a);
}

}  // namespace

void MeshBuilder::Reserve(size_t vertices, size_t triangles) {
  vertices_.reserve(vertices);
  smooth_.reserve(vertices);
  triangles_.reserve(triangles);
}

uint32_t MeshBuilder::AddVertex(const Point3& position, const Point3& normal) {
  if (vertices_.size() >= std::numeric_limits<uint32_t>::max()) {
    throw texhost::CommandError("more than 4294967295 vertices");
  }
  vertices_.push_back(MeshVertex{position, Direction(normal)});
  smooth_.push_back(false);
  return uint32_t(vertices_.size() - 1);
}

uint32_t MeshBuilder::AddSmoothVertex(const Point3& position) {
  const uint32_t index = AddVertex(position, Point3());
  smooth_[index] = true;
  return index;
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { triangles_.push_back(MeshTriangle{a, b, c}); }

std::unique_ptr<ModelMesh> MeshBuilder::Build() {
  const size_t given = triangles_.size();
  size_t kept = 0;
  const float big = std::numeric_limits<float>::infinity();
  Box3 box(Point3(big, big, big), Point3(-big, -big, -big));
  for (const MeshTriangle& tri : triangles_) {
    const Point3 area = AreaVector(vertices_, tri);
    if (!(render::Dot(area, area) > 0)) continue;
    triangles_[kept++] = tri;
    for (uint32_t corner : tri) {
      const Point3& p = vertices_[corner].position;
      box = Box3(render::Min(box.pmin, p), render::Max(box.pmax, p));
      if (smooth_[corner]) vertices_[corner].normal = vertices_[corner].normal + area;
    }
  }
  if (kept == 0) {
    throw texhost::CommandError("none of its " + std::to_string(given) + " triangle" + (given == 1 ? "" : "s") +
                                " has an area");
  }
  triangles_.resize(kept);
  triangles_.shrink_to_fit();
  for (size_t i = 0; i < vertices_.size(); ++i) {
    if (smooth_[i]) vertices_[i].normal = Direction(vertices_[i].normal);
  }
  smooth_ = std::vector<bool>();

  const Point3 centre = (box.pmin + box.pmax) * 0.5f;
  float radius = 0;
  for (const MeshTriangle& tri : triangles_) {
    for (uint32_t corner : tri) radius = std::fmax(radius, render::Length(vertices_[corner].position - centre));
  }
  if (!(radius <= kMaxRadius)) {
    char text[160];
    std::snprintf(text, sizeof text, "the model is too large: its corners lie up to %.3g units from its centre, more "
                  "than %.3g", double(radius), double(kMaxRadius));
    throw texhost::CommandError(text);
  }
  return std::make_unique<ModelMesh>(std::move(vertices_), std::move(triangles_), centre, radius);
}

}  // namespace models
