/*
 * Supplies scene tests with the loaded plugin library and with scene files built from plain
 * records. EncodeRecords lays the records out as nested chunks in memory, and WriteRecords saves
 * those bytes to disk. Indexes and versions are written as given, so a test can describe a scene
 * that does not hold together.
 */
#include "support/scene_fixture.h"

#include <fstream>

#include "host/chunks.h"
#include "scene/format.h"

std::unique_ptr<texhost::PluginLibrary> PluginSuite::library;

void PluginSuite::SetUpTestSuite() {
  std::string error;
  library = texhost::PluginLibrary::Open(std::string(TRIHUE_BIN_DIR) + "/TRIHUE.DLT", &error);
  // Not fatal here: the library stays null, and SetUp then stops each test of the suite.
  if (!library) ADD_FAILURE() << error;
}

void PluginSuite::TearDownTestSuite() { library.reset(); }

std::vector<unsigned char> EncodeRecords(const SceneRecords& scene) {
  using namespace texhost::scene_format;
  host::ChunkWriter w;
  // The signature stands before the first chunk and has no header of its own.
  w.WriteRaw(kSignature, sizeof kSignature);
  w.BeginChunk(kVersionChunk);
  // Two 16-bit numbers, low byte first: version 1.0 becomes 01 00 00 00.
  const unsigned char version[4] = {BYTE(scene.major), BYTE(scene.major >> 8), BYTE(scene.minor), BYTE(scene.minor >> 8)};
  w.Write(version, 4, nullptr);
  w.EndChunk();
  w.BeginChunk(kObjectsChunk);
  for (const ObjectRecord& o : scene.objects) {
    w.BeginChunk(kObjectChunk);
    w.BeginChunk(kClassChunk);
    host::WriteU32(&w, o.superClass);
    host::WriteU32(&w, o.classId.PartA());
    host::WriteU32(&w, o.classId.PartB());
    host::WriteString(&w, o.className);
    w.EndChunk();
    w.BeginChunk(kDataChunk);
    // An object without data still gets its data chunk, only empty.
    if (!o.data.empty()) w.Write(o.data.data(), ULONG(o.data.size()), nullptr);
    w.EndChunk();
    w.BeginChunk(kReferencesChunk);
    // The count comes first, then that many signed indexes.
    host::WriteU32(&w, ULONG(o.refs.size()));
    for (int32_t r : o.refs) host::WriteI32(&w, r);
    w.EndChunk();
    w.EndChunk();
  }
  w.EndChunk();
  w.BeginChunk(kSlotsChunk);
  for (const auto& [name, index] : scene.slots) {
    w.BeginChunk(kSlotChunk);
    host::WriteString(&w, name);
    host::WriteI32(&w, index);
    w.EndChunk();
  }
  w.EndChunk();
  EXPECT_FALSE(w.Failed()) << w.Error();
  return w.Bytes();
}

void WriteRecords(const SceneRecords& scene, const std::string& path) {
  const std::vector<unsigned char> bytes = EncodeRecords(scene);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  EXPECT_TRUE(file.good()) << path;
}

std::vector<unsigned char> TrihueDataNamed(const std::string& name) {
  constexpr USHORT kMtlBaseChunk = 0x5000, kNameChunk = 0x4000;
  host::ChunkWriter w;
  // The name chunk sits inside the base part's chunk, and no 0x5001 chunk follows.
  w.BeginChunk(kMtlBaseChunk);
  w.BeginChunk(kNameChunk);
  host::WriteString(&w, name);
  w.EndChunk();
  w.EndChunk();
  EXPECT_FALSE(w.Failed()) << w.Error();
  return w.Bytes();
}
