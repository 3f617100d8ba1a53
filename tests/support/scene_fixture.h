// The real TRIHUE.DLT loaded for a suite of scene tests, and scene files
// written record by record, for files that texhost itself would never write.
#ifndef TRIHUE_TESTS_SUPPORT_SCENE_FIXTURE_H
#define TRIHUE_TESTS_SUPPORT_SCENE_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/types.h"
#include "plugin_host/plugin_loader.h"

class PluginSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override { ASSERT_NE(library, nullptr) << "TRIHUE.DLT did not load"; }

  static std::unique_ptr<texhost::PluginLibrary> library;
};

constexpr Class_ID kTestTrihueID(0x43070A1B, 0x75D45F3B);

struct ObjectRecord {
  SClass_ID superClass = kTexmapSuperClass;
  Class_ID classId = kTestTrihueID;
  std::string className = "Trihue";
  std::vector<unsigned char> data;  // the object's own chunks
  std::vector<int32_t> refs;
};

struct SceneRecords {
  std::vector<ObjectRecord> objects;
  std::vector<std::pair<std::string, int32_t>> slots = {{"Map #1", 0}};
  uint16_t major = 1, minor = 0;
};

std::vector<unsigned char> EncodeRecords(const SceneRecords& scene);
// Writes the records to a scene file at `path`.
void WriteRecords(const SceneRecords& scene, const std::string& path);

// The data of a Trihue (ObjectRecord::data) that gives it a name.
std::vector<unsigned char> TrihueDataNamed(const std::string& name);

#endif
