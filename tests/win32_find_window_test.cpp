// FindWindowA: top-level windows, shown or hidden, by class and by title.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/window_queries.h"

namespace {

class FindWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTestClass("FindWindowTestClass", DefWindowProcA); }

  void SetUp() override {
    first_ = Make("Find Me", WS_POPUP | WS_VISIBLE);
    second_ = Make("Another One", WS_POPUP);
    child_ = CreateWindowExA(0, "FindWindowTestClass", "Inner Child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, first_,
                             nullptr, nullptr, nullptr);
    ASSERT_TRUE(first_ && second_ && child_);
  }
  void TearDown() override {
    DestroyWindow(first_);
    DestroyWindow(second_);
  }
  static HWND Make(const char* title, DWORD style) {
    return CreateWindowExA(0, "FindWindowTestClass", title, style, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  }

  HWND first_ = nullptr;
  HWND second_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(FindWindowTest, FindsATopLevelWindowByClassAndTitleWhateverTheCase) {
  EXPECT_EQ(FindWindowA("FindWindowTestClass", "Find Me"), first_);
  EXPECT_EQ(FindWindowA("findwindowtestclass", "FIND ME"), first_);
  EXPECT_EQ(FindWindowA(nullptr, "find me"), first_);
  EXPECT_EQ(FindWindowA("FindWindowTestClass", "Another One"), second_) << "hidden windows are found too";
  SetWindowTextA(second_, "Renamed");
  EXPECT_EQ(FindWindowA(nullptr, "Renamed"), second_);
  EXPECT_EQ(FindWindowA(nullptr, "Another One"), nullptr);
}

TEST_F(FindWindowTest, FindsNeitherChildWindowsNorWindowsOfAnotherClassOrAnUnknownClass) {
  SetLastError(0);
  EXPECT_EQ(FindWindowA(nullptr, "Inner Child"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_EQ(FindWindowA("Static", "Find Me"), nullptr);
  SetLastError(0);
  EXPECT_EQ(FindWindowA("NoSuchClassAnywhere", nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  DestroyWindow(first_);
  EXPECT_EQ(FindWindowA(nullptr, "Find Me"), nullptr);
}

}  // namespace
