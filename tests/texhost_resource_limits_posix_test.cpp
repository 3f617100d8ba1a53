// texhost under an address-space limit (ulimit -v): a thread the system
// refuses is a clear error with status 1, never an abort; a large picture
// needs little memory, and a model's file memory in proportion to its size.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/model_files.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

ProcessResult RunTexhostLimited(const std::string& kilobytes, const std::string& args) {
  return RunProcess("/bin/sh", {"-c", "ulimit -v " + kilobytes + " && exec \"$0\" " + args, TEXHOST_PROGRAM});
}

// 1024 threads' stacks do not fit in 1 GB.
TEST(TexhostUnderLimits, ThreadThatCannotStartIsAnError) {
  TempFolder folder;
  const ProcessResult r = RunTexhostLimited("1000000", "render --threads 1024 --size 8x8 -o " + folder.File("a.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: cannot start a render thread: Resource temporarily unavailable\n");
  EXPECT_TRUE(folder.Names().empty());
}

// The picture is rendered and written a band of rows at a time: 8192 x 4096
// pixels, whose floats alone would be 512 MiB, take far less than 100 MB.
TEST(TexhostUnderLimits, ALargePictureRendersInTheMemoryOfABand) {
  TempFolder folder;
  const std::string path = folder.File("a.png");
  const ProcessResult r = RunTexhostLimited("100000", "render --size 8192x4096 --threads 2 -o " + path);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // The width and the height of the header's first chunk, big-endian.
  EXPECT_EQ(std::vector<unsigned char>(header + 16, header + 24),
            (std::vector<unsigned char>{0, 0, 0x20, 0, 0, 0, 0x10, 0}));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"a.png"});
}

// Small files that claim much: what texhost makes of them stays in
// proportion to their size, well within 300 MB. Subdivision tags, which the
// OBJ library would copy into every group of faces (2 GB for this file of
// 95 KB), are passed over; counts that a glTF file claims beyond its buffers
// are refused before anything is made for them.
TEST(TexhostUnderLimits, ModelFilesTakeMemoryInProportionToTheirSize) {
  TempFolder folder;
  std::string tags = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n";
  for (int i = 0; i < 2000; ++i) tags += "t crease 8192/8192/8192\n";
  for (int i = 0; i < 2000; ++i) tags += "g group" + std::to_string(i) + "\nf 1 2 3\nf 1 2 4\n";
  WriteBytes(folder.File("tags.obj"), tags);
  GltfModel model;
  model.meshes = {GltfMesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, 4}};
  model.nodes = {{0, {}, ""}};
  model.roots = {0};
  GltfParts parts = EncodeGltf(model, "");
  parts.json.replace(parts.json.find("\"count\":3"), 9, "\"count\":2000000000");
  WriteBytes(folder.File("claims.glb"), GlbBytes(parts.json, parts.buffer));

  ProcessResult r = RunTexhostLimited("300000", "render --threads 1 --size 8x8 --object " + folder.File("tags.obj") +
                                                    " -o " + folder.File("tags.png"));
  EXPECT_EQ(r.status, 0) << r.err;
  r = RunTexhostLimited("300000", "render --threads 1 --size 8x8 --object " + folder.File("claims.glb") + " -o " +
                                      folder.File("claims.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: " + folder.File("claims.glb") +
                       ": accessor 0 (POSITION of mesh 0, primitive 0): 2000000000 elements of 12 bytes, 12 apart, "
                       "take bytes 0 to 24000000000 of buffer view 0, which has 36\n");
}

}  // namespace
