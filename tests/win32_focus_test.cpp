// Keyboard focus: SetFocus, GetFocus, the messages that go with a move of the
// focus, and where the focus goes when its window leaves the screen.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/message_log.h"

namespace {

using testing::ElementsAre;

// Moves the keyboard focus among a popup and its two children, and checks both what GetFocus
// answers and which messages the windows receive. All three windows use a class whose procedure is
// LoggingWindowProc, and the tests read its record back through MessageLog::Only. Each test gets
// fresh windows, puts the focus where it wants it, and then clears the log, so that the assertions
// see just the messages of the call under test.
class FocusTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSA logging{};
    logging.lpfnWndProc = LoggingWindowProc;
    logging.hInstance = GetModuleHandleA(nullptr);
    logging.lpszClassName = kClass;
    RegisterClassA(&logging);
  }
  // A class cannot be unregistered while it has windows; TearDown has destroyed them by now.
  static void TearDownTestSuite() { UnregisterClassA(kClass, GetModuleHandleA(nullptr)); }

  void SetUp() override {
    top_ = CreateWindowExA(0, kClass, "top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(top_);
    for (HWND& child : children_) {
      child = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top_, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
      ASSERT_TRUE(child);
    }
    // Creating and showing the windows sends them messages too, which would otherwise stand in the
    // log.
    MessageLog::Clear();
  }
  // Destroying the popup destroys its remaining children with it.
  void TearDown() override { DestroyWindow(top_); }

  static constexpr char kClass[] = "FocusTestWindow";
  HWND top_ = nullptr;
  HWND children_[2] = {};
};

TEST_F(FocusTest, TheWindowThatLosesItHearsFirstThenTheOneThatGainsIt) {
  SetFocus(children_[0]);
  ASSERT_EQ(GetFocus(), children_[0]);
  MessageLog::Clear();
  EXPECT_EQ(SetFocus(children_[1]), children_[0]) << "the window that had it";
  EXPECT_EQ(GetFocus(), children_[1]);
  const auto moves = MessageLog::Only({WM_KILLFOCUS, WM_SETFOCUS});
  // The zeros stand in for wParam, which the two checks below expect to be a window handle; both
  // can hold only if comparing LoggedMessage leaves wParam out.
  ASSERT_THAT(moves, ElementsAre(LoggedMessage{children_[0], WM_KILLFOCUS, 0, 0},
                                 LoggedMessage{children_[1], WM_SETFOCUS, 0, 0}));
  // Each message names the other window: WM_KILLFOCUS the one that gains the focus, WM_SETFOCUS
  // the one that lost it.
  EXPECT_EQ(moves[0].wParam, reinterpret_cast<WPARAM>(children_[1]));
  EXPECT_EQ(moves[1].wParam, reinterpret_cast<WPARAM>(children_[0]));
}

TEST_F(FocusTest, TheWindowThatHasItAgainHearsNothing) {
  SetFocus(children_[0]);
  MessageLog::Clear();
  EXPECT_EQ(SetFocus(children_[0]), children_[0]);
  EXPECT_TRUE(MessageLog::Only({WM_KILLFOCUS, WM_SETFOCUS}).empty());
}

TEST_F(FocusTest, AHandleOfNoWindowLeavesItWhereItIs) {
  SetFocus(children_[0]);
  const HWND gone = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  DestroyWindow(gone);
  MessageLog::Clear();
  // SetFocus may also return null when no window had the focus, so the error code, cleared first,
  // is what shows the refusal.
  SetLastError(0);
  EXPECT_EQ(SetFocus(gone), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetFocus(), children_[0]);
  EXPECT_TRUE(MessageLog::Only({WM_KILLFOCUS, WM_SETFOCUS}).empty());
}

TEST_F(FocusTest, AWindowThatEndsOrHidesGivesItToItsParent) {
  SetFocus(children_[0]);
  MessageLog::Clear();
  ShowWindow(children_[0], SW_HIDE);
  EXPECT_EQ(GetFocus(), top_);
  EXPECT_THAT(MessageLog::Only({WM_KILLFOCUS}), ElementsAre(LoggedMessage{children_[0], WM_KILLFOCUS, 0, 0}));

  SetFocus(children_[1]);
  MessageLog::Clear();
  DestroyWindow(children_[1]);
  EXPECT_EQ(GetFocus(), top_);
  // The focus is taken from the child before its WM_DESTROY arrives.
  EXPECT_THAT(MessageLog::Only({WM_KILLFOCUS, WM_DESTROY}),
              ElementsAre(LoggedMessage{children_[1], WM_KILLFOCUS, 0, 0}, LoggedMessage{children_[1], WM_DESTROY, 0, 0}));
}

}  // namespace
