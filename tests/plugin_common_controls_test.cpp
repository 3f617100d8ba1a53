// The process entry initialises the common controls once per attach; only
// libwin32 counts the calls of InitCommonControls.
#include <windows.h>
#include <win32/common_controls.h>

#include <gtest/gtest.h>

#include "support/plugin_environment.h"
#include "trihue_plugin.h"

namespace {

TEST(ProcessEntryCommonControls, ASecondAttachCallsNothingAndAReattachCallsInitCommonControlsOnce) {
  int before = win32::InitCommonControlsCallCount();
  EXPECT_EQ(DllMain(reinterpret_cast<HINSTANCE>(0x1234), DLL_PROCESS_ATTACH, nullptr), FALSE);
  EXPECT_EQ(win32::InitCommonControlsCallCount(), before);

  ASSERT_EQ(DllMain(TestPluginModule(), DLL_PROCESS_DETACH, nullptr), TRUE);
  before = win32::InitCommonControlsCallCount();
  ASSERT_EQ(DllMain(TestPluginModule(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(win32::InitCommonControlsCallCount(), before + 1);
}

}  // namespace
