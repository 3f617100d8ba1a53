// Models read from Wavefront OBJ files: polygons cut into triangles, the up
// axis turned to +Z, normals from the file or smoothed from the faces, and
// every damaged file refused with what is wrong and where.
#include <gtest/gtest.h>

#include <cmath>

#include "host/printers.h"
#include "support/model_files.h"
#include "support/model_probe.h"
#include "support/temp_folder.h"

namespace {

using models::UpAxis;

constexpr char kCubeOfQuads[] =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

class ObjModelTest : public testing::Test {
 protected:
  std::unique_ptr<models::ModelMesh> Load(const std::string& text, UpAxis up = UpAxis::kZ) {
    const std::string path = folder_.File("model.obj");
    WriteBytes(path, text);
    std::string error;
    auto model = TryLoadModel(path, error, up);
    EXPECT_TRUE(model) << error;
    return model;
  }

  TempFolder folder_;
};

TEST_F(ObjModelTest, QuadsAreCutIntoTrianglesThatCoverEveryFace) {
  const auto cube = Load(kCubeOfQuads);
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->Bounds().pmin, Point3(-1, -1, -1));
  EXPECT_EQ(cube->Bounds().pmax, Point3(1, 1, 1));
  EXPECT_EQ(cube->Centre(), Point3(0, 0, 0));
  EXPECT_FLOAT_EQ(cube->BoundingRadius(), std::sqrt(3.0f));
  // Rays at each face from outside, near two opposite corners of the face
  // (each in another of the quad's triangles) and at its centre.
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      for (float u : {-0.9f, 0.0f, 0.9f}) {
        SCOPED_TRACE(testing::Message() << "axis " << axis << " side " << side << " at " << u);
        Point3 origin(u, -u, u), direction(0, 0, 0);
        origin[axis] = 3 * side;
        direction[axis] = -side;
        const auto hit = Shoot(*cube, origin, direction);
        ASSERT_TRUE(hit);
        EXPECT_FLOAT_EQ(hit->t, 2.0f);
        EXPECT_FLOAT_EQ(hit->point[axis], side);
      }
    }
  }
}

// An L whose corner list begins at its inner corner: a fan from there would
// cover the notch.
TEST_F(ObjModelTest, AConcavePolygonIsCutIntoTrianglesWithinIt) {
  const auto l = Load("v 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nv 0 0 0\nv 2 0 0\nv 0 0 1\nf 1 2 3 4 5 6\nf 5 6 7\n");
  ASSERT_TRUE(l);
  for (auto [x, y] : {std::pair{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}, {1.9f, 0.9f}, {0.1f, 1.9f}}) {
    SCOPED_TRACE(testing::Message() << "inside at " << x << "," << y);
    const auto hit = ShootDown(*l, x, y);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->point.z, 0.0f);
  }
  for (auto [x, y] : {std::pair{1.2f, 1.2f}, {1.5f, 1.5f}, {1.9f, 1.9f}}) {
    SCOPED_TRACE(testing::Message() << "in the notch at " << x << "," << y);
    EXPECT_FALSE(ShootDown(*l, x, y));
  }
}

// The same shape, an uneven wedge, with Y up and with Z up: either, read
// with its up axis, is the same model to the bit.
TEST_F(ObjModelTest, AYUpFileAndAZUpFileAreTheSameModelWithTheirUpAxis) {
  const Point3 corners[] = {{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1.5f}, {3, 2, 0.5f}};
  std::string zUp, yUp;
  for (const Point3& c : corners) {
    zUp += "v " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z) + "\n";
    yUp += "v " + std::to_string(c.x) + " " + std::to_string(c.z) + " " + std::to_string(-c.y) + "\n";
  }
  const std::string faces = "f 1 2 4\nf 1 4 3\nf 1 3 2\nf 2 5 4\nf 3 4 5\nf 2 3 5\n";
  const auto a = Load(zUp + faces, UpAxis::kZ), b = Load(yUp + faces, UpAxis::kY);
  const auto c = Load(yUp + faces, UpAxis::kZ);  // read with the wrong axis
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->Bounds().pmin, b->Bounds().pmin);
  EXPECT_EQ(a->Bounds().pmax, b->Bounds().pmax);
  EXPECT_EQ(b->Bounds().pmax, Point3(3, 2, 1.5f)) << "+Y of the file is +Z, its -Z is +Y";
  EXPECT_NE(c->Bounds().pmax, Point3(3, 2, 1.5f));
  for (float x = 0.1f; x < 3; x += 0.4f) {
    for (float y = 0.1f; y < 2; y += 0.3f) {
      const auto ha = ShootDown(*a, x, y), hb = ShootDown(*b, x, y);
      ASSERT_EQ(bool(ha), bool(hb)) << x << "," << y;
      if (ha) {
        EXPECT_EQ(ha->point, hb->point);
      }
    }
  }
}

// A roof of two faces that share their ridge along Y: without normals in
// the file, the ridge's normal is the mean of the two faces'; with them, it
// is the file's, made of unit length.
TEST_F(ObjModelTest, NormalsAreTheFilesOrSmoothedFromTheFacesAroundAVertex) {
  const std::string roof = "v -1 -1 0\nv 0 -1 1\nv 1 -1 0\nv -1 1 0\nv 0 1 1\nv 1 1 0\n";
  const auto smooth = Load(roof + "f 1 2 5 4\nf 2 3 6 5\n");
  const auto given = Load(roof + "vn 0 0 2\nvn 0 3 4\nf 1//1 2//1 5//1 4//1\nf 2//2 3//2 6//2 5//2\n");
  ASSERT_TRUE(smooth && given);
  const float s = std::sqrt(0.5f);
  const struct {
    float x;
    Point3 smooth, given;
  } cases[] = {
      {0.0f, Point3(0, 0, 1), Point3(0, 0, 1)},  // on the ridge: the mean; the first face's normal
      {-0.999f, Point3(-s, 0, s), Point3(0, 0, 1)},
      {0.999f, Point3(s, 0, s), Point3(0, 0.6f, 0.8f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x);
    const auto a = ShootDown(*smooth, c.x, 0.0f), b = ShootDown(*given, c.x, 0.0f);
    ASSERT_TRUE(a && b);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(a->normal[k], c.smooth[k], 2e-3f) << "smoothed, axis " << k;
      EXPECT_NEAR(b->normal[k], c.given[k], 2e-3f) << "the file's, axis " << k;
    }
  }
}

// Comments, materials, groups, texture coordinates, colours, and lines the
// library would read at a cost or wrongly (a tag, a skin weight whose joint
// is beyond an int, a smoothing group beyond 32 bits), lines and points.
TEST_F(ObjModelTest, WhatIsNoGeometryIsPassedOver) {
  const auto model = Load(
      "# a comment\n\nmtllib missing.mtl\no box\ng side\ns 1\nusemtl red\nvt 0.5 0.5\nv 0 0 0   \n"
      "v 1 0 0 # a vertex's comment\n  v\t0 1 0\nv 0 0 1 1 0.5 0.25 0.125\nt crease 1/0/0 7\nvw 1 1e99 0.5\n"
      "s 99999999999\nf 1/1 2/1 3/1\n"
      "f -4 -3 -1\nl 1 2\np 3\nv 1e-50 -0 +.5e-0\n");
  ASSERT_TRUE(model);
  EXPECT_EQ(model->Bounds().pmax, Point3(1, 1, 1));
}

struct Refusal {
  const char* name;
  std::string text;
  std::string message;  // after "PATH: "
};

TEST_F(ObjModelTest, DamagedFilesAreRefusedWithWhatAndWhere) {
  const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  const Refusal cases[] = {
      {"an empty file", "", "the file is empty"},
      {"points and lines only", triangle + "l 1 2\nl 2 3\np 1\n",
       "no faces to render: it has 3 vertices, 2 lines and 1 point"},
      {"faces of two corners", triangle + "f 1 2\n", "no triangles: each of its faces has fewer than three corners"},
      {"one triangle of no area", triangle + "v 2 0 0\nf 1 2 4\n", "none of its 1 triangle has an area"},
      {"NaN", "v 0 0 0\nv 1 nan 0\nv 0 1 0\nf 1 2 3\n", "line 2: v 1 nan 0: 'nan' is not a finite number"},
      {"infinity", "v inf 0 0\n" + triangle + "f 1 2 3\n", "line 1: v inf 0 0: 'inf' is not a finite number"},
      {"just beyond a float", "v 0 3.41e38 0\n" + triangle + "f 1 2 3\n",
       "line 1: v 0 3.41e38 0: '3.41e38' is not a finite number"},
      {"beyond a float", "v 1e39 0 0\n" + triangle + "f 1 2 3\n", "line 1: v 1e39 0 0: '1e39' is not a finite number"},
      {"a number that stops short", "vn 1.#QNAN 0 0\n" + triangle + "f 1//1 2//1 3//1\n", "line 1: vn 1.#QNAN 0 0: '1.#QNAN' is not a finite number"},
      {"an empty exponent", "v 1e 0 0\n" + triangle + "f 1 2 3\n", "line 1: v 1e 0 0: '1e' is not a finite number"},
      {"two coordinates", "v 1 2\n" + triangle + "f 1 2 3\n", "line 1: v 1 2: a vertex needs three coordinates"},
      {"a NUL byte, lines ended by CR", "v 0 0 0\rv 1 0 0\rv 0 1" + std::string(1, '\0') + " 0\rf 1 2 3\r", "line 3: v 0 1\\x00 0: '1\\x00' is not a finite number"},
      {"a CR LF across the reader's blocks of 64 KiB", "#" + std::string(65534, 'x') + "\r\n" + triangle + "f 1 2 4\r\n",
       "line 5: f 1 2 4: vertex index 4 is out of range: 3 vertices come before it"},
      {"an index beyond the vertices", triangle + "f 1 2 4\n",
       "line 4: f 1 2 4: vertex index 4 is out of range: 3 vertices come before it"},
      {"a vertex that comes later", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n",
       "line 3: f 1 2 3: vertex index 3 is out of range: 2 vertices come before it"},
      {"a relative index too far back", triangle + "f -1 -2 -4\n",
       "line 4: f -1 -2 -4: vertex index -4 is out of range: 3 vertices come before it"},
      {"an index of 32 bits", triangle + "f 1 2 4294967295\n",
       "line 4: f 1 2 4294967295: vertex index 4294967295 is out of range: 3 vertices come before it"},
      {"a normal index beyond the normals", triangle + "vn 0 0 1\nf 1//1 2//1 3//2\n",
       "line 5: f 1//1 2//1 3//2: normal index 2 is out of range: 1 normal comes before it"},
      {"index zero", triangle + "f 0 1 2\n",
       "line 4: f 0 1 2: '0' is not a corner (such as 4, 4/2, 4//3 or 4/2/3); indices count from 1"},
      {"four parts to a corner", triangle + "f 1/1/1/1 2 3\n",
       "line 4: f 1/1/1/1 2 3: '1/1/1/1' is not a corner (such as 4, 4/2, 4//3 or 4/2/3)"},
      {"a word for an index", triangle + "f 1 2 three\n",
       "line 4: f 1 2 three: 'three' is not a corner (such as 4, 4/2, 4//3 or 4/2/3); indices count from 1"},
      {"a long line, cut short", "v 0 0 " + std::string(100, '7') + "x\n",
       "line 1: v 0 0 7777777777777777777777777777777777...: '" + std::string(40, '7') + "...' is not a finite number"},
      {"coordinates too large for the renderer", "v 0 0 0\nv 3e9 0 0\nv 0 3e9 0\nv 0 0 3e9\nf 1 2 3\nf 1 2 4\n",
       "the model is too large: its corners lie up to 2.6e+09 units from its centre, more than 1e+09"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.File("model.obj");
    WriteBytes(path, c.text);
    EXPECT_EQ(RefusalOf(path), path + ": " + c.message);
  }
}

TEST(ModelFiles, FilesThatCannotBeReadAreRefusedWithTheReason) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("folder.obj"));
  WriteBytes(folder.File("file.obj"), "v 0 0 0\n");
  const struct {
    std::string path, message;
  } cases[] = {
      {folder.File("folder.obj"), "is a folder, not a file"},
      {folder.File("missing.glb"), "cannot open (No such file or directory)"},
      {folder.File("model.stl"), "not a model file: .obj, .gltf or .glb expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RefusalOf(c.path), c.path + ": " + c.message);
  }
}

}  // namespace
