// InitCommonControls is observable, so that a library's start-up can be
// checked for calling it.
#include <windows.h>
#include <commctrl.h>
#include <win32/common_controls.h>

#include <gtest/gtest.h>

namespace {

TEST(CommonControlsTest, CountsEachInitialisation) {
  const int before = win32::InitCommonControlsCallCount();
  InitCommonControls();
  EXPECT_EQ(win32::InitCommonControlsCallCount(), before + 1);
  InitCommonControls();
  EXPECT_EQ(win32::InitCommonControlsCallCount(), before + 2);
}

}  // namespace
