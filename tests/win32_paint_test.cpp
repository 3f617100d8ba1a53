// Painting: the update region and what validates it, WM_ERASEBKGND from
// BeginPaint, DefWindowProcA's WM_PAINT, a window that never validates, and
// which windows collect an update region at all.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/message_log.h"
#include "support/rect_printer.h"
#include "support/window_queries.h"
#include "support/message_loop.h"

namespace {

using testing::ElementsAre;

constexpr char kClass[] = "PaintTestWindow";        // with a background brush
constexpr char kBareClass[] = "PaintTestBareWindow";  // without one

// How the procedure answers WM_PAINT.
enum class Painting { kLeftToDefault, kBeginAndEnd, kIgnored };
// The window procedure is a plain function without access to the fixture, so tests steer it
// through these globals. TearDown puts painting and whilePainting back for the next test.
Painting painting = Painting::kLeftToDefault;
// What the latest BeginPaint in PaintProc filled in, kept so that a test can read it after the
// dispatch.
PAINTSTRUCT lastPaint;
std::function<void(HWND)> whilePainting;

// Messages are logged before they are answered, so an ignored WM_PAINT is counted too.
LRESULT CALLBACK PaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::Add(window, message, wParam, lParam);
  if (message == WM_PAINT && painting == Painting::kIgnored) return 0;
  if (message == WM_PAINT && painting == Painting::kBeginAndEnd) {
    BeginPaint(window, &lastPaint);
    // Runs after BeginPaint has emptied the update region, so anything invalidated here forms a
    // new region, which EndPaint leaves in place.
    if (whilePainting) whilePainting(window);
    EndPaint(window, &lastPaint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// With a null rectangle GetUpdateRect only tells whether a region exists. FALSE keeps it from
// sending WM_ERASEBKGND, so asking does not disturb the log.
bool HasUpdate(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

RECT UpdateRect(HWND window) {
  // Starting at -1 makes a call that writes nothing differ from an empty region, which reads as
  // all zeros.
  RECT r{-1, -1, -1, -1};
  GetUpdateRect(window, &r, FALSE);
  return r;
}

class PaintTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A system colour stands in for a brush as its index plus one, so that colour 0 is not
    // mistaken for a null brush.
    RegisterTestClass(kClass, PaintProc, nullptr, 0, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    RegisterTestClass(kBareClass, PaintProc);
  }
  static void TearDownTestSuite() {
    UnregisterClassA(kClass, nullptr);
    UnregisterClassA(kBareClass, nullptr);
  }
  void SetUp() override {
    // A popup without borders, so its client area is the full 100 by 80 that the expected
    // rectangles build on.
    window_ = Create(kClass, WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr);
    Settle();
  }
  // The default answer returns before the window goes, so remaining messages are handled normally.
  // whilePainting must be dropped as well, since it may refer to local variables of the finished
  // test.
  void TearDown() override {
    painting = Painting::kLeftToDefault;
    whilePainting = nullptr;
    DestroyWindow(window_);
    DispatchUntilIdle();
  }

  static HWND Create(const char* className, DWORD style, int x, int y, int width, int height, HWND parent) {
    return CreateWindowExA(0, className, "", style, x, y, width, height, parent, nullptr, nullptr, nullptr);
  }
  // Paints what showing the windows asked for, then forgets what was heard.
  static void Settle() {
    // Dispatching comes first because it adds to the log. It needs a procedure that validates:
    // under kIgnored the update region would outlast the dispatch, so tests call Settle before
    // they choose another way of painting.
    DispatchUntilIdle();
    MessageLog::Clear();
  }

  HWND window_ = nullptr;
};

TEST_F(PaintTest, BeginPaintValidatesAndGivesTheBoundsOfTheUpdateRegion) {
  const RECT first{10, 10, 20, 20}, second{30, 5, 40, 15};
  ASSERT_TRUE(InvalidateRect(window_, &first, FALSE));
  ASSERT_TRUE(InvalidateRect(window_, &second, FALSE));
  EXPECT_TRUE(HasUpdate(window_));
  // The bounds enclose both rectangles: left is min(10, 30) = 10, top min(10, 5) = 5, right
  // max(20, 40) = 40 and bottom max(20, 15) = 20.
  EXPECT_EQ(UpdateRect(window_), (RECT{10, 5, 40, 20}));

  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(paint.hdc, dc);
  EXPECT_EQ(paint.rcPaint, (RECT{10, 5, 40, 20}));
  EXPECT_FALSE(paint.fErase);
  EXPECT_FALSE(HasUpdate(window_)) << "BeginPaint validated the window";
  EXPECT_EQ(UpdateRect(window_), (RECT{0, 0, 0, 0}));
  EXPECT_TRUE(EndPaint(window_, &paint));
  MSG msg;
  // WM_PAINT is produced from the update region, so with the region gone there must be none to
  // peek.
  EXPECT_FALSE(PeekMessageA(&msg, window_, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(MessageLog::Count(window_, WM_ERASEBKGND), 0) << "nothing asked for erasing";
}

TEST_F(PaintTest, BeginPaintErasesTheBackgroundWhenTheInvalidationAskedForIt) {
  HWND bare = Create(kBareClass, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr);
  Settle();
  painting = Painting::kBeginAndEnd;
  for (HWND window : {window_, bare}) {
    SCOPED_TRACE(window == bare ? "without a background brush" : "with a background brush");
    MessageLog::Clear();
    InvalidateRect(window, nullptr, TRUE);
    DispatchUntilIdle();
    // WM_PAINT comes first because it is BeginPaint, called while that message is handled, that
    // sends WM_ERASEBKGND.
    EXPECT_THAT(MessageLog::Only({WM_PAINT, WM_ERASEBKGND}),
                ElementsAre(LoggedMessage{window, WM_PAINT, 0, 0}, LoggedMessage{window, WM_ERASEBKGND, 0, 0}));
    // DefWindowProcA erases with the class's brush; without one the
    // procedure is told to erase the background itself.
    EXPECT_EQ(lastPaint.fErase != FALSE, window == bare);
  }
  DestroyWindow(bare);
}

TEST_F(PaintTest, DefWindowProcValidatesAWindowThatLeavesPaintingToIt) {
  InvalidateRect(window_, nullptr, FALSE);
  DispatchUntilIdle();
  // Exactly one: had the default procedure left the region in place, another WM_PAINT would have
  // followed.
  EXPECT_EQ(MessageLog::Count(window_, WM_PAINT), 1);
  EXPECT_FALSE(HasUpdate(window_));
}

TEST_F(PaintTest, AWindowThatNeverValidatesKeepsGettingPaint) {
  painting = Painting::kIgnored;
  InvalidateRect(window_, nullptr, FALSE);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    MSG msg;
    // PM_REMOVE does not take WM_PAINT away for good; it comes back for as long as the update
    // region stays.
    ASSERT_TRUE(PeekMessageA(&msg, window_, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    DispatchMessageA(&msg);
    EXPECT_TRUE(HasUpdate(window_));
  }
  painting = Painting::kBeginAndEnd;
  DispatchUntilIdle();
  // Three ignored rounds and the one that finally validates.
  EXPECT_EQ(MessageLog::Count(window_, WM_PAINT), 4);
  EXPECT_FALSE(HasUpdate(window_));
}

TEST_F(PaintTest, AChangeWhilePaintingAsksForOneMorePaint) {
  painting = Painting::kBeginAndEnd;
  int paints = 0;
  whilePainting = [&](HWND window) {
    // Only the first paint invalidates again. Doing so on each paint would keep the window asking
    // without end.
    if (++paints == 1) InvalidateRect(window, nullptr, FALSE);
  };
  InvalidateRect(window_, nullptr, FALSE);
  DispatchUntilIdle();
  EXPECT_EQ(paints, 2);
}

TEST_F(PaintTest, OnlyAVisibleWindowCollectsAnUpdateRegion) {
  HWND hidden = Create(kClass, WS_POPUP, 0, 0, 40, 30, nullptr);
  // The call reports success although a hidden window records nothing.
  EXPECT_TRUE(InvalidateRect(hidden, nullptr, FALSE));
  EXPECT_FALSE(HasUpdate(hidden));
  ShowWindow(hidden, SW_SHOWNA);
  // Read before any dispatch, while the region from showing the window is still pending.
  EXPECT_EQ(UpdateRect(hidden), (RECT{0, 0, 40, 30})) << "showing it asks for the whole window";
  DestroyWindow(hidden);
}

TEST_F(PaintTest, InvalidatingAParentInvalidatesTheChildrenUnderTheAreaUnlessItClipsThem) {
  HWND clipping = Create(kClass, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 80, nullptr);
  HWND under = Create(kClass, WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, window_);
  HWND elsewhere = Create(kClass, WS_CHILD | WS_VISIBLE, 60, 60, 20, 20, window_);
  HWND clipped = Create(kClass, WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, clipping);
  // Creating visible windows gives them update regions of their own, which must be gone before the
  // invalidations below are judged.
  Settle();
  const RECT area{0, 0, 15, 15};
  InvalidateRect(window_, &area, FALSE);
  InvalidateRect(clipping, &area, FALSE);
  // The child starts at (10, 10) and the area ends at (15, 15), so 5 by 5 pixels overlap, given in
  // the child's own coordinates.
  EXPECT_EQ(UpdateRect(under), (RECT{0, 0, 5, 5}));
  EXPECT_FALSE(HasUpdate(elsewhere));
  EXPECT_TRUE(HasUpdate(clipping));
  EXPECT_FALSE(HasUpdate(clipped));
  // Takes its child clipped along; under and elsewhere go with window_ in TearDown.
  DestroyWindow(clipping);
}

TEST_F(PaintTest, AChildsUpdateRegionIsCutToItsParent) {
  HWND child = Create(kClass, WS_CHILD | WS_VISIBLE, 90, 70, 20, 20, window_);
  Settle();
  InvalidateRect(child, nullptr, FALSE);
  // Of the 20 by 20 child at (90, 70), the 100 by 80 parent shows 100 - 90 = 10 columns and 80 -
  // 70 = 10 rows.
  EXPECT_EQ(UpdateRect(child), (RECT{0, 0, 10, 10}));
}

}  // namespace
