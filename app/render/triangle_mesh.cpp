/*
 * Finds the nearest hit of a ray on a triangle mesh. The constructor filters the triangles,
 * measures them and has Build reorder them into a tree whose leaves are contiguous ranges of
 * triangles_. Intersect walks that tree with its own stack, and each hit shortens the ray, so
 * later boxes and triangles must be nearer to count.
 */
#include "render/triangle_mesh.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr uint32_t kLeafSize = 4;
// Deep enough for any tree that Build makes of 2^32 triangles.
constexpr int kMaxDepth = 64;

// Inverted bounds, so that the first point merged by Min and Max becomes both corners.
Box3 EmptyBox() {
  const float big = INFINITY;
  return Box3(Point3(big, big, big), Point3(-big, -big, -big));
}

// The slab test against the box [lo, hi] with the ray's reciprocal direction.
bool HitsBox(const Point3& lo, const Point3& hi, const Ray& ray, const Point3& inverse, float tMin,
             float tMax) {
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to the slab is inside it everywhere or nowhere; the
    // products below would give NaN for one that lies in a face's plane.
    if (ray.direction[k] == 0) {
      if (ray.origin[k] < lo[k] || ray.origin[k] > hi[k]) return false;
      continue;
    }
    float t0 = (lo[k] - ray.origin[k]) * inverse[k];
    float t1 = (hi[k] - ray.origin[k]) * inverse[k];
    if (t0 > t1) std::swap(t0, t1);
    tMin = t0 > tMin ? t0 : tMin;
    tMax = t1 < tMax ? t1 : tMax;
    // Only a strictly empty interval misses, so a flat box, where t0 equals t1, can still be hit.
    if (tMin > tMax) return false;
  }
  return true;
}

}  // namespace

TriangleMesh::TriangleMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles)
    : vertices_(std::move(vertices)) {
  for (const MeshTriangle& tri : triangles) {
    const Point3& a = vertices_[tri[0]].position;
    const Point3 area = Cross(vertices_[tri[1]].position - a, vertices_[tri[2]].position - a);
    // Dropping these here also guarantees that the face normal Intersect falls back on is not
    // zero.
    if (Dot(area, area) > 0) triangles_.push_back(tri);
  }
  bounds_ = EmptyBox();
  for (const MeshTriangle& tri : triangles_) {
    for (uint32_t index : tri) {
      const Point3& p = vertices_[index].position;
      bounds_ = Box3(Min(bounds_.pmin, p), Max(bounds_.pmax, p));
      // The radius is measured from the origin, not from the centre of the box.
      radius_ = std::fmax(radius_, Length(p));
    }
  }
  nodes_.reserve(2 * triangles_.size() / kLeafSize + 1);
  if (!triangles_.empty()) Build(0, uint32_t(triangles_.size()));
}

uint32_t TriangleMesh::Build(uint32_t first, uint32_t count) {
  // The node is addressed by index because the recursion appends to nodes_ and may move it: 10
  // triangles reserve 6 nodes but make 7.
  const uint32_t index = uint32_t(nodes_.size());
  nodes_.push_back(Node{});
  Box3 box = EmptyBox(), centres = EmptyBox();
  for (uint32_t i = first; i < first + count; ++i) {
    Point3 centre;
    for (uint32_t v : triangles_[i]) {
      const Point3& p = vertices_[v].position;
      box = Box3(Min(box.pmin, p), Max(box.pmax, p));
      centre = centre + p * (1.0f / 3.0f);
    }
    centres = Box3(Min(centres.pmin, centre), Max(centres.pmax, centre));
  }
  nodes_[index].lo = box.pmin;
  nodes_[index].hi = box.pmax;
  if (count <= kLeafSize) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  // Split at the median along the longest extent of the triangles' centres.
  const Point3 extent = centres.pmax - centres.pmin;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  auto centreOf = [&](const MeshTriangle& tri) {
    return vertices_[tri[0]].position[axis] + vertices_[tri[1]].position[axis] +
           vertices_[tri[2]].position[axis];
  };
  // Halving by count leaves neither side empty even when all centres coincide, so the recursion
  // ends: 10 triangles become 5 and 5, then leaves of 2 and 3.
  const uint32_t half = count / 2;
  std::nth_element(triangles_.begin() + first, triangles_.begin() + first + half,
                   triangles_.begin() + first + count,
                   [&](const MeshTriangle& a, const MeshTriangle& b) { return centreOf(a) < centreOf(b); });
  // The left child must be built first, directly after its parent, because Intersect finds it at
  // index + 1. Only the right child's index is stored.
  Build(first, half);
  const uint32_t right = Build(first + half, count - half);
  nodes_[index].first = right;
  nodes_[index].count = 0;
  return index;
}

// Möller and Trumbore's test; u and v are the barycentric weights of the
// second and third corners.
bool TriangleMesh::IntersectTriangle(const MeshTriangle& tri, const Ray& ray, float tMin, float& t,
                                     float& u, float& v) const {
  const Point3& a = vertices_[tri[0]].position;
  const Point3 e1 = vertices_[tri[1]].position - a;
  const Point3 e2 = vertices_[tri[2]].position - a;
  const Point3 p = Cross(ray.direction, e2);
  const float determinant = Dot(e1, p);
  // Zero means the ray is parallel to the triangle's plane. Either sign is accepted, so triangles
  // are hit from both sides.
  if (determinant == 0) return false;
  const float inverse = 1.0f / determinant;
  const Point3 s = ray.origin - a;
  const float bu = Dot(s, p) * inverse;
  if (bu < 0 || bu > 1) return false;
  const Point3 q = Cross(s, e1);
  const float bv = Dot(ray.direction, q) * inverse;
  if (bv < 0 || bu + bv > 1) return false;
  const float bt = Dot(e2, q) * inverse;
  // t comes in as the nearest distance so far. The outputs change only on a nearer hit, so u and v
  // stay matched to the triangle Intersect remembers.
  if (bt <= tMin || bt >= t) return false;
  t = bt;
  u = bu;
  v = bv;
  return true;
}

bool TriangleMesh::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  if (nodes_.empty()) return false;
  // A zero component gives infinity here, which HitsBox never uses because it handles that axis
  // separately.
  const Point3 inverse(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
  uint32_t stack[kMaxDepth];
  int depth = 0;
  stack[depth++] = 0;
  float t = tMax, u = 0, v = 0;
  const MeshTriangle* nearest = nullptr;
  while (depth > 0) {
    const uint32_t index = stack[--depth];
    const Node& node = nodes_[index];
    // Testing against the current t discards nodes that were pushed before a nearer hit was found.
    if (!HitsBox(node.lo, node.hi, ray, inverse, tMin, t)) continue;
    if (node.count == 0) {
      stack[depth++] = node.first;
      stack[depth++] = index + 1;
      continue;
    }
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      if (IntersectTriangle(triangles_[i], ray, tMin, t, u, v)) nearest = &triangles_[i];
    }
  }
  if (!nearest) return false;
  const MeshVertex& a = vertices_[(*nearest)[0]];
  const MeshVertex& b = vertices_[(*nearest)[1]];
  const MeshVertex& c = vertices_[(*nearest)[2]];
  const float w = 1.0f - u - v;
  hit.t = t;
  hit.point = a.position * w + b.position * u + c.position * v;
  Point3 normal = a.normal * w + b.normal * u + c.normal * v;
  // Vertex normals may be zero or cancel out, and then the triangle's own normal stands in.
  if (Dot(normal, normal) == 0) normal = Cross(b.position - a.position, c.position - a.position);
  hit.normal = Normalized(normal);
  return true;
}

// Needs at least one vertex and some extent, since the scale divides by the largest half-extent. A
// 4 by 2 by 2 box is scaled by 0.5. Scaling is uniform, so the normals stay valid unchanged.
void CentreAndScaleToUnit(std::vector<MeshVertex>& vertices) {
  Box3 box = EmptyBox();
  for (const MeshVertex& v : vertices) box = Box3(Min(box.pmin, v.position), Max(box.pmax, v.position));
  const Point3 centre = (box.pmin + box.pmax) * 0.5f;
  const Point3 half = (box.pmax - box.pmin) * 0.5f;
  const float scale = 1.0f / std::fmax(half.x, std::fmax(half.y, half.z));
  for (MeshVertex& v : vertices) v.position = (v.position - centre) * scale;
}

}  // namespace render
