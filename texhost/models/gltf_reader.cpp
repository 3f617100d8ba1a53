/*
 * Turns the bytes of a glTF or GLB file into one ModelMesh whose vertices stand in the scene's
 * space, turned to z up. Gather runs the steps, and their order matters: the file is loaded, its
 * required extensions are checked, the node trees are flattened into Instances, and Count adds up
 * what they will make. Only when those totals pass the limits does MeshGatherer fill a
 * MeshBuilder, walking the same instances and primitives that were counted. Later steps use mesh
 * indices and 32-bit vertex numbers unchecked because earlier ones have bounded them. Whatever
 * breaks a rule ends the reading with a CommandError that says where.
 */
#include "models/gltf_reader.h"

#include <cmath>
#include <optional>
#include <vector>

#include "text/errors.h"
#include "text/input_excerpt.h"
#include "models/axis_turn.h"
#include "models/gltf_accessor.h"
#include "models/gltf_loading.h"
#include "models/mesh_builder.h"

namespace models {
namespace {

using texhost::CommandError;

// Extensions that change what a mesh's accessors hold: a file that needs one
// is refused rather than read wrongly. Any other (materials, lights) does
// not touch the geometry.
const char* const kGeometryExtensions[] = {"KHR_draco_mesh_compression", "EXT_meshopt_compression",
                                           "KHR_mesh_quantization"};

// A transform of points as column vectors, in double precision.
struct Matrix {
  // Starts as the identity, and code below leans on that: a root node's parent is a plain
  // Matrix(), LocalTransform fills in only the parts a node gives, and NormalTransform leaves the
  // last column at zero.
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  // The right-hand factor acts on a point first, so a parent's world matrix stands left of the
  // child's own.
  Matrix operator*(const Matrix& b) const {
    Matrix product;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += m[r][k] * b.m[k][c];
        product.m[r][c] = sum;
      }
    }
    return product;
  }

  // The point counts as (x, y, z, 1), so the last column moves it; the bottom row is not read and
  // nothing is divided by it. Sums are made in double and narrowed only at the end, which can give
  // an infinity that the caller has to look for.
  Point3 Apply(const Point3& p) const {
    const double x = p.x, y = p.y, z = p.z;
    return Point3(float(m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3]),
                  float(m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3]),
                  float(m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]));
  }

  // What normals are carried by: the cofactors of the upper 3 × 3, which are
  // its inverse transposed times its determinant, defined even where the
  // transform flattens the mesh.
  Matrix NormalTransform() const {
    // The last column keeps its zeros from the identity, so Apply turns a normal without moving
    // it. The result is not of unit length: a uniform scale of 2 makes each cofactor 4 times as
    // large.
    Matrix n;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        // Taking the other two rows and columns cyclically gives each cofactor its sign without a
        // separate factor of -1. For r = 0, c = 1 this is m[1][2] * m[2][0] - m[1][0] * m[2][2].
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        n.m[r][c] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
      }
    }
    return n;
  }
};

// A node's own transform: its matrix, or its translation, rotation and
// scale, applied in the order scale, rotation, translation.
Matrix LocalTransform(const tinygltf::Node& node, int index) {
  const auto fail = [&](const std::string& problem) {
    throw CommandError("node " + std::to_string(index) + ": " + problem);
  };
  // An empty list means that the node does not give that property, which is allowed; any other
  // wrong length is refused here, because the code below indexes the lists without looking at
  // their size.
  const auto expect = [&](const std::vector<double>& values, size_t count, const char* name) {
    if (!values.empty() && values.size() != count) {
      fail(std::string("its ") + name + " has " + std::to_string(values.size()) + " numbers, not " +
           std::to_string(count));
    }
  };
  expect(node.matrix, 16, "matrix");
  expect(node.translation, 3, "translation");
  expect(node.rotation, 4, "rotation");
  expect(node.scale, 3, "scale");
  Matrix local;
  if (!node.matrix.empty()) {
    for (int c = 0; c < 4; ++c) {
      // The file's sixteen numbers run column by column, so number 12 (c = 3, r = 0) lands in
      // m[0][3], the shift along x. A node that has a matrix returns here, and any translation,
      // rotation or scale beside it is not used.
      for (int r = 0; r < 4; ++r) local.m[r][c] = node.matrix[size_t(4 * c + r)];
    }
    return local;
  }
  if (!node.rotation.empty()) {
    double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2], w = node.rotation[3];
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    // Written as a negation so that a NaN length is refused along with zero; either would spoil
    // the divisions that follow.
    if (!(length > 0)) fail("its rotation is no quaternion of any length");
    // The formula below holds for unit quaternions only. For (0, 0, 2, 2) the length is about
    // 2.83, z and w become about 0.707, and the matrix is a quarter turn about z that takes the x
    // axis to the y axis.
    x /= length, y /= length, z /= length, w /= length;
    const double rotation[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                   {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                   {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) local.m[r][c] = rotation[r][c];
    }
  }
  if (!node.scale.empty()) {
    for (int r = 0; r < 3; ++r) {
      // Scaling column c, not row c, puts the scale before the rotation: it stretches along the
      // node's own axes. This must follow the rotation step, which overwrites these nine entries.
      for (int c = 0; c < 3; ++c) local.m[r][c] *= node.scale[size_t(c)];
    }
  }
  if (!node.translation.empty()) {
    // Set last and into its own column, so that neither the rotation nor the scale changes it.
    for (int r = 0; r < 3; ++r) local.m[r][3] = node.translation[size_t(r)];
  }
  return local;
}

// A mesh placed by a node.
struct Instance {
  // Kept for error messages; the geometry needs only the mesh and the matrix.
  int node;
  // Checked against the model's meshes by Instances, so Count and MeshGatherer use it as a
  // subscript directly.
  int mesh;
  Matrix world;
};

// The nodes that the model shows: its default scene's (the first scene's
// when it names none), or, in a file without scenes, every node that is no
// other's child.
std::vector<int> RootNodes(const tinygltf::Model& model, std::string& from) {
  if (!model.scenes.empty()) {
    // A negative defaultScene means that the file names none.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (size_t(scene) >= model.scenes.size()) {
      throw CommandError("its default scene " + std::to_string(scene) + " is not in the file, which has " +
                         std::to_string(model.scenes.size()));
    }
    from = "scene " + std::to_string(scene);
    return model.scenes[size_t(scene)].nodes;
  }
  std::vector<bool> child(model.nodes.size(), false);
  for (const tinygltf::Node& node : model.nodes) {
    for (int c : node.children) {
      // A child number outside the file is passed over here, since this pass only looks for roots;
      // the walk in Instances reports it when it comes to the node that lists it.
      if (c >= 0 && size_t(c) < child.size()) child[size_t(c)] = true;
    }
  }
  from = "the file's nodes";
  std::vector<int> roots;
  for (size_t i = 0; i < child.size(); ++i) {
    if (!child[i]) roots.push_back(int(i));
  }
  return roots;
}

// Every mesh that the root nodes and those under them place, with its
// transform. A node is reached at most once: glTF's nodes form trees, and a
// node reached again (a cycle, or a node with two parents) is refused, so
// that no file can make the walk run for ever or take time beyond its size.
std::vector<Instance> Instances(const tinygltf::Model& model) {
  std::string from;
  const std::vector<int> roots = RootNodes(model, from);
  // One step of the walk still to do: the node, the world matrix it hangs under, and who listed
  // it, for messages. An explicit stack keeps a long chain of nodes from using up the call stack.
  struct Pending {
    int node;
    Matrix parent;
    std::string listedBy;
  };
  std::vector<Pending> pending;
  // Pushed in reverse because the stack gives back the last one first, so nodes are visited, and
  // their meshes built, in the order the file lists them. The children below are pushed the same
  // way.
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.push_back(Pending{*root, Matrix(), from});
  std::vector<bool> reached(model.nodes.size(), false);
  std::vector<Instance> instances;
  while (!pending.empty()) {
    const Pending next = std::move(pending.back());
    pending.pop_back();
    // Node numbers are checked as they come off the stack, before anything is indexed with them,
    // so roots and children share one check.
    if (next.node < 0 || size_t(next.node) >= model.nodes.size()) {
      throw CommandError(next.listedBy + " lists node " + std::to_string(next.node) + ", and the file has " +
                         std::to_string(model.nodes.size()) + " nodes");
    }
    if (reached[size_t(next.node)]) {
      throw CommandError(next.listedBy + " lists node " + std::to_string(next.node) +
                         ", which is reached another way too: a node has at most one parent");
    }
    // Marked before its children are pushed: if node 0 lists node 1 and node 1 lists node 0, the
    // second arrival at node 0 is refused. Each node's children are thus pushed at most once.
    reached[size_t(next.node)] = true;
    const tinygltf::Node& node = model.nodes[size_t(next.node)];
    const Matrix world = next.parent * LocalTransform(node, next.node);
    if (node.mesh >= 0) {
      if (size_t(node.mesh) >= model.meshes.size()) {
        throw CommandError("node " + std::to_string(next.node) + " shows mesh " + std::to_string(node.mesh) +
                           ", and the file has " + std::to_string(model.meshes.size()) + " meshes");
      }
      instances.push_back(Instance{next.node, node.mesh, world});
    }
    const std::string parent = "node " + std::to_string(next.node);
    for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) pending.push_back(Pending{*c, world, parent});
  }
  return instances;
}

bool IsTriangles(int mode) {
  return mode == TINYGLTF_MODE_TRIANGLES || mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
         mode == TINYGLTF_MODE_TRIANGLE_FAN;
}

// The accessors of one primitive of triangles, checked.
struct PrimitiveData {
  // Readers point into the model's data instead of holding a copy, so the model must outlive them.
  AccessorReader positions;
  std::optional<AccessorReader> normals;
  std::optional<AccessorReader> indices;
  int mode;

  // Without indices, the positions themselves are the corners, in order.
  size_t Corners() const { return indices ? indices->Count() : positions.Count(); }
  // Must agree with the loops in AddPrimitive, since the limits and the reservation rest on it.
  // Seven corners make 2 triangles as a list, with one corner left over, and 5 as a strip or a
  // fan; fewer than three make none, and the test keeps n - 2 from wrapping round.
  size_t Triangles() const {
    const size_t n = Corners();
    if (mode == TINYGLTF_MODE_TRIANGLES) return n / 3;
    return n >= 3 ? n - 2 : 0;
  }
};

// Gives the accessor's number as the file has it, unchecked; AccessorReader refuses one that is
// not there.
std::optional<int> Attribute(const tinygltf::Primitive& primitive, const char* name) {
  const auto found = primitive.attributes.find(name);
  if (found == primitive.attributes.end()) return std::nullopt;
  return found->second;
}

// Run once while counting and again for each instance while building; the caller must have checked
// `mesh`. Index values are not looked at here, only when a triangle uses them.
PrimitiveData ReadPrimitive(const tinygltf::Model& model, int mesh, size_t index) {
  const tinygltf::Primitive& primitive = model.meshes[size_t(mesh)].primitives[index];
  const std::string where = "mesh " + std::to_string(mesh) + ", primitive " + std::to_string(index);
  const std::optional<int> position = Attribute(primitive, "POSITION");
  if (!position) throw CommandError(where + " has no POSITION");
  PrimitiveData data{AccessorReader(model, *position, AccessorUse::kPoints, "POSITION of " + where), std::nullopt,
                     std::nullopt, primitive.mode};
  if (const std::optional<int> normal = Attribute(primitive, "NORMAL")) {
    data.normals.emplace(model, *normal, AccessorUse::kPoints, "NORMAL of " + where);
    // AddPrimitive reads the normal at each position's number, so the two counts must match.
    if (data.normals->Count() != data.positions.Count()) {
      throw CommandError(data.normals->Name() + ": " + std::to_string(data.normals->Count()) + " normals for " +
                         std::to_string(data.positions.Count()) + " positions");
    }
  }
  if (primitive.indices >= 0) data.indices.emplace(model, primitive.indices, AccessorUse::kIndices, "indices of " + where);
  return data;
}

// What the meshes that the scene shows will take, counted before anything is
// made for them.
struct Totals {
  uint64_t vertices = 0;
  uint64_t triangles = 0;
  size_t otherPrimitives = 0;  // points and lines
};

// Each mesh is checked and counted once, at its first instance, and its totals are added for every
// instance. A cube of 24 vertices and 12 triangles placed 1000 times counts as 24000 and 12000,
// though the file holds it once. Meshes that no instance places are not examined.
Totals Count(const tinygltf::Model& model, const std::vector<Instance>& instances) {
  std::vector<std::optional<Totals>> perMesh(model.meshes.size());
  Totals totals;
  for (const Instance& instance : instances) {
    std::optional<Totals>& mesh = perMesh[size_t(instance.mesh)];
    if (!mesh) {
      mesh.emplace();
      const std::vector<tinygltf::Primitive>& primitives = model.meshes[size_t(instance.mesh)].primitives;
      for (size_t i = 0; i < primitives.size(); ++i) {
        const int mode = primitives[i].mode;
        // Tested before IsTriangles, which would otherwise let an unknown mode pass as points or
        // lines.
        if (mode < TINYGLTF_MODE_POINTS || mode > TINYGLTF_MODE_TRIANGLE_FAN) {
          throw CommandError("mesh " + std::to_string(instance.mesh) + ", primitive " + std::to_string(i) +
                             ": mode " + std::to_string(mode) + " is none of glTF's (0 to 6)");
        }
        if (!IsTriangles(mode)) {
          ++mesh->otherPrimitives;
          continue;
        }
        const PrimitiveData data = ReadPrimitive(model, instance.mesh, i);
        mesh->vertices += data.positions.Count();
        mesh->triangles += data.Triangles();
      }
    }
    totals.vertices += mesh->vertices;
    totals.triangles += mesh->triangles;
    totals.otherPrimitives += mesh->otherPrimitives;
  }
  return totals;
}

// Only required extensions count: a file that merely uses one of these without requiring it is
// read on.
void CheckExtensions(const tinygltf::Model& model) {
  for (const std::string& required : model.extensionsRequired) {
    for (const char* extension : kGeometryExtensions) {
      if (required == extension) {
        throw CommandError("it requires the extension " + required + ", which texhost does not read");
      }
    }
  }
}

// Appends instances to one MeshBuilder, each with vertices of its own, even where instances share
// a mesh. It relies on Instances and Count having passed the model first.
class MeshGatherer {
 public:
  explicit MeshGatherer(const tinygltf::Model& model) : model_(model) {}

  void Add(const Instance& instance) {
    // Worked out once per instance, as all of its primitives share the transform.
    const Matrix normals = instance.world.NormalTransform();
    const std::vector<tinygltf::Primitive>& primitives = model_.meshes[size_t(instance.mesh)].primitives;
    for (size_t i = 0; i < primitives.size(); ++i) {
      if (IsTriangles(primitives[i].mode)) AddPrimitive(instance, normals, ReadPrimitive(model_, instance.mesh, i));
    }
  }

  MeshBuilder& Builder() { return builder_; }

 private:
  void AddPrimitive(const Instance& instance, const Matrix& normalTransform, const PrimitiveData& data) {
    // The primitive's own vertex numbers start from 0, so this offset moves them behind the
    // vertices already there: with 100 before it, its vertex 2 becomes 102. Gather's limit on
    // vertices keeps the sum within 32 bits.
    const uint32_t base = uint32_t(builder_.VertexCount());
    for (size_t i = 0; i < data.positions.Count(); ++i) {
      const Point3 p = data.positions.PointAt(i);
      // Checked before the transform is applied, so that a bad number in the file is reported
      // against its accessor, and only an overflow made by the transforms is blamed on the node.
      CheckFinite(p, data.positions, i);
      const Point3 placed = instance.world.Apply(p);
      if (!std::isfinite(placed.x) || !std::isfinite(placed.y) || !std::isfinite(placed.z)) {
        throw CommandError("node " + std::to_string(instance.node) + ": " + data.positions.Name() + ", element " +
                           std::to_string(i) + ": the node's transforms take it beyond the range of a 32-bit float");
      }
      Point3 normal;
      if (data.normals) {
        const Point3 n = data.normals->PointAt(i);
        CheckFinite(n, *data.normals, i);
        // Normals take the same turn to z up as the positions, or the two would no longer match.
        // Without a NORMAL accessor the builder gets a default Point3.
        normal = TurnToZUp(normalTransform.Apply(n), UpAxis::kY);
      }
      builder_.AddVertex(TurnToZUp(placed, UpAxis::kY), normal);
    }
    const size_t corners = data.Corners();
    const auto corner = [&](size_t k) {
      const uint32_t v = data.indices ? data.indices->IndexAt(k) : uint32_t(k);
      // Without indices, k is below the position count, so this branch is entered only when
      // data.indices is there to be named. With 24 positions, index 23 is the last one accepted.
      if (v >= data.positions.Count()) {
        throw CommandError(data.indices->Name() + ", element " + std::to_string(k) + ": index " + std::to_string(v) +
                           " names no vertex of the " + std::to_string(data.positions.Count()) + " that POSITION has");
      }
      return base + v;
    };
    if (data.mode == TINYGLTF_MODE_TRIANGLES) {
      // Comparing k + 2 with the count, instead of k with corners - 2, keeps an empty primitive
      // from wrapping round to a huge bound. One or two corners left at the end are dropped.
      for (size_t k = 0; k + 2 < corners; k += 3) builder_.AddTriangle(corner(k), corner(k + 1), corner(k + 2));
    } else if (data.mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
      // Every other triangle of a strip is turned round, so that all face one way.
      for (size_t k = 0; k + 2 < corners; ++k) {
        if (k % 2 == 0) {
          builder_.AddTriangle(corner(k), corner(k + 1), corner(k + 2));
        } else {
          // Five corners give (0, 1, 2), (2, 1, 3) and (2, 3, 4): swapping the first two corners
          // of the middle one keeps its winding like its neighbours'.
          builder_.AddTriangle(corner(k + 1), corner(k), corner(k + 2));
        }
      }
    } else {
      // Every triangle shares corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
      for (size_t k = 1; k + 1 < corners; ++k) builder_.AddTriangle(corner(0), corner(k), corner(k + 1));
    }
  }

  static void CheckFinite(const Point3& p, const AccessorReader& accessor, size_t i) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) return;
    throw CommandError(accessor.Name() + ", element " + std::to_string(i) + ": not a finite number");
  }

  const tinygltf::Model& model_;
  MeshBuilder builder_;
};

// Called only when the triangle count is zero. The last message covers meshes whose triangle
// primitives have too few corners, or that have no primitives.
std::string NoTriangles(const Totals& totals, size_t instances) {
  if (instances == 0) return "no triangles: its scene shows no mesh";
  if (totals.otherPrimitives > 0) return "no triangles: the meshes of its scene hold points and lines only";
  return "no triangles: the meshes of its scene hold none";
}

// The file's data goes before the mesh's tree is built.
MeshBuilder Gather(const std::string& path, std::string bytes, bool binary) {
  const LoadedGltf loaded = LoadGltf(path, std::move(bytes), binary);
  const tinygltf::Model& model = loaded.model;
  CheckExtensions(model);
  const std::vector<Instance> instances = Instances(model);
  const Totals totals = Count(model, instances);
  if (totals.triangles == 0) throw CommandError(NoTriangles(totals, instances.size()));
  // Holds the output in proportion to the input before memory is reserved, since a small file can
  // place one mesh very many times. The bytes include the parts of external buffer files that the
  // buffers take.
  if (totals.vertices + totals.triangles > kMaxElementsPerByte * loaded.bytes) {
    throw CommandError("its scene makes " + std::to_string(totals.vertices) + " vertices and " +
                       std::to_string(totals.triangles) + " triangles of " + std::to_string(loaded.bytes) +
                       " bytes of file, more than the " + std::to_string(kMaxElementsPerByte) +
                       " a byte that texhost builds (nodes that use one mesh many times, or primitives that " +
                       "share their data, make more)");
  }
  // Vertex numbers are uint32_t in AddPrimitive; past this bound its base would wrap round and
  // triangles would join the wrong vertices.
  if (totals.vertices >= (uint64_t(1) << 32)) throw CommandError("its scene makes more than 4294967295 vertices");
  MeshGatherer gatherer(model);
  gatherer.Builder().Reserve(size_t(totals.vertices), size_t(totals.triangles));
  for (const Instance& instance : instances) gatherer.Add(instance);
  // Builder() returns a reference, so without the move the whole builder would be copied.
  return std::move(gatherer.Builder());
}

}  // namespace

std::unique_ptr<ModelMesh> ReadGltf(const std::string& path, std::string bytes, bool binary) {
  return Gather(path, std::move(bytes), binary).Build();
}

}  // namespace models
