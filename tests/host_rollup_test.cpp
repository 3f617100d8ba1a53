// The material editor's rollup panel.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/customcontrols.h"
#include "host/diagnostics.h"
#include "host/mtlbase.h"
#include "host/paramblock.h"
#include "host/reference.h"
#include "host/rollup_panel.h"
#include "resource.h"
#include "support/window_queries.h"

namespace {

// Written by the page procedure and read straight after AddRollupPage returns, so a page
// initialised later would leave the old number here.
LPARAM paramAtInit = 0;

INT_PTR CALLBACK PlainPageProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) paramAtInit = lParam;
  return message == WM_INITDIALOG;
}

class RollupPanelTest : public testing::Test {
 protected:
  // A library with the plug-in's resources stands for the plug-in.
  static void SetUpTestSuite() {
    module_ = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
    InitCustomControls(module_);
  }
  static void TearDownTestSuite() { FreeLibrary(module_); }
  void SetUp() override {
    // A library that did not load shows up here, and the fatal failure keeps the test body from
    // running with a null module.
    ASSERT_NE(module_, nullptr) << GetLastError();
    editor_ = CreateWindowExA(0, "Static", "editor", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr, nullptr,
                              nullptr);
  }
  void TearDown() override {
    host::SetAnimateMode(false);
    // The panels are locals of the tests, so they have ended by the time their parent window goes.
    DestroyWindow(editor_);
  }

  static inline HINSTANCE module_ = nullptr;
  HWND editor_ = nullptr;
};

TEST_F(RollupPanelTest, PagesAreMadeFromTheirTemplatesInOrderAndInitialisedBeforeTheCallReturns) {
  host::RollupPanel panel(editor_);
  HWND about = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), PlainPageProc, "About", 11);
  EXPECT_EQ(paramAtInit, 11);
  HWND params = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), PlainPageProc, "Parameters", 22);
  EXPECT_EQ(paramAtInit, 22);
  // No template has the id 999: the call returns null and must not leave a page behind, so the
  // size checked next is still 2.
  EXPECT_EQ(panel.AddRollupPage(module_, MAKEINTRESOURCEA(999), PlainPageProc, "Missing", 33), nullptr);
  ASSERT_EQ(panel.Pages().size(), 2u);
  EXPECT_EQ(panel.Pages()[0].window, about);
  EXPECT_EQ(panel.Pages()[0].title, "About");
  EXPECT_EQ(panel.Pages()[1].window, params);
  EXPECT_EQ(panel.Pages()[1].title, "Parameters");
  EXPECT_EQ(GetParent(params), editor_);
  // Tied to the dialog template, so adding or removing a control there changes this number.
  EXPECT_EQ(ChildrenOf(params).size(), 13u);

  panel.Clear();
  EXPECT_FALSE(IsWindow(about));
  EXPECT_FALSE(IsWindow(params));
  EXPECT_TRUE(panel.Pages().empty());
}

// Pointer positions in the page's own coordinates, which move with the page.
LPARAM At(HWND page, int screenY) {
  POINT point{5, screenY};
  ScreenToClient(page, &point);
  return MAKELONG(point.x, point.y);
}

int ScreenTop(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.top;
}

TEST_F(RollupPanelTest, ADragOverAPageScrollsThePanelWithinWhatTheWindowDoesNotShow) {
  host::RollupPanel panel(editor_);
  int heard = 0;
  panel.SetScrollListener([&] { ++heard; });
  HWND page = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), PlainPageProc, "About");
  const LONG height = panel.Bounds().bottom;
  // The popup has no border, so its client area becomes 40 pixels shorter than the panel, and that
  // is how far the panel can scroll.
  SetWindowPos(editor_, nullptr, 0, 0, 400, height - 40, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(panel.MaxScrollOffset(), 40);
  const int top = ScreenTop(page);

  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, At(page, top + 50));  // no button: no scroll
  panel.RollupMouseMessage(page, WM_LBUTTONDOWN, 0, At(page, top + 50));
  // The pointer goes from top + 50 to top + 20, 30 pixels up, so the offset becomes 30.
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, At(page, top + 20));
  EXPECT_EQ(panel.ScrollOffset(), 30);
  EXPECT_EQ(ScreenTop(page), top - 30) << "the page follows the pointer";
  EXPECT_EQ(panel.Bounds().bottom, height - 30);
  // This is 150 pixels above the press, but only 40 are available.
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, At(page, top - 100));  // never past the bottom
  EXPECT_EQ(panel.ScrollOffset(), 40);
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, At(page, top + 200));  // never above the top
  EXPECT_EQ(panel.ScrollOffset(), 0);
  EXPECT_EQ(ScreenTop(page), top);
  panel.RollupMouseMessage(page, WM_LBUTTONUP, 0, At(page, top + 200));
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, At(page, top));
  EXPECT_EQ(panel.ScrollOffset(), 0);
  // The offset changed three times, to 30, 40 and 0. The moves before the press and after the
  // release are not heard.
  EXPECT_EQ(heard, 3);
}

TEST_F(RollupPanelTest, ScrollingIsHeldWithinThePanelAndEndsWithItsPages) {
  host::RollupPanel panel(editor_);
  panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), PlainPageProc, "About");
  panel.ScrollTo(10);
  EXPECT_EQ(panel.ScrollOffset(), 0) << "the window shows the whole panel";
  HWND params = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), PlainPageProc, "Parameters");
  // Leaves 60 pixels for both pages, so that there is something to scroll.
  SetWindowPos(editor_, nullptr, 0, 0, 400, 60, SWP_NOMOVE | SWP_NOZORDER);
  const RECT unscrolled = RectInParent(params);
  panel.ScrollTo(25);
  EXPECT_EQ(panel.ScrollOffset(), 25);
  EXPECT_EQ(RectInParent(params).top, unscrolled.top - 25);
  panel.ScrollTo(-5);
  EXPECT_EQ(panel.ScrollOffset(), 0);
  panel.ScrollTo(100000);
  EXPECT_EQ(panel.ScrollOffset(), panel.MaxScrollOffset());
  // At the largest offset the panel's bottom edge meets the bottom of the 60 pixel window.
  EXPECT_EQ(panel.Bounds().bottom, 60);

  // Without pages there is nothing to scroll, so an offset left over from the old pages must not
  // shift the next ones.
  panel.Clear();
  EXPECT_EQ(panel.ScrollOffset(), 0);
  EXPECT_EQ(panel.MaxScrollOffset(), 0);
}

TEST_F(RollupPanelTest, MtlChangedIsCountedAndHeard) {
  host::RollupPanel panel(editor_);
  int heard = 0;
  panel.SetMtlChangedListener([&] { ++heard; });
  panel.MtlChanged();
  panel.MtlChanged();
  EXPECT_EQ(panel.MtlChangedCount(), 2);
  // The listener runs once per call, within the call, so two changes are not merged into one.
  EXPECT_EQ(heard, 2);
}

}  // namespace
