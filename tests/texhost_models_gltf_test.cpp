// Models read from glTF files: every node of the scene with its transforms,
// turned from +Y up to +Z up, the same from a .gltf with its .bin, with a
// data URI or from a .glb; and every damaged file refused with what is wrong
// and where.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "host/printers.h"
#include "support/model_files.h"
#include "support/model_probe.h"
#include "support/temp_folder.h"

namespace {

using models::UpAxis;

// Corners at the origin and one unit along each axis of the file.
GltfMesh Tetrahedron() {
  // The faces wind counter-clockwise seen from outside: 1, 2, 3 is the slanted one, facing (1, 1,
  // 1). Four positions of 12 bytes and twelve 16-bit indices take 48 + 24 = 72 bytes, the sizes
  // that the messages about damaged files expect.
  return GltfMesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}};
}

// One tetrahedron moved 4 along X; another under a node that turns it a
// quarter about the file's +Y and moves it 3 along -Z, itself scaled by 2.
GltfModel TwoPlacedTetrahedra() {
  // A quaternion holds the sine and cosine of half the angle: for a quarter turn both are those of
  // 45 degrees, the square root of 1/2.
  const float s = std::sqrt(0.5f);
  GltfModel model;
  model.meshes = {Tetrahedron()};
  // A node is its mesh, its children and a piece of JSON with its transform; mesh -1 is a node
  // that shows nothing itself.
  model.nodes = {{0, {}, "\"translation\":[4,0,0]"},
                 {-1, {2}, "\"rotation\":[0," + std::to_string(s) + ",0," + std::to_string(s) +
                               "],\"translation\":[0,0,-3]"},
                 {0, {}, "\"scale\":[2,2,2]"}};
  // Node 2 is missing here because it is reached through node 1. Listed as a root too, it would be
  // reached two ways, which the loader refuses.
  model.roots = {0, 1};
  return model;
}

// Writes a model into a folder of the test's own and loads it back. Each write uses the name
// "model", so a later Load in the same layout replaces the earlier file, while the meshes already
// loaded stay in use.
class GltfModelTest : public testing::Test {
 protected:
  // A failed load is reported here with its reason, but the test goes on: ASSERT cannot be used in
  // a function that returns a value. Callers have to check for null before they use the mesh.
  std::unique_ptr<models::ModelMesh> Load(const std::string& path) {
    std::string error;
    auto model = TryLoadModel(path, error);
    EXPECT_TRUE(model) << error;
    return model;
  }
  std::unique_ptr<models::ModelMesh> Load(const GltfModel& model, GltfLayout layout = GltfLayout::kBinary) {
    return Load(WriteGltf(folder_.Path(), "model", model, layout));
  }

  TempFolder folder_;
};

// In the file's space the first lands on (4..5, 0..1, 0..1), the second on
// (0..2, 0..2, -5..-3); turned, (x, y, z) is (x, -z, y) in texhost's.
TEST_F(GltfModelTest, NodesLandWhereTheirTransformsSayTurnedToZUp) {
  const auto model = Load(TwoPlacedTetrahedra());
  ASSERT_TRUE(model);
  // The file's box is x 0..5, y 0..2, z -5..1. Turning makes y the negated z, so -5..1 becomes
  // -1..5, and the height is the file's y, 0..2.
  EXPECT_EQ(model->Bounds().pmin, Point3(0, -1, 0));
  EXPECT_EQ(model->Bounds().pmax, Point3(5, 5, 2));
  EXPECT_EQ(model->Centre(), Point3(2.5f, 2, 1));
  // Seen from above, the slanted faces x - y + z = 5 and x + y + z = 5.
  const struct {
    float x, y, z;
  } tops[] = {{4.2f, -0.3f, 0.5f}, {4.1f, -0.1f, 0.8f}, {0.2f, 3.5f, 1.3f}, {1.0f, 3.2f, 0.8f}};
  // Above (4.2, -0.3) the first plane gives z = 5 - 4.2 - 0.3 = 0.5; above (0.2, 3.5) the second
  // gives 5 - 0.2 - 3.5 = 1.3.
  for (const auto& top : tops) {
    SCOPED_TRACE(testing::Message() << "above " << top.x << "," << top.y);
    const auto hit = ShootDown(*model, top.x, top.y);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, top.z, 1e-5f);
  }
  // Places beside both shapes: x = 2.5 lies between them, y = 0.5 is past the first, which ends at
  // 0, and y = 2.5 is short of the second, which begins at 3.
  for (auto [x, y] : {std::pair{2.5f, 1.0f}, {4.5f, 0.5f}, {1.0f, 2.5f}}) EXPECT_FALSE(ShootDown(*model, x, y)) << x << "," << y;
}

// glTF lists a matrix by columns, so the first four numbers are where the x axis goes: (0, 0, -2),
// a quarter turn about +Y at twice the length. The last four hold the translation.
TEST_F(GltfModelTest, AMatrixPlacesAsItsTranslationRotationAndScaleDo) {
  GltfModel byMatrix = TwoPlacedTetrahedra();
  // Columns of translate(0,0,-3) · rotate a quarter about +Y · scale 2 (the
  // scale is the child's, here folded in).
  byMatrix.nodes[1].transform = "\"matrix\":[0,0,-2,0, 0,2,0,0, 2,0,0,0, 0,0,-3,1]";
  // The scale is in the parent's matrix now; left here too, it would make the child 4 times as
  // large instead of 2.
  byMatrix.nodes[2].transform = "";
  const auto a = Load(TwoPlacedTetrahedra()), b = Load(byMatrix);
  ASSERT_TRUE(a && b);
  for (int k = 0; k < 3; ++k) {
    // The rotation is written with the six decimals of std::to_string, so the two ways need not
    // agree to the last bit.
    EXPECT_NEAR(a->Bounds().pmin[k], b->Bounds().pmin[k], 1e-6f) << k;
    EXPECT_NEAR(a->Bounds().pmax[k], b->Bounds().pmax[k], 1e-6f) << k;
  }
}

// The three layouts carry the same numbers, so bounds and hits are compared exactly, without a
// tolerance.
TEST_F(GltfModelTest, ASeparateBufferADataUriAndABinaryFileAreOneModel) {
  const auto glb = Load(TwoPlacedTetrahedra(), GltfLayout::kBinary);
  for (GltfLayout layout : {GltfLayout::kSeparateBuffer, GltfLayout::kDataUri}) {
    SCOPED_TRACE(layout == GltfLayout::kSeparateBuffer ? "beside its .bin" : "a data URI");
    const auto gltf = Load(TwoPlacedTetrahedra(), layout);
    ASSERT_TRUE(glb && gltf);
    EXPECT_EQ(gltf->Bounds().pmin, glb->Bounds().pmin);
    EXPECT_EQ(gltf->Bounds().pmax, glb->Bounds().pmax);
    // 17 by 20 rays, 0.3 apart, over the whole footprint of x 0..5 and y -1..5, so that misses are
    // compared as well as hits.
    for (float x = 0.05f; x < 5; x += 0.3f) {
      for (float y = -0.95f; y < 5; y += 0.3f) {
        const auto a = ShootDown(*glb, x, y), b = ShootDown(*gltf, x, y);
        // Both must hit or both miss before the points can be compared; a hit in one alone ends
        // the test.
        ASSERT_EQ(bool(a), bool(b)) << x << "," << y;
        if (a) {
          EXPECT_EQ(a->point, b->point);
        }
      }
    }
  }
}

// A unit square in the file's XZ plane, which is texhost's XY plane: as two
// triangles, as a strip and as a fan, each covering all of it.
TEST_F(GltfModelTest, TrianglesStripsAndFansCoverTheirPolygon) {
  // Turned, the corners 0, 1, 2, 3 are (0, 0), (1, 0), (0, 1) and (1, 1) at height 0. The strip 0,
  // 1, 2, 3 makes the triangles 0 1 2 and 2 1 3, as the list does; the fan goes round the edge as
  // 0, 1, 3, 2 and makes 0 1 3 and 0 3 2.
  const std::vector<Point3> square = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {1, 0, -1}};
  const struct {
    const char* name;
    int mode;
    std::vector<uint16_t> indices;
  } cases[] = {{"triangles", 4, {0, 1, 2, 2, 1, 3}}, {"a strip", 5, {0, 1, 2, 3}}, {"a fan", 6, {0, 1, 3, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GltfModel model;
    model.meshes = {GltfMesh{square, {}, c.indices, c.mode}};
    model.nodes = {{0, {}, ""}};
    model.roots = {0};
    const auto mesh = Load(model);
    ASSERT_TRUE(mesh);
    // Each triangle holds one of the four outer points by itself, so a missing triangle leaves a
    // miss. The centre lies on the diagonal that the two triangles share, where a ray must not
    // slip through.
    for (auto [x, y] : {std::pair{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}, {0.5f, 0.5f}}) {
      const auto hit = ShootDown(*mesh, x, y);
      ASSERT_TRUE(hit) << x << "," << y;
      EXPECT_EQ(hit->point.z, 0.0f);
    }
  }
}

// The file's normals, carried by the node's transform as normals are (its
// inverse transposed) and turned; without them, each face its own.
TEST_F(GltfModelTest, NormalsAreTheFilesThroughTheNodeOrEachFacesOwn) {
  const std::vector<Point3> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
  const float s = std::sqrt(0.5f);
  GltfModel model;
  // Empty indices mean a mesh drawn without any: its corners are taken in the order of the
  // positions.
  model.meshes = {GltfMesh{triangle, {{s, s, 0}, {s, s, 0}, {s, s, 0}}, {}, 4}, GltfMesh{triangle, {}, {}, 4}};
  // The second triangle moves 2 along the file's -Z, which is 2 along +Y here; that is why its ray
  // goes down at y = 2.2.
  model.nodes = {{0, {}, "\"scale\":[2,1,1]"}, {1, {}, "\"translation\":[0,0,-2]"}};
  model.roots = {0, 1};
  const auto mesh = Load(model);
  ASSERT_TRUE(mesh);
  const auto given = ShootDown(*mesh, 0.2f, 0.2f), flat = ShootDown(*mesh, 0.2f, 2.2f);
  ASSERT_TRUE(given && flat);
  // (1/2, 1, 0) of unit length, turned.
  EXPECT_NEAR(given->normal.x, 1 / std::sqrt(5.0f), 1e-6f);
  EXPECT_NEAR(given->normal.y, 0.0f, 1e-6f);
  EXPECT_NEAR(given->normal.z, 2 / std::sqrt(5.0f), 1e-6f);
  // The sign is left open: this asks for a normal square to the triangle, whichever side it points
  // to.
  EXPECT_EQ(std::fabs(flat->normal.z), 1.0f);
}

// ---------------------------------------------------------------- Damage

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The model that the damaged files start from: the numbers in the expected messages, such as mesh
// 0, node 0, 4 vertices and 72 bytes of buffer, are counted from it.
GltfModel OneTetrahedron() {
  GltfModel model;
  model.meshes = {Tetrahedron()};
  model.nodes = {{0, {}, ""}};
  model.roots = {0};
  return model;
}

// One way to damage a file and the refusal it must meet. The folder is handed over when the case
// runs, because each case gets a new one.
struct Damage {
  const char* name;
  // Writes the damaged file in the folder; its path.
  std::function<std::string(const std::string& folder)> write;
  // Empty where the refusal is searched for one phrase instead of compared whole.
  std::string message;  // after "PATH: "
};

std::string WriteJson(const std::string& folder, const std::string& json) {
  WriteBytes(folder + "/model.gltf", json);
  return folder + "/model.gltf";
}

// The JSON of the tetrahedron beside its model.bin, damaged by `change`.
std::function<std::string(const std::string&)> Changed(std::function<std::string(std::string)> change) {
  // The returned function keeps its own copy of `change`, since the parameter is gone by the time
  // a case runs. The buffer is written whole, so the JSON is the one thing wrong.
  return [change](const std::string& folder) {
    const GltfParts parts = EncodeGltf(OneTetrahedron(), "model.bin");
    WriteBytes(folder + "/model.bin", parts.buffer);
    return WriteJson(folder, change(parts.json));
  };
}

// Damages the model before it is encoded, which leaves the .glb's header and chunks in order: the
// refusal then comes from the contents. Changed is for what has to be altered in the JSON text
// itself.
std::function<std::string(const std::string&)> ChangedModel(std::function<void(GltfModel&)> change) {
  return [change](const std::string& folder) {
    GltfModel model = OneTetrahedron();
    change(model);
    return WriteGltf(folder, "model", model, GltfLayout::kBinary);
  };
}

// The tetrahedron's .glb, cut to `length` bytes, with the header's length
// field made that length too where `patched`.
std::function<std::string(const std::string&)> CutGlb(long keep, bool patched) {
  return [=](const std::string& folder) {
    const GltfParts parts = EncodeGltf(OneTetrahedron(), "");
    std::string glb = GlbBytes(parts.json, parts.buffer);
    // A negative `keep` counts from the end: -8 takes 8 of the binary chunk's 72 bytes and leaves
    // the 64 that its message names. A positive one counts from the start: 40 leaves 20 bytes
    // behind the 12 of the header and the 8 of the JSON chunk's header.
    glb.resize(size_t(keep < 0 ? long(glb.size()) + keep : keep));
    if (patched) {
      const uint32_t length = uint32_t(glb.size());
      // The file's length is the third 4-byte field of the header, after the magic and the
      // version. Corrected, it lets the reader get past the length check and on to the chunks. A
      // patched cut must keep at least 12 bytes, or this writes past the end.
      std::memcpy(&glb[8], &length, 4);
    }
    WriteBytes(folder + "/model.glb", glb);
    return folder + "/model.glb";
  };
}

// Where the tetrahedron's .glb has its binary chunk's header.
size_t BinaryChunkOffset() {
  std::string json = EncodeGltf(OneTetrahedron(), "").json;
  while (json.size() % 4) json += ' ';
  // 12 bytes of file header and 8 of the JSON chunk's header, then the JSON, filled up with spaces
  // to a multiple of 4: JSON of 401 bytes takes 404 and puts the binary chunk at 424. The padding
  // must match what GlbBytes writes, since the expected offsets rest on it.
  return 20 + json.size();
}

// Each row makes one file with one thing wrong, and the refusal must name the place: a byte offset
// for the container, a JSON path, or the accessor, node or mesh. Rewording a message in the loader
// means changing it here as well.
TEST_F(GltfModelTest, DamagedFilesAreRefusedWithWhatAndWhere) {
  const std::string binary = std::to_string(BinaryChunkOffset());
  const Damage cases[] = {
      {"an empty file", [](const std::string& f) { return WriteJson(f, ""); }, "the file is empty"},
      {"no JSON", [](const std::string& f) { return WriteJson(f, "{\"asset\": tru}"); },
       "its JSON is not valid: parse error at line 1, column 14: syntax error while parsing value - invalid literal, "
       "after '{\"asset\": tru}'"},
      {"nesting without end",
       [](const std::string& f) {
         // The brackets are balanced, so the JSON is valid and the depth alone is refused; reading
         // 100000 levels by recursion could run out of stack.
         return WriteJson(f, "{\"asset\":{\"version\":\"2.0\"},\"extras\":" + std::string(100000, '[') +
                                 std::string(100000, ']') + "}");
       },
       "its JSON at extras[0][0][0][0][0][0][0]...: nested more than 128 deep"},
      {"a count beyond 32 bits",
       Changed([](std::string j) { return Replaced(j, "\"count\":4", "\"count\":4294967300"); }),
       "its JSON at accessors[0].count: 4294967300 is beyond the 32-bit integers that glTF files are read with"},
      {"a count far beyond the buffer",
       Changed([](std::string j) { return Replaced(j, "\"count\":4", "\"count\":1000000000"); }),
       "accessor 0 (POSITION of mesh 0, primitive 0): 1000000000 elements of 12 bytes, 12 apart, take bytes 0 to "
       "12000000000 of buffer view 0, which has 48"},
      {"a buffer view beyond its buffer",
       Changed([](std::string j) { return Replaced(j, "\"byteLength\":48", "\"byteLength\":4800"); }),
       "accessor 0 (POSITION of mesh 0, primitive 0): buffer view 0 takes bytes 0 to 4800 of buffer 0, which has 72"},
      {"a missing buffer file",
       [](const std::string& f) { return WriteJson(f, EncodeGltf(OneTetrahedron(), "model.bin").json); },
       "buffer 0 ('model.bin'): cannot open (No such file or directory)"},
      {"a short buffer file",
       [](const std::string& f) {
         const GltfParts parts = EncodeGltf(OneTetrahedron(), "model.bin");
         // Two bytes short of the 72 that the JSON still gives as byteLength.
         WriteBytes(f + "/model.bin", parts.buffer.substr(0, 70));
         return WriteJson(f, parts.json);
       },
       "buffer 0 ('model.bin'): the file has 70 bytes, and the buffer's byteLength is 72"},
      {"a folder for a buffer file",
       [](const std::string& f) {
         // On Linux a folder can be opened for reading and fails at the first read, so an open
         // that succeeds does not prove that there is a file.
         std::filesystem::create_directory(f + "/model.bin");
         return WriteJson(f, EncodeGltf(OneTetrahedron(), "model.bin").json);
       },
       "buffer 0 ('model.bin'): is a folder, not a file"},
      {"a buffer file by an absolute path",
       [](const std::string& f) { return WriteJson(f, EncodeGltf(OneTetrahedron(), "/etc/passwd").json); },
       "buffer 0 ('/etc/passwd'): a buffer file is named by a path relative to the model's folder, and this uri is "
       "none"},
      {"a buffer file by an encoded absolute path",
       [](const std::string& f) { return WriteJson(f, EncodeGltf(OneTetrahedron(), "%2Fetc%2Fpasswd").json); },
       "buffer 0 ('%2Fetc%2Fpasswd'): a buffer file is named by a path relative to the model's folder, and this uri "
       "is none"},
      {"a buffer file on the web",
       [](const std::string& f) { return WriteJson(f, EncodeGltf(OneTetrahedron(), "https://example.org/m.bin").json); },
       "buffer 0 ('https://example.org/m.bin'): a buffer file is named by a path relative to the model's folder, "
       "and this uri is none"},
      {"a header only", CutGlb(10, false), "offset 0: the file has 10 bytes, fewer than a binary glTF header's 12"},
      {"a .glb cut short", CutGlb(-10, false),
       "offset 8: the header gives the file's length as " + std::to_string(BinaryChunkOffset() + 8 + 72) +
           " bytes, and it has only " + std::to_string(BinaryChunkOffset() + 70) + ": the file is cut short"},
      {"a JSON chunk past the end", CutGlb(40, true),
       "offset 12: the JSON chunk of " + std::to_string(BinaryChunkOffset() - 20) +
           " bytes runs past the end of the file, which leaves it 20"},
      {"a binary chunk's header cut", CutGlb(long(BinaryChunkOffset()) + 4, true),
       "offset " + binary + ": the file ends 4 bytes into the header of its BIN chunk, which has 8"},
      {"a binary chunk past the end", CutGlb(-8, true),
       "offset " + binary + ": the BIN chunk of 72 bytes runs past the end of the file, which leaves it 64"},
      {"not a binary glTF file", [](const std::string& f) { WriteBytes(f + "/m.glb", "glTf" + std::string(20, '\0')); return f + "/m.glb"; },
       "offset 0: the file does not begin with a binary glTF file's 'glTF'"},
      {"an index beyond the positions",
       ChangedModel([](GltfModel& m) { m.meshes[0].indices[4] = 9; }),
       "accessor 1 (indices of mesh 0, primitive 0), element 4: index 9 names no vertex of the 4 that POSITION has"},
      {"a position that is not a number",
       ChangedModel([](GltfModel& m) { m.meshes[0].positions[2].y = NAN; }),
       "accessor 0 (POSITION of mesh 0, primitive 0), element 2: not a finite number"},
      {"a node that is its own parent", ChangedModel([](GltfModel& m) { m.nodes[0].children = {0}; }),
       "node 0 lists node 0, which is reached another way too: a node has at most one parent"},
      {"a node with two parents",
       ChangedModel([](GltfModel& m) {
         // The walk reaches node 2 through node 0 first, so the message blames node 1, the second
         // parent.
         m.nodes = {{-1, {2}, ""}, {-1, {2}, ""}, {0, {}, ""}};
         m.roots = {0, 1};
       }),
       "node 1 lists node 2, which is reached another way too: a node has at most one parent"},
      {"a node that is not there", ChangedModel([](GltfModel& m) { m.roots = {0, 3}; }),
       "scene 0 lists node 3, and the file has 1 nodes"},
      {"a mesh that is not there", ChangedModel([](GltfModel& m) { m.nodes[0].mesh = 2; }),
       "node 0 shows mesh 2, and the file has 1 meshes"},
      {"points only", ChangedModel([](GltfModel& m) { m.meshes[0].mode = 0; }),
       "no triangles: the meshes of its scene hold points and lines only"},
      {"a strip of two corners",
       ChangedModel([](GltfModel& m) {
         // A strip has two triangles fewer than corners, here none. The mode is still one of
         // triangles, which is why the message differs from the one for points.
         m.meshes[0].indices = {0, 1};
         m.meshes[0].mode = 5;
       }),
       "no triangles: the meshes of its scene hold none"},
      {"a scene without meshes", ChangedModel([](GltfModel& m) { m.roots = {}; }),
       "no triangles: its scene shows no mesh"},
      {"an unknown mode", ChangedModel([](GltfModel& m) { m.meshes[0].mode = 9; }),
       "mesh 0, primitive 0: mode 9 is none of glTF's (0 to 6)"},
      {"a matrix of 15 numbers", ChangedModel([](GltfModel& m) { m.nodes[0].transform = "\"matrix\":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0]"; }),
       "node 0: its matrix has 15 numbers, not 16"},
      {"positions of two numbers",
       Changed([](std::string j) { return Replaced(j, "\"type\":\"VEC3\"", "\"type\":\"VEC2\""); }),
       "accessor 0 (POSITION of mesh 0, primitive 0): holds VEC2 of FLOAT, not VEC3 of FLOAT"},
      {"a compressed mesh",
       Changed([](std::string j) {
         // Put in front of the first key, so the JSON stays valid and the required extension is
         // what is refused.
         return Replaced(j, "\"asset\":", "\"extensionsRequired\":[\"KHR_draco_mesh_compression\"],\"asset\":");
       }),
       "it requires the extension KHR_draco_mesh_compression, which texhost does not read"},
      {"a sparse accessor",
       Changed([](std::string j) {
         // The first VEC3 is the type of accessor 0, the positions.
         return Replaced(j, "\"type\":\"VEC3\"", "\"type\":\"VEC3\",\"sparse\":{\"count\":1,\"indices\":{\"bufferView\":1,"
                                                   "\"componentType\":5123},\"values\":{\"bufferView\":0}}");
       }),
       "accessor 0 (POSITION of mesh 0, primitive 0): sparse accessors are not read"},
      {"one mesh placed many times by a small file",
       ChangedModel([](GltfModel& m) {
         // 9000 indices are 3000 triangles; shown by 4000 nodes they make 12,000,000 out of one
         // small file. The limit goes by the file's size, so it has to stop this before the
         // triangles are built.
         m.meshes[0].indices.resize(9000, 0);
         // Triangles 0 1 2 and 1 2 3 in turn: the indices stay within the 4 vertices, so no other
         // check refuses the file first.
         for (size_t i = 0; i < m.meshes[0].indices.size(); ++i) m.meshes[0].indices[i] = uint16_t(i % 3 + (i / 3) % 2);
         // Node 0 stays the only root and becomes a plain group. Its children are 4000 separate
         // nodes sharing mesh 0, since one node listed repeatedly would be refused for having two
         // parents.
         m.nodes = {{-1, {}, ""}};
         for (int i = 1; i <= 4000; ++i) {
           m.nodes[0].children.push_back(i);
           m.nodes.push_back({0, {}, ""});
         }
       }),
       ""},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case: a model.bin left by an earlier one would satisfy the case whose
    // buffer file has to be missing.
    TempFolder folder;
    const std::string path = c.write(folder.Path());
    const std::string refusal = RefusalOf(path);
    if (c.message.empty()) {
      EXPECT_NE(refusal.find("more than the 64 a byte that texhost builds"), std::string::npos) << refusal;
    } else {
      // The whole text is compared, so the message must begin with the path as it was given and
      // have nothing after the reason.
      EXPECT_EQ(refusal, path + ": " + c.message);
    }
  }
}

}  // namespace
