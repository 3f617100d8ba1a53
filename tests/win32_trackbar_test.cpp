// The common controls' trackbar: its position and range, and what a person's
// mouse and keys make it send its parent, in order.
#include <windows.h>
#include <commctrl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/host_window.h"
#include "support/window_queries.h"

namespace {

using testing::InSequence;

// What the parent hears from the trackbar: each WM_HSCROLL with its scroll
// code, the position its high word carries and the position the trackbar
// reports while its parent hears it; and NM_RELEASEDCAPTURE.
class TrackbarListener {
 public:
  // Only the two thumb codes carry a position in the high word; for the others the tests expect 0
  // there, as in (TB_PAGEDOWN, 0, 151).
  MOCK_METHOD(void, Scroll, (WORD code, WORD carried, LONG current));
  MOCK_METHOD(void, ReleasedCapture, ());
};

// The window procedure is a plain function with no way to the fixture, so it finds the mock
// through this pointer. While it is null, notifications go unrecorded.
TrackbarListener* listener = nullptr;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL && listener) {
    const auto trackbar = reinterpret_cast<HWND>(lParam);
    // The query goes back into the trackbar while it is still sending, so the answer shows whether
    // the new position was stored before the parent was told.
    listener->Scroll(LOWORD(wParam), HIWORD(wParam), LONG(SendMessageA(trackbar, TBM_GETPOS, 0, 0)));
  }
  // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY.
  if (message == WM_NOTIFY && listener && reinterpret_cast<const NMHDR*>(lParam)->code == NM_RELEASEDCAPTURE) {
    listener->ReleasedCapture();
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The trackbar sits in a parent of its own inside the host window, and that parent forwards what
// it hears to heard_. As heard_ is a strict mock, a notification that a test did not expect fails
// it, so a test without expectations also checks for silence.
class TrackbarTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTestClass("TrackbarTestParent", ParentProc); }

  void SetUp() override {
    parent_ = CreateWindowExA(0, "TrackbarTestParent", "parent", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, host_.get(),
                              nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent_);
    trackbar_ = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, 10, 10, 200, 30,
                                parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(trackbar_);
    // Set last, so that nothing sent while the windows are created reaches the mock.
    listener = &heard_;
  }
  void TearDown() override {
    // Cleared before the windows go, so that a message sent during destruction cannot count as
    // unexpected. Destroying the parent takes the trackbar with it.
    listener = nullptr;
    DestroyWindow(parent_);
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(trackbar_, message, wParam, lParam);
  }
  LONG Position() { return LONG(Send(TBM_GETPOS)); }
  // For the messages that fill in a RECT through lParam, such as TBM_GETTHUMBRECT; the result is
  // in the trackbar's client coordinates, as the mouse messages need.
  RECT Rect(UINT message) {
    RECT r{};
    Send(message, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  POINT ThumbCentre() {
    const RECT thumb = Rect(TBM_GETTHUMBRECT);
    return POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  }
  // MAKELPARAM keeps 16 bits of each coordinate, so a point left of the window arrives as a
  // negative short.
  void Press(int x, int y) { Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Release(int x, int y) { Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void Key(WPARAM key) {
    Send(WM_KEYDOWN, key, 1);
    // In a key-up's lParam, bits 30 and 31 say that the key was down and is being released; the
    // low word is the repeat count of 1.
    Send(WM_KEYUP, key, LPARAM(0xC0000001u));
  }
  void SetRange(WORD min, WORD max) { Send(TBM_SETRANGE, TRUE, MAKELPARAM(min, max)); }

  HostWindow host_;
  HWND parent_ = nullptr;
  HWND trackbar_ = nullptr;
  testing::StrictMock<TrackbarListener> heard_;
};

TEST_F(TrackbarTest, StartsAtZeroOfZeroToOneHundredAndWantsTheArrowKeys) {
  EXPECT_EQ(Position(), 0);
  EXPECT_EQ(Send(TBM_GETRANGEMIN), 0);
  EXPECT_EQ(Send(TBM_GETRANGEMAX), 100);
  EXPECT_EQ(Send(TBM_GETPAGESIZE), 20);
  EXPECT_EQ(Send(TBM_GETLINESIZE), 1);
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS);
  EXPECT_EQ(ClassNameOf(trackbar_), TRACKBAR_CLASSA);
}

TEST_F(TrackbarTest, ThePositionStaysInTheRangeAndMovesSilently) {
  SetRange(0, 255);
  EXPECT_EQ(Send(TBM_GETRANGEMAX), 255);
  Send(TBM_SETPOS, TRUE, 300);
  EXPECT_EQ(Position(), 255);
  Send(TBM_SETPOS, TRUE, -3);
  EXPECT_EQ(Position(), 0);
  Send(TBM_SETPOS, FALSE, 200);
  EXPECT_EQ(Position(), 200);
  // The position was 200, so the new maximum of 100 has to pull it down without another
  // TBM_SETPOS.
  SetRange(0, 100);
  EXPECT_EQ(Position(), 100) << "a narrower range takes the position with it";
  Send(TBM_SETRANGEMIN, TRUE, 10);
  Send(TBM_SETPOS, TRUE, 0);
  EXPECT_EQ(Position(), 10);
  Send(TBM_SETRANGEMAX, TRUE, 50);
  EXPECT_EQ(Send(TBM_GETRANGEMIN), 10);
  EXPECT_EQ(Send(TBM_GETRANGEMAX), 50);
}

TEST_F(TrackbarTest, ThePageIsAFifthOfTheRangeUntilItIsSet) {
  const struct {
    WORD max;
    // A fifth of the range in whole numbers, but at least 1: 4 / 5 gives 0 and becomes 1, 9 / 5
    // gives 1 and 255 / 5 gives 51.
    LONG page;
  } cases[] = {{0, 1}, {4, 1}, {9, 1}, {10, 2}, {15, 3}, {255, 51}, {1000, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    SetRange(0, c.max);
    EXPECT_EQ(Send(TBM_GETPAGESIZE), c.page);
  }
  // The range is now 200 to 1000, and 800 / 5 is 160: the page follows the width of the range, not
  // its maximum.
  Send(TBM_SETRANGEMIN, TRUE, 200);
  EXPECT_EQ(Send(TBM_GETPAGESIZE), 160);
  EXPECT_EQ(Send(TBM_SETPAGESIZE, 0, 10), 160) << "the previous page";
  // Once set, the page no longer follows the range; a fifth of 255 would be 51.
  SetRange(0, 255);
  EXPECT_EQ(Send(TBM_GETPAGESIZE), 10);
  Send(TBM_SETRANGEMAX, TRUE, 100);
  EXPECT_EQ(Send(TBM_GETPAGESIZE), 10);
  EXPECT_EQ(Send(TBM_SETLINESIZE, 0, 3), 1) << "the previous line";
  EXPECT_EQ(Send(TBM_GETLINESIZE), 3);
}

TEST_F(TrackbarTest, DraggingTheThumbTracksEachNewPositionThenReportsWhereItEnded) {
  SetRange(0, 255);
  const RECT channel = Rect(TBM_GETCHANNELRECT);
  const POINT grip = ThumbCentre();
  {
    // Expectations made while this object lives must be met in that order. The block ends before
    // the first mouse message, so the whole order is fixed by then.
    InSequence order;
    EXPECT_CALL(heard_, Scroll(TB_THUMBTRACK, 255, 255));
    EXPECT_CALL(heard_, Scroll(TB_THUMBTRACK, 0, 0));
    EXPECT_CALL(heard_, Scroll(TB_THUMBTRACK, 255, 255));
    EXPECT_CALL(heard_, Scroll(TB_THUMBPOSITION, 255, 255));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 255)).Times(2);  // the release, then the capture's loss
    EXPECT_CALL(heard_, ReleasedCapture());
  }
  Press(grip.x, grip.y);
  EXPECT_EQ(GetCapture(), trackbar_);
  MoveTo(grip.x, grip.y);  // the press alone moves nothing
  // Past the end of the channel the position stops at 255, so the next move, 10 pixels further on,
  // repeats it and must send nothing.
  MoveTo(channel.right + 40, grip.y);
  MoveTo(channel.right + 50, grip.y);  // still the end: nothing new
  MoveTo(channel.left - 40, grip.y);
  MoveTo(channel.right + 40, grip.y + 60);  // far below still drags
  Release(channel.right + 40, grip.y + 60);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Position(), 255);
}

TEST_F(TrackbarTest, TheThumbFollowsTheMouseAcrossTheChannel) {
  // Hundreds of drags follow and only the resulting positions matter, so a mock that accepts every
  // notification takes the place of the strict one.
  testing::NiceMock<TrackbarListener> quiet;
  listener = &quiet;
  SetRange(0, 255);
  const RECT channel = Rect(TBM_GETCHANNELRECT);
  LONG previous = 0;
  for (int x = channel.left; x < channel.right; ++x) {
    SCOPED_TRACE(x);
    // Each drag starts from position 0, so the grip is the same every time and x alone decides the
    // result.
    Send(TBM_SETPOS, TRUE, 0);
    const POINT grip = ThumbCentre();
    Press(grip.x, grip.y);
    MoveTo(x, grip.y);
    Release(x, grip.y);
    const POINT now = ThumbCentre();
    const RECT thumb = Rect(TBM_GETTHUMBRECT);
    // The thumb can follow the mouse only between its two ends: left of the grip it stays at 0,
    // and at the right it stops against the channel's edge. Between them one pixel is allowed for
    // rounding.
    if (x >= grip.x && thumb.right < channel.right) {
      EXPECT_LE(std::abs(now.x - x), 1);
    }
    // A mouse further right may never give a smaller position, and the last pixel of the channel
    // must reach 255.
    EXPECT_GE(Position(), previous);
    previous = Position();
  }
  EXPECT_EQ(previous, 255);
}

TEST_F(TrackbarTest, APressOnTheChannelMovesAPageTowardsIt) {
  SetRange(0, 255);
  Send(TBM_SETPOS, TRUE, 100);
  const RECT channel = Rect(TBM_GETCHANNELRECT);
  const POINT grip = ThumbCentre();
  {
    InSequence order;
    // The page is 255 / 5 = 51, so 100 goes to 151 and back to 100. From 240 a page would reach
    // 291, which is cut to 255. The page code is sent by the press, the rest by the release.
    EXPECT_CALL(heard_, Scroll(TB_PAGEDOWN, 0, 151));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 151)).Times(2);
    EXPECT_CALL(heard_, ReleasedCapture());
    EXPECT_CALL(heard_, Scroll(TB_PAGEUP, 0, 100));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 100)).Times(2);
    EXPECT_CALL(heard_, ReleasedCapture());
    EXPECT_CALL(heard_, Scroll(TB_PAGEDOWN, 0, 255));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 255)).Times(2);
    EXPECT_CALL(heard_, ReleasedCapture());
  }
  Press(channel.right - 2, grip.y);
  EXPECT_EQ(GetCapture(), trackbar_);
  MoveTo(channel.left, grip.y);  // a page press drags nothing
  Release(channel.left, grip.y);
  Press(channel.left + 1, grip.y);
  Release(channel.left + 1, grip.y);
  Send(TBM_SETPOS, TRUE, 240);
  Press(channel.right - 1, grip.y);
  Release(channel.right - 1, grip.y);
}

TEST_F(TrackbarTest, PressesBesideTheChannelOrAboveAndBelowTheThumbDoNothing) {
  SetRange(0, 255);
  Send(TBM_SETPOS, TRUE, 128);
  const RECT channel = Rect(TBM_GETCHANNELRECT);
  const RECT thumb = Rect(TBM_GETTHUMBRECT);
  const POINT grip = ThumbCentre();
  // The right and bottom edges of a RECT lie outside it, so channel.right and thumb.bottom are the
  // first pixels that miss, as are left - 1 and top - 1 on the other sides.
  const POINT misses[] = {{grip.x, thumb.top - 1},
                          {grip.x, thumb.bottom},
                          {channel.left - 1, grip.y},
                          {channel.right, grip.y},
                          {channel.right - 2, thumb.bottom}};
  for (const POINT& p : misses) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    Press(p.x, p.y);
    // The move shows that the missed press did not start a drag.
    MoveTo(p.x + 20, p.y);
    Release(p.x + 20, p.y);
    EXPECT_EQ(Position(), 128);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  Release(grip.x, grip.y);  // a release without a press
}

TEST_F(TrackbarTest, LosingTheCaptureEndsTrackingOnceAndTheDragGoesOn) {
  SetRange(0, 255);
  const RECT channel = Rect(TBM_GETCHANNELRECT);
  const POINT grip = ThumbCentre();
  {
    InSequence order;
    EXPECT_CALL(heard_, Scroll(TB_THUMBTRACK, 255, 255));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 255));
    EXPECT_CALL(heard_, Scroll(TB_THUMBTRACK, 0, 0));
    EXPECT_CALL(heard_, Scroll(TB_THUMBPOSITION, 0, 0));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 0));
    EXPECT_CALL(heard_, ReleasedCapture());
  }
  Press(grip.x, grip.y);
  MoveTo(channel.right + 10, grip.y);
  // Losing the capture in mid-drag sends a single TB_ENDTRACK and no NM_RELEASEDCAPTURE. The later
  // release then has no capture to lose, so it sends TB_ENDTRACK once instead of twice.
  ReleaseCapture();
  MoveTo(channel.left - 10, grip.y);
  Release(channel.left - 10, grip.y);
}

TEST_F(TrackbarTest, KeysMoveByALineAPageOrToAnEndAndTheirReleaseEndsTracking) {
  SetRange(0, 255);
  Send(TBM_SETLINESIZE, 0, 3);
  // All cases start at 100: a line of 3 leads to 103 or 97, a page of 51 to 151 or 49. Keys take
  // no capture, so one TB_ENDTRACK follows and no NM_RELEASEDCAPTURE.
  const struct {
    WPARAM key;
    WORD code;
    LONG after;
  } cases[] = {{VK_RIGHT, TB_LINEDOWN, 103}, {VK_DOWN, TB_LINEDOWN, 103}, {VK_LEFT, TB_LINEUP, 97},
               {VK_UP, TB_LINEUP, 97},       {VK_NEXT, TB_PAGEDOWN, 151}, {VK_PRIOR, TB_PAGEUP, 49},
               {VK_HOME, TB_TOP, 0},         {VK_END, TB_BOTTOM, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Send(TBM_SETPOS, TRUE, 100);
    {
      InSequence order;
      EXPECT_CALL(heard_, Scroll(c.code, 0, c.after));
      EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, c.after));
    }
    Key(c.key);
    // Checked inside the loop, so that a missing notification is reported under the trace of its
    // own key and no expectation is left for the next one.
    testing::Mock::VerifyAndClearExpectations(&heard_);
  }
}

TEST_F(TrackbarTest, AKeyThatCannotMoveSendsOnlyTheEndOfTrackingAndOtherKeysNothing) {
  SetRange(0, 255);
  Send(TBM_SETPOS, TRUE, 255);
  // One for the release of each of the two movement keys. Neither key can go beyond 255, so no
  // TB_LINEDOWN or TB_BOTTOM is expected.
  EXPECT_CALL(heard_, Scroll(TB_ENDTRACK, 0, 255)).Times(2);
  Key(VK_RIGHT);
  Key(VK_END);
  Key('A');
  Key(VK_RETURN);
}

}  // namespace
