// The tree that rays walk through a triangle mesh, and its build. Each node
// has up to four children whose boxes a ray tests at once, a lane each; a
// child is another node or a leaf of up to four triangles.
//
// The tree is the one that splitting the triangles in two, again and again,
// by the surface-area heuristic gives, two levels of those splits made one
// node: a node's children are its two halves, or the halves of a half where
// that half is no leaf.
#ifndef TRIHUE_TEXHOST_RENDER_MESH_TREE_H
#define TRIHUE_TEXHOST_RENDER_MESH_TREE_H

#include <cstdint>
#include <span>

#include "render/unfilled_vector.h"

namespace render {

// 128 bytes, two cache lines.
struct alignas(64) MeshTreeNode {
  float loX[4], loY[4], loZ[4], hiX[4], hiY[4], hiZ[4];
  // Child i is node first[i] when count[i] is 0, otherwise a leaf of
  // count[i] triangles from triangle first[i] on.
  uint32_t first[4];
  uint8_t count[4];
  uint8_t children;  // lanes in use, from the first; the others have empty boxes
};

// A triangle as the build sees it: the sum of its three corners (three
// times its centre), its box and its number. (In this order, so that the
// build's four-float loads of the first two read a float beside them, never
// the number.)
struct MeshTreeTriangle {
  float cornerSum[3], lo[3], hi[3];
  uint32_t index;
};

constexpr uint32_t kMeshLeafSize = 4;

using MeshTree = UnfilledVector<MeshTreeNode>;

// Builds the tree of `triangles`, which it reorders so that the triangles of
// each leaf lie together, in the order the leaf gives them; the first node is
// the root. A mesh of at most four triangles is a root with one leaf.
// Splits of many triangles run on up to `threads` threads (the caller's
// among them, and fewer when the system will not start one); the tree does
// not depend on how many. `triangles` must not be empty.
MeshTree BuildMeshTree(std::span<MeshTreeTriangle> triangles, int threads);

}  // namespace render

#endif
