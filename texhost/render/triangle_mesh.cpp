#include "render/triangle_mesh.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <thread>

#include "render/process_memory.h"
#include "render/task_group.h"

namespace render {
namespace {

// Deep enough for any tree of 2^32 triangles (render/mesh_tree.h).
constexpr int kMaxDepth = 64;
// Triangles a thread takes at a time in the passes over all of them.
constexpr size_t kChunk = 1 << 16;
// Fewer triangles than this are built on the calling thread alone.
constexpr size_t kBuildInParallelFrom = 1 << 15;
// Floats a leaf of n triangles takes: nine a triangle.
constexpr uint32_t kFloatsPerTriangle = 9;
// What the build takes at most beyond the arrays it is given, a triangle:
// its own record of each (40 bytes), the triangles in the leaves' order (12),
// the leaves' floats (36, once the records are gone) and the tree's nodes
// (about 20), rounded up.
constexpr uint64_t kBuildBytesPerTriangle = 64;

Box3 EmptyBox() {
  const float big = INFINITY;
  return Box3(Point3(big, big, big), Point3(-big, -big, -big));
}

bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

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

std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + 999999) / 1000000) + " MB"; }

// The tree of `triangles` triangles fits in the memory that the process has
// room for.
void CheckRoomForTree(size_t triangles) {
  const std::string what = "cannot render " + std::to_string(triangles) + " triangles: ";
  if (triangles > UINT32_MAX) throw MeshError(what + "a mesh has at most " + std::to_string(UINT32_MAX));
  const uint64_t needed = uint64_t(triangles) * kBuildBytesPerTriangle, room = MemoryRoomForProcess();
  if (needed > room) {
    throw MeshError(what + "their tree needs about " + Megabytes(needed) + " of memory, and there are only " +
                    Megabytes(room) + " for it");
  }
}

void CheckCorners(const std::vector<MeshTriangle>& triangles, size_t vertices) {
  for (size_t i = 0; i < triangles.size(); ++i) {
    for (uint32_t corner : triangles[i]) {
      if (corner >= vertices) {
        throw MeshError("triangle " + std::to_string(i) + " has corner " + std::to_string(corner) + ", beyond the " +
                        std::to_string(vertices) + " vertices");
      }
    }
  }
}

// Drops the triangles that no ray can meet, keeping the order of the rest.
void DropUnseen(std::vector<MeshTriangle>& triangles, const std::vector<MeshVertex>& vertices) {
  auto unseen = [&](const MeshTriangle& tri) {
    const Point3 &a = vertices[tri[0]].position, &b = vertices[tri[1]].position, &c = vertices[tri[2]].position;
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return true;
    const Point3 area = Cross(b - a, c - a);
    return !(Dot(area, area) > 0);
  };
  triangles.erase(std::remove_if(triangles.begin(), triangles.end(), unseen), triangles.end());
}

}  // namespace

TriangleMesh::TriangleMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles, int buildThreads)
    : vertices_(std::move(vertices)) {
  CheckCorners(triangles, vertices_.size());
  DropUnseen(triangles, vertices_);
  bounds_ = EmptyBox();
  if (triangles.empty()) return;
  const int threads = triangles.size() < kBuildInParallelFrom ? 1
                      : buildThreads > 0                      ? buildThreads
                                                              : int(std::max(1u, std::thread::hardware_concurrency()));
  const size_t count = triangles.size();
  CheckRoomForTree(count);
  try {
    Build(triangles, threads);
  } catch (const std::bad_alloc&) {
    throw MeshError("cannot render " + std::to_string(count) + " triangles: the system has no memory left for " +
                    "their tree (about " + Megabytes(uint64_t(count) * kBuildBytesPerTriangle) + ")");
  }
}

size_t TriangleMesh::MemoryBytes() const {
  return vertices_.capacity() * sizeof(MeshVertex) + triangles_.capacity() * sizeof(MeshTriangle) +
         tree_.capacity() * sizeof(MeshTreeNode) + leafTriangles_.capacity() * sizeof(float);
}

// What the tree's build needs of each triangle; and the mesh's box and
// bounding radius, from every corner of a triangle that is kept.
UnfilledVector<MeshTreeTriangle> TriangleMesh::BuildTriangles(const std::vector<MeshTriangle>& triangles,
                                                               int threads) {
  UnfilledVector<MeshTreeTriangle> build(triangles.size());
  // Floats, not vectors, in the heap: see Box4 in mesh_tree.cpp.
  struct Extent {
    float lo[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
    float hi[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
    float radius = 0;
  };
  std::vector<Extent> extents((build.size() + kChunk - 1) / kChunk);
  ForEachChunk(build.size(), kChunk, threads, [&](size_t begin, size_t end) {
    __m128 extentLo = _mm_set1_ps(INFINITY), extentHi = _mm_set1_ps(-INFINITY);
    float radius = 0;
    for (size_t i = begin; i < end; ++i) {
      const Point3 &a = vertices_[triangles[i][0]].position, &b = vertices_[triangles[i][1]].position,
                   &c = vertices_[triangles[i][2]].position;
      // Each load takes a corner and the normal's x beside it, in a lane
      // that is never read.
      const __m128 pa = _mm_loadu_ps(&a.x), pb = _mm_loadu_ps(&b.x), pc = _mm_loadu_ps(&c.x);
      const __m128 lo = _mm_min_ps(_mm_min_ps(pa, pb), pc), hi = _mm_max_ps(_mm_max_ps(pa, pb), pc);
      // Stored in the struct's order, each store's fourth float overwritten by the next.
      MeshTreeTriangle& t = build[i];
      _mm_storeu_ps(t.cornerSum, _mm_add_ps(_mm_add_ps(pa, pb), pc));
      _mm_storeu_ps(t.lo, lo);
      _mm_storeu_ps(t.hi, hi);
      t.index = uint32_t(i);
      extentLo = _mm_min_ps(extentLo, lo);
      extentHi = _mm_max_ps(extentHi, hi);
      radius = std::max(radius, std::max(Length(a), std::max(Length(b), Length(c))));
    }
    Extent& extent = extents[begin / kChunk];
    _mm_storeu_ps(extent.lo, extentLo);
    _mm_storeu_ps(extent.hi, extentHi);
    extent.radius = radius;
  });
  bounds_ = EmptyBox();
  for (const Extent& extent : extents) {
    bounds_ = Box3(Min(bounds_.pmin, Point3(extent.lo[0], extent.lo[1], extent.lo[2])),
                   Max(bounds_.pmax, Point3(extent.hi[0], extent.hi[1], extent.hi[2])));
    radius_ = std::max(radius_, extent.radius);
  }
  return build;
}

// The tree, then the triangles in its leaves' order, in place of those
// given, which are let go.
void TriangleMesh::Build(std::vector<MeshTriangle>& triangles, int threads) {
  UnfilledVector<MeshTreeTriangle> build = BuildTriangles(triangles, threads);
  tree_ = BuildMeshTree(build, threads);
  triangles_.resize(build.size());
  ForEachChunk(build.size(), kChunk, threads, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) triangles_[i] = triangles[build[i].index];
  });
  build = UnfilledVector<MeshTreeTriangle>();
  triangles = std::vector<MeshTriangle>();
  StoreLeafTriangles(threads);
}

void TriangleMesh::StoreLeafTriangles(int threads) {
  // Three floats more at the end: a leaf's test reads four at a time.
  leafTriangles_.resize(triangles_.size() * kFloatsPerTriangle + 3);
  std::fill(leafTriangles_.end() - 3, leafTriangles_.end(), 0.0f);
  ForEachChunk(tree_.size(), kChunk / 8, threads, [&](size_t begin, size_t end) {
    for (size_t n = begin; n < end; ++n) {
      const MeshTreeNode& node = tree_[n];
      for (int lane = 0; lane < node.children; ++lane) {
        const uint32_t first = node.first[lane], count = node.count[lane];
        float* out = &leafTriangles_[size_t(first) * kFloatsPerTriangle];
        for (uint32_t i = 0; i < count; ++i) {
          const MeshTriangle& tri = triangles_[first + i];
          const Point3& a = vertices_[tri[0]].position;
          const Point3 e1 = vertices_[tri[1]].position - a, e2 = vertices_[tri[2]].position - a;
          const float values[kFloatsPerTriangle] = {a.x, a.y, a.z, e1.x, e1.y, e1.z, e2.x, e2.y, e2.z};
          for (uint32_t k = 0; k < kFloatsPerTriangle; ++k) out[k * count + i] = values[k];
        }
      }
    }
  });
}

// Möller and Trumbore's test of the up to four triangles of a leaf, a lane
// each, up to the comparison with the hit so far; u and v are the
// barycentric weights of the second and third corners. The lanes are then
// taken in the triangles' order, so that the nearest hit, and the first of
// those at the same t, is what testing them one by one would find. Lanes
// beyond the leaf's triangles read the floats that follow, and are left out.
void TriangleMesh::IntersectLeaf(uint32_t first, uint32_t count, const Ray4& ray, float tMin, float& t, float& u,
                                 float& v, uint32_t& nearest, bool& found) const {
  const float* f = &leafTriangles_[size_t(first) * kFloatsPerTriangle];
  const Point4 a(Float4::Load(f), Float4::Load(f + count), Float4::Load(f + 2 * count));
  const Point4 e1(Float4::Load(f + 3 * count), Float4::Load(f + 4 * count), Float4::Load(f + 5 * count));
  const Point4 e2(Float4::Load(f + 6 * count), Float4::Load(f + 7 * count), Float4::Load(f + 8 * count));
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
    nearest = first + uint32_t(i);
    found = true;
  }
}

// Depth first, each node's children in the order the ray enters them: those
// that wait on the stack are passed over if a hit nearer than their boxes
// has been found by then.
bool TriangleMesh::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  if (tree_.empty()) return false;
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
    const MeshTreeNode& node = tree_[index];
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
