// Where the rollup panel puts its pages and their title bars.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host/mtlbase.h"
#include "host/reference.h"
#include "host/rollup_layout.h"
#include "host/rollup_panel.h"
#include "support/host_window.h"
#include "support/rect_printer.h"
#include "support/window_queries.h"

namespace {

using host::RollupPageSize;
using host::RollupPlace;

struct LayoutCase {
  const char* name;
  std::vector<RollupPageSize> pages;
  POINT origin;
  // One entry for each page, in order. For the second of two pages: the first ends at 72, the gap
  // puts the title at 76, its 18 put the page at 94, and a height of 10 ends it at 104. Each title
  // is as wide as its own page.
  std::vector<RollupPlace> places;
  // Encloses the margins on all sides. The widest page counts, so 120 gives 128, and the last
  // bottom edge, 104, gives 108. Without pages, two side margins and one vertical margin remain: 8
  // by 4.
  RECT bounds;
};

// Margin 4, title bars 18 high, a gap of 4 between a page and the next title.
const LayoutCase kLayoutCases[] = {
    {"no pages", {}, {0, 0}, {}, {0, 0, 8, 4}},
    {"one page", {{100, 50}}, {0, 0}, {{{4, 4, 104, 22}, {4, 22, 104, 72}}}, {0, 0, 108, 76}},
    {"pages of two widths",
     {{100, 50}, {120, 10}},
     {0, 0},
     {{{4, 4, 104, 22}, {4, 22, 104, 72}}, {{4, 76, 124, 94}, {4, 94, 124, 104}}},
     {0, 0, 128, 108}},
    {"moved by its origin, as a scroll or controls above it move it",
     {{100, 50}},
     {10, -30},
     {{{14, -26, 114, -8}, {14, -8, 114, 42}}},
     {10, -30, 118, 46}},
};

TEST(RollupLayout, StacksPagesUnderTheirTitleBarsInsideTheMargin) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    const host::RollupLayout layout = host::LayOutRollup(c.pages, c.origin);
    // Must stop the test on a mismatch, since the loop indexes both lists by the expected count.
    ASSERT_EQ(layout.places.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(layout.places[i].title, c.places[i].title);
      EXPECT_EQ(layout.places[i].page, c.places[i].page);
    }
    EXPECT_EQ(layout.bounds, c.bounds);
  }
}

// The rectangle is in screen coordinates, but only differences are used, so the window's position
// does not matter.
RollupPageSize SizeOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

// Returning true for WM_INITDIALOG lets the dialog manager set the default focus; false for the
// rest leaves them to its default handling.
INT_PTR CALLBACK NoPageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Two coordinate generators each add libhost's own Coordinates page.
class RollupPanelPlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    for (host::RefHolder& holder : holders_) {
      XYZGen* gen = GetNewDefaultXYZGen();
      holder.Reset(gen);
      dialogs_.push_back(gen->CreateParamDlg(editor_.get(), &panel_));
      ASSERT_NE(dialogs_.back(), nullptr);
    }
  }
  // The dialogs end while the panel, the generators and the editor window still exist.
  void TearDown() override {
    for (ParamDlg* dlg : dialogs_) dlg->DeleteThis();
  }

  // Members are destroyed in reverse order, so the holders and the panel go before the window the
  // panel was given.
  HostWindow editor_;
  host::RollupPanel panel_{editor_.get()};
  host::RefHolder holders_[2];
  std::vector<ParamDlg*> dialogs_;
};

TEST_F(RollupPanelPlacementTest, EachPageSitsUnderATitleBarOfItsOwnWhereTheLayoutPutsThem) {
  const std::vector<host::RollupPanel::Page>& pages = panel_.Pages();
  ASSERT_EQ(pages.size(), 2u);
  // Built from the real window sizes, so the expected places hold whatever size the dialog font
  // gives a page. The origin is zero because nothing has been scrolled.
  const host::RollupLayout layout = host::LayOutRollup({SizeOf(pages[0].window), SizeOf(pages[1].window)}, {0, 0});
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetParent(pages[i].titleBar), editor_.get());
    EXPECT_STRCASEEQ(ClassNameOf(pages[i].titleBar).c_str(), "Button");
    EXPECT_EQ(TextOf(pages[i].titleBar), "Coordinates");
    EXPECT_TRUE(IsWindowVisible(pages[i].titleBar));
    EXPECT_EQ(RectInParent(pages[i].titleBar), layout.places[i].title);
    EXPECT_EQ(RectInParent(pages[i].window), layout.places[i].page);
  }
  EXPECT_EQ(panel_.Bounds(), layout.bounds);
}

TEST_F(RollupPanelPlacementTest, APageThatCannotBeMadeLeavesNoTitleBarAndClearEndsThemAll) {
  const std::vector<HWND> before = ChildrenOf(editor_.get());
  // Two pages, each with its own title bar.
  EXPECT_EQ(before.size(), 4u);
  EXPECT_EQ(panel_.AddRollupPage(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999), NoPageProc, "Missing"), nullptr);
  // Compares the handles themselves, so a title bar left behind by the failed page would show up.
  EXPECT_EQ(ChildrenOf(editor_.get()), before);
  EXPECT_EQ(panel_.Pages().size(), 2u);

  panel_.Clear();
  for (HWND window : before) EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(ChildrenOf(editor_.get()).empty());
}

}  // namespace
