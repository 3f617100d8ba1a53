#include "render/triangle_mesh.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// At most the four lanes of a FaceFour.
constexpr uint32_t kLeafSize = 4;
// Deep enough for any tree that Build makes of 2^32 triangles: below
// kBalancedBelow levels it halves what remains.
constexpr int kMaxDepth = 64;
constexpr int kBalancedBelow = 32;

Box3 EmptyBox() {
  const float big = INFINITY;
  return Box3(Point3(big, big, big), Point3(-big, -big, -big));
}

// A ray as the slab tests read it: its origin and the reciprocal of its
// direction, +infinity for a component that is zero (of either sign), in
// every lane.
struct Slabs {
  explicit Slabs(const Ray& ray)
      : origin(ray.origin),
        inverse(Point3(1.0f / (ray.direction.x + 0.0f), 1.0f / (ray.direction.y + 0.0f),
                       1.0f / (ray.direction.z + 0.0f))) {}

  // Which of four boxes the ray meets with t in [tMin, tMax], and where it
  // enters each. A ray parallel to a slab gives infinities there, or NaN
  // where it lies in a face's plane, which the comparisons pass over: such a
  // ray is inside the slab everywhere or nowhere.
  Mask4 Enter(const Point4& lo, const Point4& hi, float tMin, float tMax, Float4& entry) const {
    Float4 in = tMin, out = tMax;
    Axis(lo.x, hi.x, origin.x, inverse.x, in, out);
    Axis(lo.y, hi.y, origin.y, inverse.y, in, out);
    Axis(lo.z, hi.z, origin.z, inverse.z, in, out);
    entry = in;
    return in <= out;
  }

  static void Axis(Float4 lo, Float4 hi, Float4 origin, Float4 inverse, Float4& in, Float4& out) {
    const Float4 t0 = (lo - origin) * inverse, t1 = (hi - origin) * inverse;
    const Mask4 swapped = t0 > t1;
    // (Not "near" and "far": windows.h takes those names.)
    const Float4 enters = Select(swapped, t1, t0), leaves = Select(swapped, t0, t1);
    in = Select(enters > in, enters, in);
    out = Select(leaves < out, leaves, out);
  }

  Point4 origin, inverse;
};

}  // namespace

TriangleMesh::TriangleMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles)
    : vertices_(std::move(vertices)) {
  for (const MeshTriangle& tri : triangles) {
    const Point3& a = vertices_[tri[0]].position;
    const Point3 area = Cross(vertices_[tri[1]].position - a, vertices_[tri[2]].position - a);
    if (Dot(area, area) > 0) triangles_.push_back(tri);
  }
  bounds_ = EmptyBox();
  for (const MeshTriangle& tri : triangles_) {
    for (uint32_t index : tri) {
      const Point3& p = vertices_[index].position;
      bounds_ = Box3(Min(bounds_.pmin, p), Max(bounds_.pmax, p));
      radius_ = std::fmax(radius_, Length(p));
    }
  }
  if (!triangles_.empty()) {
    std::vector<Node> nodes;
    nodes.reserve(2 * triangles_.size() / kLeafSize + 1);
    Build(nodes, 0, uint32_t(triangles_.size()), 0);
    Widen(nodes, 0);
  }
}

uint32_t TriangleMesh::Build(std::vector<Node>& nodes, uint32_t first, uint32_t count, int depth) {
  const uint32_t index = uint32_t(nodes.size());
  nodes.push_back(Node{});
  Box3 box = EmptyBox();
  for (uint32_t i = first; i < first + count; ++i) box = Grown(box, triangles_[i]);
  nodes[index].lo = box.pmin;
  nodes[index].hi = box.pmax;
  if (count <= kLeafSize) {
    nodes[index].first = first;
    nodes[index].count = count;
    return index;
  }
  const uint32_t half = depth < kBalancedBelow ? Split(first, count) : count / 2;
  Build(nodes, first, half, depth + 1);
  const uint32_t right = Build(nodes, first + half, count - half, depth + 1);
  nodes[index].first = right;
  nodes[index].count = 0;
  return index;
}

// The box `box` grown to hold triangle `tri`.
Box3 TriangleMesh::Grown(Box3 box, const MeshTriangle& tri) const {
  for (uint32_t v : tri) box = Box3(Min(box.pmin, vertices_[v].position), Max(box.pmax, vertices_[v].position));
  return box;
}

// Reorders triangles_[first, first + count) into two runs and returns the
// length of the first: by the surface-area heuristic, the split of the
// triangles' centres into bins along an axis that makes the two runs' boxes
// least likely to be entered, weighted by their triangles. Triangles whose
// centres all coincide are split in half as they lie.
uint32_t TriangleMesh::Split(uint32_t first, uint32_t count) {
  constexpr int kBins = 16;
  auto area = [](const Box3& b) {
    const Point3 e = b.pmax - b.pmin;
    return e.x * e.y + e.y * e.z + e.z * e.x;
  };
  auto centreOf = [&](const MeshTriangle& tri, int axis) {
    return vertices_[tri[0]].position[axis] + vertices_[tri[1]].position[axis] + vertices_[tri[2]].position[axis];
  };
  const auto begin = triangles_.begin() + first, end = begin + count;
  int bestAxis = -1, bestBin = 0;
  float bestCost = INFINITY, bestLow = 0, bestScale = 0;
  for (int axis = 0; axis < 3; ++axis) {
    float low = INFINITY, high = -INFINITY;
    for (auto tri = begin; tri != end; ++tri) {
      low = std::fmin(low, centreOf(*tri, axis));
      high = std::fmax(high, centreOf(*tri, axis));
    }
    if (!(high > low)) continue;
    const float scale = float(kBins) / (high - low);
    Box3 boxes[kBins];
    uint32_t counts[kBins] = {};
    std::fill(std::begin(boxes), std::end(boxes), EmptyBox());
    for (auto tri = begin; tri != end; ++tri) {
      const int bin = std::min(kBins - 1, int((centreOf(*tri, axis) - low) * scale));
      boxes[bin] = Grown(boxes[bin], *tri);
      ++counts[bin];
    }
    float afterArea[kBins];
    uint32_t afterCount[kBins];
    Box3 after = EmptyBox();
    uint32_t inAfter = 0;
    for (int bin = kBins - 1; bin > 0; --bin) {
      after = Box3(Min(after.pmin, boxes[bin].pmin), Max(after.pmax, boxes[bin].pmax));
      inAfter += counts[bin];
      afterArea[bin] = area(after);
      afterCount[bin] = inAfter;
    }
    Box3 before = EmptyBox();
    uint32_t inBefore = 0;
    for (int bin = 0; bin + 1 < kBins; ++bin) {
      before = Box3(Min(before.pmin, boxes[bin].pmin), Max(before.pmax, boxes[bin].pmax));
      inBefore += counts[bin];
      if (inBefore == 0 || afterCount[bin + 1] == 0) continue;
      const float cost = area(before) * float(inBefore) + afterArea[bin + 1] * float(afterCount[bin + 1]);
      if (cost < bestCost) bestCost = cost, bestAxis = axis, bestBin = bin, bestLow = low, bestScale = scale;
    }
  }
  if (bestAxis < 0) return count / 2;
  const auto middle = std::partition(begin, end, [&](const MeshTriangle& tri) {
    return std::min(kBins - 1, int((centreOf(tri, bestAxis) - bestLow) * bestScale)) <= bestBin;
  });
  return uint32_t(middle - begin);
}

// The wide node of binary node `index` and, before it returns, those below:
// its children, and theirs in place of each child that is not a leaf.
uint32_t TriangleMesh::Widen(const std::vector<Node>& nodes, uint32_t index) {
  const uint32_t wide = uint32_t(wide_.size());
  wide_.push_back(WideNode{});
  uint32_t children[4];
  int count = 0;
  if (nodes[index].count > 0) {
    children[count++] = index;  // a mesh of one leaf
  } else {
    for (uint32_t child : {index + 1, nodes[index].first}) {
      if (nodes[child].count > 0) {
        children[count++] = child;
      } else {
        children[count++] = child + 1;
        children[count++] = nodes[child].first;
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    // Lanes without a child have an empty box; the lane count leaves them out.
    const Node& node = nodes[children[i < count ? i : 0]];
    wide_[wide].loX[i] = node.lo.x, wide_[wide].loY[i] = node.lo.y, wide_[wide].loZ[i] = node.lo.z;
    wide_[wide].hiX[i] = node.hi.x, wide_[wide].hiY[i] = node.hi.y, wide_[wide].hiZ[i] = node.hi.z;
  }
  wide_[wide].children = count;
  for (int i = 0; i < count; ++i) {
    const Node& node = nodes[children[i]];
    const uint32_t first = node.count > 0 ? LeafFaces(node.first, node.count) : Widen(nodes, children[i]);
    wide_[wide].first[i] = first;
    wide_[wide].count[i] = node.count;
  }
  return wide;
}

// A FaceFour made of triangles_[first, first + count), count at most four;
// lanes without a triangle repeat the first. Returns its index in faces_.
uint32_t TriangleMesh::LeafFaces(uint32_t first, uint32_t count) {
  FaceFour faces{};
  faces.firstTriangle = first;
  for (uint32_t i = 0; i < 4; ++i) {
    const MeshTriangle& tri = triangles_[first + (i < count ? i : 0)];
    const Point3& a = vertices_[tri[0]].position;
    const Point3 e1 = vertices_[tri[1]].position - a, e2 = vertices_[tri[2]].position - a;
    faces.aX[i] = a.x, faces.aY[i] = a.y, faces.aZ[i] = a.z;
    faces.e1X[i] = e1.x, faces.e1Y[i] = e1.y, faces.e1Z[i] = e1.z;
    faces.e2X[i] = e2.x, faces.e2Y[i] = e2.y, faces.e2Z[i] = e2.z;
  }
  faces_.push_back(faces);
  return uint32_t(faces_.size() - 1);
}

// Möller and Trumbore's test of the up to four triangles of leaf `leaf`, a
// lane each, up to the comparison with the hit so far; u and v are the
// barycentric weights of the second and third corners. The lanes are then
// taken in the triangles' order, so that the nearest hit, and the first of
// those at the same t, is what testing them one by one would find.
void TriangleMesh::IntersectLeaf(uint32_t leaf, uint32_t count, const Ray4& ray, float tMin, float& t, float& u,
                                 float& v, uint32_t& nearest, bool& found) const {
  const FaceFour& faces = faces_[leaf];
  const Point4 a(Float4::Load(faces.aX), Float4::Load(faces.aY), Float4::Load(faces.aZ));
  const Point4 e1(Float4::Load(faces.e1X), Float4::Load(faces.e1Y), Float4::Load(faces.e1Z));
  const Point4 e2(Float4::Load(faces.e2X), Float4::Load(faces.e2Y), Float4::Load(faces.e2Z));
  const Point4 p = Cross(ray.direction, e2);
  const Float4 determinant = Dot(e1, p);
  const Float4 inverse = Float4(1.0f) / determinant;
  const Point4 s = ray.origin - a;
  const Float4 bu = Dot(s, p) * inverse;
  const Point4 q = Cross(s, e1);
  const Float4 bv = Dot(ray.direction, q) * inverse;
  const Float4 bt = Dot(e2, q) * inverse;
  const Mask4 missed = (determinant == Float4(0.0f)) | (bu < Float4(0.0f)) | (bu > Float4(1.0f)) |
                       (bv < Float4(0.0f)) | (bu + bv > Float4(1.0f));
  unsigned lanes = ~missed.Bits() & ((1u << count) - 1);
  if (lanes == 0) return;
  alignas(16) float ts[4], us[4], vs[4];
  bt.Store(ts);
  bu.Store(us);
  bv.Store(vs);
  for (; lanes != 0; lanes &= lanes - 1) {
    const int i = __builtin_ctz(lanes);
    if (ts[i] <= tMin || ts[i] >= t) continue;
    t = ts[i];
    u = us[i];
    v = vs[i];
    nearest = faces.firstTriangle + uint32_t(i);
    found = true;
  }
}

// Depth first, each node's children in the order the ray enters them: those
// that wait on the stack are passed over if a hit nearer than their boxes
// has been found by then.
bool TriangleMesh::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  if (wide_.empty()) return false;
  const Slabs slabs(ray);
  const Ray4 rays{Point4(ray.origin), Point4(ray.direction)};
  struct Waiting {
    uint32_t node;
    float entry;
  } stack[3 * kMaxDepth];
  int depth = 0;
  uint32_t index = 0;
  float t = tMax, u = 0, v = 0;
  uint32_t nearest = 0;
  bool found = false;
  for (;;) {
    const WideNode& node = wide_[index];
    Float4 entries;
    const unsigned hits =
        slabs.Enter(Point4(Float4::Load(node.loX), Float4::Load(node.loY), Float4::Load(node.loZ)),
                    Point4(Float4::Load(node.hiX), Float4::Load(node.hiY), Float4::Load(node.hiZ)), tMin, t, entries)
            .Bits() &
        ((1u << node.children) - 1);
    alignas(16) float entry[4];
    entries.Store(entry);
    // The children to walk go on the stack farthest first, sorted where they
    // land: the nearest is walked next.
    const int below = depth;
    for (int i = 0; i < node.children; ++i) {
      if (!((hits >> i) & 1)) continue;
      if (node.count[i] > 0) {
        IntersectLeaf(node.first[i], node.count[i], rays, tMin, t, u, v, nearest, found);
        continue;
      }
      int at = depth++;
      for (; at > below && stack[at - 1].entry < entry[i]; --at) stack[at] = stack[at - 1];
      stack[at] = Waiting{node.first[i], entry[i]};
    }
    // The next waiting node whose box begins before the nearest hit so far.
    while (depth > 0 && stack[depth - 1].entry > t) --depth;
    if (depth == 0) break;
    index = stack[--depth].node;
  }
  if (!found) return false;
  const MeshVertex& a = vertices_[triangles_[nearest][0]];
  const MeshVertex& b = vertices_[triangles_[nearest][1]];
  const MeshVertex& c = vertices_[triangles_[nearest][2]];
  const float w = 1.0f - u - v;
  hit.t = t;
  hit.point = a.position * w + b.position * u + c.position * v;
  Point3 normal = a.normal * w + b.normal * u + c.normal * v;
  if (Dot(normal, normal) == 0) normal = Cross(b.position - a.position, c.position - a.position);
  hit.normal = Normalized(normal);
  return true;
}

void CentreAndScaleToUnit(std::vector<MeshVertex>& vertices) {
  Box3 box = EmptyBox();
  for (const MeshVertex& v : vertices) box = Box3(Min(box.pmin, v.position), Max(box.pmax, v.position));
  const Point3 centre = (box.pmin + box.pmax) * 0.5f;
  const Point3 half = (box.pmax - box.pmin) * 0.5f;
  const float scale = 1.0f / std::fmax(half.x, std::fmax(half.y, half.z));
  for (MeshVertex& v : vertices) v.position = (v.position - centre) * scale;
}

}  // namespace render
