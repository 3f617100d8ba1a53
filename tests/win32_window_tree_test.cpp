// The window tree and where windows are: children in creation order,
// EnumChildWindows, z-order, rectangles and mapped points, moving and sizing,
// showing and hiding, the window longs and mouse capture.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/message_log.h"
#include "support/rect_printer.h"
#include "support/window_queries.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The tests build small windows under one pop-up and compare what the window calls answer with
// literal numbers. The fixture registers the class once for all the tests and makes a new pop-up
// for each, hidden and at (100, 50) on the screen; expected screen positions are sums that start
// there, so moving it in SetUp changes them. What the window procedure hears is read from
// MessageLog, which is shared and so is cleared before the steps whose messages count.
constexpr DWORD kUntouched = 0xDEADBEEF;
constexpr char kClass[] = "WindowTreeTestWindow";

class WindowTreeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Global, so that it is found whatever instance a window is made with.
    RegisterTestClass(kClass, LoggingWindowProc, nullptr, CS_GLOBALCLASS);
  }
  static void TearDownTestSuite() { UnregisterClassA(kClass, nullptr); }
  // Clearing the log comes last, so that whatever was logged while top_ was made is not counted in
  // a test.
  void SetUp() override {
    // A pop-up window has no frame or caption, so its client area is the window.
    top_ = Create(WS_POPUP, 100, 50, 200, 150, nullptr, 0);
    MessageLog::Clear();
  }
  // Destroying top_ destroys its descendants too, so the tests leave their windows alone. The
  // capture outlives a test that stops halfway unless it is released here.
  void TearDown() override {
    DestroyWindow(top_);
    ReleaseCapture();
  }

  // For a WS_CHILD window the menu argument carries the child's id; for the pop-up it is a real
  // menu handle, and 0 means none. The id is widened to INT_PTR first because a handle has the
  // size of a pointer.
  static HWND Create(DWORD style, int x, int y, int width, int height, HWND parent, int id) {
    return CreateWindowExA(0, kClass, "", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // WS_VISIBLE sets only the child's own bit: IsWindowVisible still says no until top_ is shown.
  HWND Child(int id, int x = 0, int y = 0, int width = 10, int height = 10) {
    return Create(WS_CHILD | WS_VISIBLE, x, y, width, height, top_, id);
  }

  HWND top_ = nullptr;
};

TEST_F(WindowTreeTest, ChildrenFollowInCreationOrderBothWays) {
  const HWND a = Child(1), b = Child(2), c = Child(3);
  EXPECT_THAT(ChildrenOf(top_), ElementsAre(a, b, c));
  // The sibling chain ends in null on both sides and does not wrap around.
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
  for (HWND child : {a, b, c}) EXPECT_EQ(GetParent(child), top_);
}

// Callbacks of EnumChildWindows, which take a std::vector<HWND>* as lParam.
BOOL CALLBACK CollectAll(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}
// The size is tested after the push: the first window gives 1 < 2 and goes on, the second gives 2
// < 2 and stops, so the stopping window is in the list.
BOOL CALLBACK CollectTwo(HWND window, LPARAM list) {
  auto* found = reinterpret_cast<std::vector<HWND>*>(list);
  found->push_back(window);
  return found->size() < 2 ? TRUE : FALSE;
}

TEST_F(WindowTreeTest, EnumChildWindowsVisitsEachChildThenItsOwnChildren) {
  const HWND a = Child(1), b = Child(2);
  // Both are made after b and yet are expected before it: the walk finishes a's subtree before
  // going on to a's sibling. They are not visible either, which does not keep them out.
  const HWND a1 = Create(WS_CHILD, 0, 0, 5, 5, a, 11), a2 = Create(WS_CHILD, 0, 0, 5, 5, a, 12);
  std::vector<HWND> visited;
  EnumChildWindows(top_, CollectAll, reinterpret_cast<LPARAM>(&visited));
  EXPECT_THAT(visited, ElementsAre(a, a1, a2, b));

  // CollectTwo counts what is already in the list; with the four windows of the first walk left
  // in, it would stop at its first call.
  visited.clear();
  EnumChildWindows(top_, CollectTwo, reinterpret_cast<LPARAM>(&visited));
  EXPECT_THAT(visited, ElementsAre(a, a1)) << "FALSE from the callback ends the enumeration";
}

TEST_F(WindowTreeTest, SetWindowPosRestacksAmongTheSiblings) {
  const HWND a = Child(1), b = Child(2), c = Child(3);
  // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE. Each call
  // starts from the order the last one left: a, b, c becomes b, c, a, then b, a, c, then c, b, a.
  ASSERT_TRUE(SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_THAT(ChildrenOf(top_), ElementsAre(b, c, a));
  ASSERT_TRUE(SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_THAT(ChildrenOf(top_), ElementsAre(b, a, c)) << "just below the window given";
  ASSERT_TRUE(SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_THAT(ChildrenOf(top_), ElementsAre(c, b, a));
}

TEST_F(WindowTreeTest, RectanglesAreOnTheScreenAndClientAreasStartAtZero) {
  const HWND child = Child(1, 10, 20, 30, 40);
  const HWND grandchild = Create(WS_CHILD | WS_VISIBLE, 1, 2, 3, 4, child, 7);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(top_, &r));
  EXPECT_EQ(r, (RECT{100, 50, 300, 200}));
  ASSERT_TRUE(GetWindowRect(child, &r));
  // The child's place counts from its parent's client area: 100 + 10 and 50 + 20 give the corner
  // (110, 70), and adding the size 30 by 40 gives (140, 110). The grandchild adds (1, 2) to that
  // corner in turn.
  EXPECT_EQ(r, (RECT{110, 70, 140, 110}));
  ASSERT_TRUE(GetWindowRect(grandchild, &r));
  EXPECT_EQ(r, (RECT{111, 72, 114, 76}));
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_EQ(r, (RECT{0, 0, 30, 40}));
}

TEST_F(WindowTreeTest, PointsMapBetweenClientAreasAndTheScreen) {
  const HWND child = Child(1, 10, 20, 30, 40);
  POINT points[2] = {{0, 0}, {5, 6}};
  SetLastError(kUntouched);
  // The result packs the shift that was applied, horizontal in the low word and vertical in the
  // high one, so the point (5, 6) becomes (15, 26).
  EXPECT_EQ(MapWindowPoints(child, top_, points, 2), MAKELONG(10, 20));
  EXPECT_EQ(points[1].x, 15);
  EXPECT_EQ(points[1].y, 26);
  EXPECT_EQ(RectInParent(child), (RECT{10, 20, 40, 60}));

  POINT p{3, 4};
  ASSERT_TRUE(ClientToScreen(child, &p));
  // 100 + 10 + 3 across and 50 + 20 + 4 down. Going back through top_ takes off only (100, 50),
  // which leaves the point in top_'s coordinates, not the child's.
  EXPECT_EQ(p.x, 113);
  EXPECT_EQ(p.y, 74);
  ASSERT_TRUE(ScreenToClient(top_, &p));
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 24);
}

TEST_F(WindowTreeTest, MovingAndSizingReportTheNewPlaceAndSize) {
  const HWND child = Child(1, 10, 20, 30, 40);
  MessageLog::Clear();
  ASSERT_TRUE(MoveWindow(child, 5, 6, 70, 80, TRUE));
  RECT r{};
  GetWindowRect(child, &r);
  EXPECT_EQ(r, (RECT{105, 56, 175, 136}));
  const std::vector<LoggedMessage> heard =
      MessageLog::Only({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  // The order is fixed: DefWindowProc sends WM_MOVE and WM_SIZE while it handles
  // WM_WINDOWPOSCHANGED. The zeros are not compared, since the same entries must have other lParam
  // values just below. The assertion also guards the indexing that follows.
  ASSERT_THAT(heard, ElementsAre(LoggedMessage{child, WM_WINDOWPOSCHANGING, 0, 0},
                                 LoggedMessage{child, WM_WINDOWPOSCHANGED, 0, 0}, LoggedMessage{child, WM_MOVE, 0, 0},
                                 LoggedMessage{child, WM_SIZE, 0, 0}));
  EXPECT_EQ(heard[2].lParam, MAKELPARAM(5, 6)) << "the client area's place in the parent";
  EXPECT_EQ(heard[3].lParam, MAKELPARAM(70, 80));

  MessageLog::Clear();
  // SWP_NOZORDER makes the null sibling ignored, and SWP_NOSIZE the zero size, so only the place
  // changes, from (5, 6) to (9, 9).
  ASSERT_TRUE(SetWindowPos(child, nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(MessageLog::Count(child, WM_MOVE), 1);
  EXPECT_EQ(MessageLog::Count(child, WM_SIZE), 0) << "the size did not change";
  GetClientRect(child, &r);
  EXPECT_EQ(r, (RECT{0, 0, 70, 80}));
}

TEST_F(WindowTreeTest, ShowWindowAnswersWhetherTheWindowWasVisible) {
  const HWND hidden = Create(WS_CHILD, 0, 0, 10, 10, top_, 1);
  EXPECT_FALSE(IsWindowVisible(top_));
  // The result is the earlier state, not success: FALSE here means that the window was hidden
  // before the call.
  EXPECT_FALSE(ShowWindow(hidden, SW_SHOW));
  EXPECT_TRUE(GetWindowLongA(hidden, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(hidden)) << "its parent is hidden";
  EXPECT_FALSE(ShowWindow(top_, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(hidden));
  // A repeated show finds the window visible already and must add no third WM_SHOWWINDOW to the
  // log.
  EXPECT_TRUE(ShowWindow(top_, SW_SHOW));
  const std::vector<LoggedMessage> shown = MessageLog::Only({WM_SHOWWINDOW});
  ASSERT_THAT(shown, ElementsAre(LoggedMessage{hidden, WM_SHOWWINDOW, 0, 0}, LoggedMessage{top_, WM_SHOWWINDOW, 0, 0}))
      << "only when the visibility changes";
  EXPECT_EQ(shown[1].wParam, WPARAM(TRUE));

  MessageLog::Clear();
  EXPECT_TRUE(ShowWindow(top_, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hidden));
  // Only the window that is hidden hears of it; its child keeps its own WS_VISIBLE bit and gets no
  // message.
  ASSERT_THAT(MessageLog::Only({WM_SHOWWINDOW}), ElementsAre(LoggedMessage{top_, WM_SHOWWINDOW, 0, 0}));
  EXPECT_EQ(MessageLog::Only({WM_SHOWWINDOW})[0].wParam, WPARAM(FALSE));
}

TEST_F(WindowTreeTest, TheWindowLongsHoldWhatTheWindowWasMadeWith) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(std::uintptr_t(0x12340000));
  const HWND child = CreateWindowExA(0, kClass, "", WS_CHILD | WS_TABSTOP, 0, 0, 10, 10, top_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(1031)), instance, nullptr);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 1031);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(instance));
  // The mask leaves out other style bits, which the system may add on its own.
  EXPECT_EQ(DWORD(GetWindowLongPtrA(child, GWL_STYLE)) & (WS_CHILD | WS_TABSTOP), DWORD(WS_CHILD | WS_TABSTOP));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(child, GWLP_WNDPROC)), LoggingWindowProc);
  // The upper half is not zero, so a call that handles 32 bits gives a different answer from one
  // that handles all 64.
  const LONG_PTR pointer = LONG_PTR(0x00007F12345678A0LL);
  EXPECT_EQ(SetWindowLongPtrA(child, GWLP_USERDATA, pointer), 0);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), pointer);
  EXPECT_EQ(GetWindowLongA(child, GWLP_USERDATA), LONG(0x345678A0)) << "the 32-bit call gives the low half";
  EXPECT_EQ(SetWindowLongA(child, GWLP_USERDATA, 0), LONG(0x345678A0));
  // Had only the low half been written, 0x00007F1200000000 would be left.
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), 0) << "and sets the whole value";
  EXPECT_EQ(SetWindowLongPtrA(child, GWLP_ID, 77), 1031);
  EXPECT_EQ(GetDlgCtrlID(child), 77);
}

TEST_F(WindowTreeTest, CaptureMovesBetweenWindowsAndTheLoserIsTold) {
  const HWND a = Child(1), b = Child(2);
  // SetCapture returns the previous holder, so the first call can be expected to give null only if
  // nothing holds the capture.
  ReleaseCapture();
  MessageLog::Clear();
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(GetCapture(), b);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<LoggedMessage> lost = MessageLog::Only({WM_CAPTURECHANGED});
  ASSERT_THAT(lost, ElementsAre(LoggedMessage{a, WM_CAPTURECHANGED, 0, 0}, LoggedMessage{b, WM_CAPTURECHANGED, 0, 0}));
  // lParam names the window that takes the capture over; a plain release has no successor, hence
  // the zero for b.
  EXPECT_EQ(lost[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(lost[1].lParam, 0);
}

}  // namespace
