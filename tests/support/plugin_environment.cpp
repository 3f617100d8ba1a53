#include "support/plugin_environment.h"

#include <gtest/gtest.h>

#include "trihue_plugin.h"

namespace {

// The test program carries the plug-in's resources, as the library does.
class PluginEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(DllMain(TestPluginModule(), DLL_PROCESS_ATTACH, nullptr)); }
  void TearDown() override { DllMain(TestPluginModule(), DLL_PROCESS_DETACH, nullptr); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PluginEnvironment);

}  // namespace

HINSTANCE TestPluginModule() { return GetModuleHandleA(nullptr); }
