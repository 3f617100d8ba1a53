// FindWindowA: top-level windows, shown or hidden, by class and by title.
// FindWindowA looks at every program's windows on the desktop, and tests run
// side by side: each title carries the test program's process ID.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/window_queries.h"

namespace {

// In process 1234, "Find Me" becomes "Find Me 1234".
std::string Titled(const char* title) { return std::string(title) + " " + std::to_string(GetCurrentProcessId()); }

// Gives each test a visible and a hidden top-level window, and a child inside the visible one.
class FindWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTestClass("FindWindowTestClass", DefWindowProcA); }

  void SetUp() override {
    first_ = Make("Find Me", WS_POPUP | WS_VISIBLE);
    second_ = Make("Another One", WS_POPUP);
    child_ = CreateWindowExA(0, "FindWindowTestClass", Titled("Inner Child").c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 10,
                             10, first_, nullptr, nullptr, nullptr);
    ASSERT_TRUE(first_ && second_ && child_);
  }
  // Destroying first_ destroys child_ with it, so the child needs no call of its own. A test may
  // already have destroyed first_; the result is not checked.
  void TearDown() override {
    DestroyWindow(first_);
    DestroyWindow(second_);
  }
  static HWND Make(const char* title, DWORD style) {
    return CreateWindowExA(0, "FindWindowTestClass", Titled(title).c_str(), style, 0, 0, 50, 50, nullptr, nullptr,
                           nullptr, nullptr);
  }
  // A null class name matches windows of any class. The title gets the same suffix as in Make, so
  // callers pass the bare text.
  static HWND Find(const char* className, const char* title) {
    return FindWindowA(className, Titled(title).c_str());
  }

  HWND first_ = nullptr;
  HWND second_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(FindWindowTest, FindsATopLevelWindowByClassAndTitleWhateverTheCase) {
  EXPECT_EQ(Find("FindWindowTestClass", "Find Me"), first_);
  EXPECT_EQ(Find("findwindowtestclass", "FIND ME"), first_);
  EXPECT_EQ(Find(nullptr, "find me"), first_);
  EXPECT_EQ(Find("FindWindowTestClass", "Another One"), second_) << "hidden windows are found too";
  // The search goes by the current title: the new one is found and the old one no longer is.
  SetWindowTextA(second_, Titled("Renamed").c_str());
  EXPECT_EQ(Find(nullptr, "Renamed"), second_);
  EXPECT_EQ(Find(nullptr, "Another One"), nullptr);
}

TEST_F(FindWindowTest, FindsNeitherChildWindowsNorWindowsOfAnotherClassOrAnUnknownClass) {
  // Cleared first, so that the code read afterwards must come from the failed search. A title that
  // matches nothing sets the same code as an unknown class.
  SetLastError(0);
  EXPECT_EQ(Find(nullptr, "Inner Child"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_EQ(Find("Static", "Find Me"), nullptr);
  SetLastError(0);
  // With a null title any title would do, so the class name alone makes this search fail.
  EXPECT_EQ(FindWindowA("NoSuchClassAnywhere", nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  DestroyWindow(first_);
  EXPECT_EQ(Find(nullptr, "Find Me"), nullptr);
}

}  // namespace
