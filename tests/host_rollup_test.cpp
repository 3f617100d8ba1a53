// The material editor's rollup panel and the coordinate generator's own
// parameter dialog.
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

// A dialog procedure has no other way to hand its result to a test, so it leaves the last
// initialisation parameter here.
LPARAM paramAtInit = 0;

INT_PTR CALLBACK PlainPageProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) paramAtInit = lParam;
  return message == WM_INITDIALOG;
}

std::string ItemText(HWND page, int id) {
  // Text beyond 127 characters is cut to leave room for the terminator.
  char text[128];
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

class RollupPanelTest : public testing::Test {
 protected:
  // A library with the plug-in's resources stands for the plug-in.
  static void SetUpTestSuite() {
    // Loaded once for the suite; a failure is only noticed by the check in SetUp.
    module_ = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
    InitCustomControls(module_);
  }
  static void TearDownTestSuite() { FreeLibrary(module_); }
  void SetUp() override {
    ASSERT_NE(module_, nullptr) << GetLastError();
    // The system's own "Static" class needs no registration. Each test gets a new window, so no
    // pages carry over.
    editor_ = CreateWindowExA(0, "Static", "editor", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr, nullptr,
                              nullptr);
  }
  // Panels are locals of the test bodies, so they are gone before their parent window is
  // destroyed.
  void TearDown() override {
    host::SetAnimateMode(false);
    DestroyWindow(editor_);
  }

  // Static so that the suite functions can reach it. A derived fixture's suite inherits those
  // functions and loads the library again for itself.
  static inline HINSTANCE module_ = nullptr;
  HWND editor_ = nullptr;
};

TEST_F(RollupPanelTest, PagesAreMadeFromTheirTemplatesInOrderAndInitialisedBeforeTheCallReturns) {
  host::RollupPanel panel(editor_);
  HWND about = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), PlainPageProc, "About", 11);
  // Checked right after the call, before any message loop could run, so the page must have been
  // initialised inside it.
  EXPECT_EQ(paramAtInit, 11);
  HWND params = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), PlainPageProc, "Parameters", 22);
  EXPECT_EQ(paramAtInit, 22);
  // A template that cannot be found gives null and adds no entry, so the page count stays at two.
  EXPECT_EQ(panel.AddRollupPage(module_, MAKEINTRESOURCEA(999), PlainPageProc, "Missing", 33), nullptr);
  ASSERT_EQ(panel.Pages().size(), 2u);
  EXPECT_EQ(panel.Pages()[0].window, about);
  EXPECT_EQ(panel.Pages()[0].title, "About");
  EXPECT_EQ(panel.Pages()[1].window, params);
  EXPECT_EQ(panel.Pages()[1].title, "Parameters");
  EXPECT_EQ(GetParent(params), editor_);
  EXPECT_EQ(ChildrenOf(params).size(), 13u);

  panel.Clear();
  EXPECT_FALSE(IsWindow(about));
  EXPECT_FALSE(IsWindow(params));
  EXPECT_TRUE(panel.Pages().empty());
}

TEST_F(RollupPanelTest, ADragOverAPageScrollsThePanel) {
  host::RollupPanel panel(editor_);
  HWND page = panel.AddRollupPage(module_, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), PlainPageProc, "About");
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, MAKELONG(5, 50));  // no button: no scroll
  panel.RollupMouseMessage(page, WM_LBUTTONDOWN, 0, MAKELONG(5, 50));
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, MAKELONG(5, 20));
  // The pointer went up from 50 to 20, so the content moves up by 30.
  EXPECT_EQ(panel.ScrollOffset(), 30);
  // Moving down to 90 would bring the offset to -40, which is held at 0.
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, MAKELONG(5, 90));  // never above the top
  EXPECT_EQ(panel.ScrollOffset(), 0);
  panel.RollupMouseMessage(page, WM_LBUTTONUP, 0, MAKELONG(5, 90));
  // With the button released the drag is over; otherwise this move upwards would scroll again.
  panel.RollupMouseMessage(page, WM_MOUSEMOVE, 0, MAKELONG(5, 0));
  EXPECT_EQ(panel.ScrollOffset(), 0);
}

TEST_F(RollupPanelTest, MtlChangedIsCountedAndHeard) {
  // The panel's own count and the listener are checked separately, since each call must reach
  // both.
  host::RollupPanel panel(editor_);
  int heard = 0;
  panel.SetMtlChangedListener([&] { ++heard; });
  panel.MtlChanged();
  panel.MtlChanged();
  EXPECT_EQ(panel.MtlChangedCount(), 2);
  EXPECT_EQ(heard, 2);
}

class CoordinatesPageTest : public RollupPanelTest {
 protected:
  void SetUp() override {
    RollupPanelTest::SetUp();
    gen_ = GetNewDefaultXYZGen();
    other_ = GetNewDefaultXYZGen();
    holders_[0].Reset(gen_);
    holders_[1].Reset(other_);
  }
  // The generator keeps its parameter block as reference 0. The cast gives null if that reference
  // is something else.
  static IParamBlock* BlockOf(XYZGen* gen) { return dynamic_cast<IParamBlock*>(gen->GetReference(0)); }

  // These pointers do not own the generators; the holders below do.
  XYZGen* gen_ = nullptr;
  XYZGen* other_ = nullptr;
  host::RefHolder holders_[2];
};

constexpr int kOffset = 2010, kTiling = 2011, kAngle = 2012;

TEST_F(CoordinatesPageTest, ShowsTheBlockAndFollowsTimeAndThing) {
  host::RollupPanel panel(editor_);
  // Set before the dialog is made, so the page first shows the values at time 0.
  panel.SetTime(0);
  BlockOf(gen_)->SetValue(1, 0, Point3(0.5f, 0, -2));
  host::SetAnimateMode(true);
  // Keying parameter 2 at 6000 also keeps its old value, 1, as a key at 0. The tiling field
  // therefore reads 1 at first and 3 once the dialog moves to time 6000.
  BlockOf(gen_)->SetValue(2, 6000, Point3(3, 3, 3));
  host::SetAnimateMode(false);

  ParamDlg* dlg = gen_->CreateParamDlg(editor_, &panel);
  ASSERT_TRUE(dlg);
  ASSERT_EQ(panel.Pages().size(), 1u);
  const HWND page = panel.Pages()[0].window;
  EXPECT_EQ(panel.Pages()[0].title, "Coordinates");
  EXPECT_EQ(dlg->GetThing(), gen_);
  EXPECT_EQ(ItemText(page, kOffset), "0.5, 0, -2");
  EXPECT_EQ(ItemText(page, kTiling), "1, 1, 1");
  EXPECT_EQ(ItemText(page, kAngle), "0, 0, 0");

  dlg->SetTime(6000);
  EXPECT_EQ(ItemText(page, kTiling), "3, 3, 3");

  // The other generator was never edited, so its initial values appear. The dialog's time is still
  // 6000, but without keys that makes no difference.
  dlg->SetThing(other_);
  EXPECT_EQ(dlg->GetThing(), other_);
  EXPECT_EQ(ItemText(page, kOffset), "0, 0, 0");
  EXPECT_EQ(ItemText(page, kTiling), "1, 1, 1");
  {
    host::DiagnosticsCapture capture;
    // A parameter block is not a coordinate generator, so the dialog reports the misuse and keeps
    // the one it had.
    dlg->SetThing(BlockOf(gen_));
    EXPECT_EQ(capture.Count(host::DiagnosticKind::kMisuse), 1u);
    EXPECT_EQ(dlg->GetThing(), other_);
  }
  // The page finds its dialog through this pointer. Ending the dialog must set it to zero, or
  // later messages to the page would reach a deleted object.
  EXPECT_EQ(GetWindowLongPtrA(page, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(dlg));
  dlg->DeleteThis();
  EXPECT_EQ(GetWindowLongPtrA(page, GWLP_USERDATA), 0);
}

}  // namespace
