#include "support/plugin_environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "trihue_plugin.h"
#include "win32/module.h"

namespace {

HINSTANCE testModule = nullptr;

class PluginEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::ifstream file(TRIHUE_RES_PATH, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << TRIHUE_RES_PATH;
    const std::vector<std::uint8_t> res((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    testModule = win32::CreateModuleFromResources(res, "TRIHUE.DLT", &error);
    ASSERT_NE(testModule, nullptr) << error;
    ASSERT_TRUE(DllMain(testModule, DLL_PROCESS_ATTACH, nullptr));
  }
  void TearDown() override {
    DllMain(testModule, DLL_PROCESS_DETACH, nullptr);
    win32::DestroyModule(testModule);
    testModule = nullptr;
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PluginEnvironment);

}  // namespace

HINSTANCE TestPluginModule() { return testModule; }
