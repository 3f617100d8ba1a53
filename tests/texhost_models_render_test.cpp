// texhost with a model read from a file, end to end: render --object FILE
// shows it as it shows the built-in objects, and the editor's object
// command reads it; a file that cannot be read is an error of status 1 that
// names it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "support/model_files.h"
#include "support/obj_text.h"
#include "support/png_reader.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

constexpr char kBoxOfTwelveTriangles[] =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\nf 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n";

class ModelRenderTest : public testing::Test {
 protected:
  PngPixels Render(const std::vector<std::string>& options, const std::string& name) {
    std::vector<std::string> args = {"render", "--size", "96x80", "--threads", "2"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-o", folder_.File(name)});
    const ProcessResult r = RunTexhost(args);
    EXPECT_EQ(r.status, 0) << r.err;
    PngPixels png = ReadPng(folder_.File(name));
    EXPECT_TRUE(png.ok) << png.error;
    return png;
  }
  std::string Write(const std::string& name, const std::string& text) {
    WriteBytes(folder_.File(name), text);
    return folder_.File(name);
  }

  TempFolder folder_;
};

// How two pictures of one size differ: the pixels whose coverage differs,
// and the largest and the mean difference of a colour channel elsewhere.
struct PictureDifference {
  int coverage = 0;
  int largest = 0;
  double mean = 0;
};

PictureDifference Compare(const PngPixels& a, const PngPixels& b) {
  PictureDifference d;
  long sum = 0, counted = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y)[3] != b.At(x, y)[3]) {
        ++d.coverage;
        continue;
      }
      for (int k = 0; k < 3; ++k) {
        const int diff = std::abs(int(a.At(x, y)[k]) - int(b.At(x, y)[k]));
        d.largest = std::max(d.largest, diff);
        sum += diff;
        ++counted;
      }
    }
  }
  d.mean = counted ? double(sum) / double(counted) : 0;
  return d;
}

// The same surface, found by other arithmetic (a triangle's corners
// weighted, the box's slabs): a channel may round the other way.
TEST_F(ModelRenderTest, AnObjBoxOfTwelveTrianglesRendersFlatAsTheBuiltInBox) {
  const std::string box = Write("box.obj", kBoxOfTwelveTriangles);
  for (const std::vector<std::string>& view : {std::vector<std::string>{}, {"--ortho", "3"}}) {
    SCOPED_TRACE(view.empty() ? "the default camera" : "orthographic");
    std::vector<std::string> model = {"--object", box, "--up", "z", "--shading", "flat"}, builtIn = {"--object", "box", "--shading", "flat"};
    model.insert(model.end(), view.begin(), view.end());
    builtIn.insert(builtIn.end(), view.begin(), view.end());
    const PictureDifference d = Compare(Render(model, "model.png"), Render(builtIn, "builtin.png"));
    EXPECT_EQ(d.coverage, 0);
    EXPECT_LE(d.largest, 1);
    EXPECT_LT(d.mean, 0.01);
  }
}

// Lit, with the normals smoothed from its faces: within a few levels of the
// built-in sphere, and covering the same pixels but a few along the
// silhouette.
TEST_F(ModelRenderTest, AFinelyTessellatedSphereRendersCloseToTheBuiltInSphere) {
  const std::string sphere = Write("sphere.obj", UvSphereObj(96, 192));
  for (const char* shading : {"flat", "lit"}) {
    SCOPED_TRACE(shading);
    const PictureDifference d = Compare(Render({"--object", sphere, "--up", "z", "--samples", "4", "--shading", shading}, "model.png"),
                                        Render({"--object", "sphere", "--samples", "4", "--shading", shading}, "builtin.png"));
    EXPECT_LE(d.coverage, 8);
    EXPECT_LE(d.largest, 3);
    EXPECT_LT(d.mean, 0.1);
  }
}

// The file's +Y is +Z with --up y, the default; its -Z is +Y.
TEST_F(ModelRenderTest, AYUpFileAndAZUpFileGiveTheSamePictureWithTheRightUp) {
  const std::string zUp = Write("z.obj", "v 0 0 0\nv 2 0 0\nv 0 1 0\nv 0 0 3\nf 1 2 4\nf 1 3 2\nf 1 4 3\nf 2 3 4\n");
  const std::string yUp = Write("y.obj", "v 0 0 0\nv 2 0 0\nv 0 0 -1\nv 0 3 0\nf 1 2 4\nf 1 3 2\nf 1 4 3\nf 2 3 4\n");
  const PngPixels z = Render({"--object", zUp, "--up", "z"}, "z.png");
  EXPECT_EQ(Render({"--object", yUp}, "y.png").rgba, z.rgba);
  EXPECT_EQ(Render({"--object", yUp, "--up", "y"}, "y.png").rgba, z.rgba);
  EXPECT_NE(Render({"--object", yUp, "--up", "z"}, "wrong.png").rgba, z.rgba);
}

// glTF is +Y up: its model is the OBJ file's read with --up y.
TEST_F(ModelRenderTest, AGlbAndAnObjFileOfOneModelGiveTheSamePicture) {
  GltfModel model;
  model.meshes = {GltfMesh{{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 3}}, {}, {0, 1, 3, 0, 2, 1, 0, 3, 2, 1, 2, 3}}};
  model.nodes = {{0, {}, ""}};
  model.roots = {0};
  const std::string glb = WriteGltf(folder_.Path(), "model", model, GltfLayout::kBinary);
  const std::string obj = Write("model.obj", "v 0 0 0\nv 2 0 0\nv 0 1 0\nv 0 0 3\nf 1 2 4\nf 1 3 2\nf 1 4 3\nf 2 3 4\n");
  EXPECT_EQ(Render({"--object", glb, "--shading", "flat"}, "glb.png").rgba,
            Render({"--object", obj, "--up", "y", "--shading", "flat"}, "obj.png").rgba);
}

TEST_F(ModelRenderTest, ModelsThatCannotBeShownAreErrorsThatNameTheFile) {
  const std::string damaged = Write("damaged.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n");
  const std::string box = Write("box.obj", kBoxOfTwelveTriangles);
  const std::string out = folder_.File("out.png");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--object", damaged}, 1,
       "texhost: error: " + damaged + ": line 4: f 1 2 4: vertex index 4 is out of range: 3 vertices come before it\n"},
      {{"--object", folder_.File("missing.gltf")}, 1,
       "texhost: error: " + folder_.File("missing.gltf") + ": cannot open (No such file or directory)\n"},
      {{"--object", "box.stl"}, 2,
       "texhost render: error: --object box.stl: no such object; a model file ends in .obj, .gltf or .glb\n"
       "(see 'texhost render --help')\n"},
      {{"--object", box, "--up", "x"}, 2,
       "texhost render: error: --up x: y or z expected (the OBJ file's axis that is up)\n(see 'texhost render --help')\n"},
      {{"--object", "teapot", "--up", "z"}, 2,
       "texhost render: error: --up goes with --object FILE.obj: glTF files are +Y up by definition, the built-in "
       "objects +Z\n(see 'texhost render --help')\n"},
      {{"--object", box, "--ortho", "100", "--size", "64x64"}, 2,
       "texhost render: error: --ortho 100 with --size 64x64: the object would be 1.28 pixels across, and needs 3 "
       "(--ortho at most 42.6667)\n(see 'texhost render --help')\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", out});
    const ProcessResult r = RunTexhost(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(folder_.Names().count("out.png"), 0u);
  }
}

TEST(ModelHelp, RenderAndEditDescribeModelFiles) {
  for (const char* command : {"render", "edit"}) {
    SCOPED_TRACE(command);
    const ProcessResult r = RunTexhost({command, "--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* text : {"--object NAME|FILE", "--up y|z", ".gltf", ".glb"}) {
      EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
  }
}

// Without the window there is no sample slot: object reads and checks the
// model, and a model that cannot be read fails the line.
TEST_F(ModelRenderTest, TheScriptedEditorReadsAndChecksTheModelsItIsGiven) {
  const std::string box = Write("box.obj", kBoxOfTwelveTriangles);
  const std::string damaged = Write("damaged.glb", "glTF");
  ProcessResult r = RunTexhost({"edit", "--object", box}, "object " + box + "\nobject teapot\nshow\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 14), "path \"Map #1\"\n");
  r = RunTexhost({"edit"}, "show\nobject " + damaged + "\nshow\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: standard input line 2: " + damaged +
                       ": offset 0: the file has 4 bytes, fewer than a binary glTF header's 12\n");
  r = RunTexhost({"edit"}, "object dodecahedron\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: standard input line 1: object dodecahedron: no such object; a model file ends in "
                   ".obj, .gltf or .glb\n");
  r = RunTexhost({"edit", "--object", damaged}, "show\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty()) << "the model is read before the session begins";
}

}  // namespace
