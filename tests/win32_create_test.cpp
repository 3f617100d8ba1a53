// CreateWindowExA and DestroyWindow: the creation messages and their
// CREATESTRUCTA, creation refused by the procedure, the order in which a
// window and its children end, and what every call does with a stale handle.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_log.h"
#include "support/window_calls.h"
#include "support/window_queries.h"

namespace {

using testing::ElementsAre;

// Set as the last error before a call that should fail, so the code read afterwards must come from
// that call and not from an earlier one.
constexpr DWORD kUntouched = 0xDEADBEEF;
constexpr char kClass[] = "CreateTestWindow";

// The structure is copied while the message is handled, because the pointer in lParam is good only
// for that long. The copy is shallow: lpszName and lpszClass still point at the caller's strings,
// which here are static.
struct Heard {
  UINT message;
  CREATESTRUCTA create;
  std::string text;  // the window's text when it heard the message
};
std::vector<Heard> creation;
// TRUE lets WM_NCCREATE go on to DefWindowProcA. Another value is returned at once and refuses the
// window.
LRESULT ncCreateAnswer = TRUE;
LRESULT createAnswer = 0;

// The message is logged before anything is decided, so a creation that is refused still leaves its
// trace in MessageLog.
LRESULT CALLBACK CreationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::Add(window, message, wParam, lParam);
  if (message == WM_NCCREATE || message == WM_CREATE) {
    char text[64] = "";
    // The text is read before DefWindowProcA has seen the message, so WM_NCCREATE finds it still
    // empty. Asking for it can send this procedure a WM_GETTEXT of its own, one reason why the
    // tests filter the log by message.
    GetWindowTextA(window, text, sizeof text);
    creation.push_back({message, *reinterpret_cast<const CREATESTRUCTA*>(lParam), text});
    if (message == WM_NCCREATE && ncCreateAnswer != TRUE) return ncCreateAnswer;
    // 0 lets the creation go on and -1 refuses it. WM_CREATE does not reach DefWindowProcA.
    if (message == WM_CREATE) return createAnswer;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class CreateTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Global, so that it is found whatever instance a window is made with.
    RegisterTestClass(kClass, CreationProc, nullptr, CS_GLOBALCLASS);
  }
  static void TearDownTestSuite() { UnregisterClassA(kClass, nullptr); }
  // The answers and records are globals that the window procedure shares with the tests, so what
  // one test set would otherwise carry over into the next.
  void SetUp() override {
    creation.clear();
    ncCreateAnswer = TRUE;
    createAnswer = 0;
    MessageLog::Clear();
  }
  void TearDown() override {
    for (HWND window : windows_) {
      // A window may be gone already, ended by the test or together with its parent or owner
      // earlier in this loop, so each handle is checked just before it is used.
      if (IsWindow(window)) DestroyWindow(window);
    }
  }

  // The menu argument carries the control ID of a child window. For a pop-up the default of 0
  // means no menu. A refused creation gives null and is not kept for TearDown.
  HWND Create(DWORD style, HWND parent, int id = 0, LPVOID param = nullptr) {
    HWND window = CreateWindowExA(0, kClass, "made", style, 1, 2, 30, 40, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, param);
    if (window) windows_.push_back(window);
    return window;
  }

  std::vector<HWND> windows_;
};

TEST_F(CreateTest, NcCreateThenCreateCarryTheCreationStructure) {
  HWND parent = Create(WS_POPUP, nullptr);
  ASSERT_NE(parent, nullptr);
  // The parent has the same class, so its own two creation messages were recorded too and must go
  // before the child is made.
  creation.clear();
  MessageLog::Clear();
  int param = 0;
  // A made-up instance that is just carried through to the structure. The class is still found
  // because it was registered with CS_GLOBALCLASS.
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(std::uintptr_t(0x12340000));
  HWND child = CreateWindowExA(0, kClass, "child", WS_CHILD | WS_BORDER, 5, 6, 70, 80, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(1234)), instance, &param);
  ASSERT_NE(child, nullptr);
  windows_.push_back(child);

  EXPECT_THAT(MessageLog::Only({WM_NCCREATE, WM_CREATE}),
              ElementsAre(LoggedMessage{child, WM_NCCREATE, 0, 0}, LoggedMessage{child, WM_CREATE, 0, 0}));
  ASSERT_EQ(creation.size(), 2u);
  for (const Heard& h : creation) {
    SCOPED_TRACE(h.message);
    const CREATESTRUCTA& cs = h.create;
    EXPECT_EQ(cs.lpCreateParams, &param);
    EXPECT_EQ(cs.hInstance, instance);
    EXPECT_EQ(cs.hMenu, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1234)));
    EXPECT_EQ(cs.hwndParent, parent);
    EXPECT_EQ(cs.x, 5);
    EXPECT_EQ(cs.y, 6);
    EXPECT_EQ(cs.cx, 70);
    EXPECT_EQ(cs.cy, 80);
    // Only the requested bits are compared, so style bits that the system adds by itself do no
    // harm.
    EXPECT_EQ(DWORD(cs.style) & (WS_CHILD | WS_BORDER), DWORD(WS_CHILD | WS_BORDER));
    EXPECT_STREQ(cs.lpszName, "child");
    EXPECT_STREQ(cs.lpszClass, kClass);
  }
  // DefWindowProcA's WM_NCCREATE gives the window its text.
  EXPECT_EQ(creation[0].text, "");
  EXPECT_EQ(creation[1].text, "child");
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  EXPECT_EQ(GetParent(child), parent);
}

TEST_F(CreateTest, FalseFromNcCreateFailsTheCreationAndEndsTheWindow) {
  ncCreateAnswer = FALSE;
  EXPECT_EQ(Create(WS_POPUP, nullptr), nullptr);
  ASSERT_EQ(creation.size(), 1u);
  const std::vector<LoggedMessage> heard = MessageLog::Only({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].message, UINT(WM_NCCREATE));
  EXPECT_EQ(heard[1].message, UINT(WM_NCDESTROY));
  // The caller got null, so the log is the one place that still has the handle of the refused
  // window.
  EXPECT_FALSE(IsWindow(heard[0].window));
}

// The window that refused is ended without WM_DESTROY.
TEST_F(CreateTest, MinusOneFromCreateFailsTheCreationAndEndsTheWindow) {
  createAnswer = -1;
  EXPECT_EQ(Create(WS_POPUP, nullptr), nullptr);
  const std::vector<LoggedMessage> heard = MessageLog::Only({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  // WM_NCCREATE, WM_CREATE and WM_NCDESTROY. This is one more than after a refused WM_NCCREATE,
  // where WM_CREATE is never sent.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1].message, UINT(WM_CREATE));
  EXPECT_EQ(heard[2].message, UINT(WM_NCDESTROY));
  EXPECT_FALSE(IsWindow(heard[0].window));
}

TEST_F(CreateTest, AChildNeedsAParentThatExists) {
  SetLastError(kUntouched);
  EXPECT_EQ(Create(WS_CHILD, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TLW_WITH_WSCHILD));
  HWND parent = Create(WS_POPUP, nullptr);
  // The handle stays in windows_, but TearDown skips it because IsWindow is false by then.
  DestroyWindow(parent);
  SetLastError(kUntouched);
  // A parent that has ended gives a different error from no parent at all.
  EXPECT_EQ(Create(WS_CHILD, parent), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  // One window records two entries, WM_NCCREATE and WM_CREATE. A count of 2 therefore shows that
  // neither failed creation got as far as the procedure.
  EXPECT_EQ(creation.size(), 2u) << "only the parent was made";
}

// WM_DESTROY reaches the window, then its children, while all exist; then the
// children end before the window, each with WM_NCDESTROY.
TEST_F(CreateTest, DestroyTellsTheWindowThenItsChildrenAndEndsTheChildrenFirst) {
  HWND top = Create(WS_POPUP, nullptr);
  HWND child = Create(WS_CHILD, top, 1);
  HWND grandchild = Create(WS_CHILD, child, 2);
  ASSERT_TRUE(top && child && grandchild);
  MessageLog::Clear();
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_THAT(MessageLog::Only({WM_DESTROY, WM_NCDESTROY}),
              ElementsAre(LoggedMessage{top, WM_DESTROY, 0, 0}, LoggedMessage{child, WM_DESTROY, 0, 0},
                          LoggedMessage{grandchild, WM_DESTROY, 0, 0}, LoggedMessage{grandchild, WM_NCDESTROY, 0, 0},
                          LoggedMessage{child, WM_NCDESTROY, 0, 0}, LoggedMessage{top, WM_NCDESTROY, 0, 0}));
  for (HWND gone : {top, child, grandchild}) EXPECT_FALSE(IsWindow(gone));
}

TEST_F(CreateTest, DestroyingAnOwnerDestroysTheWindowsItOwns) {
  HWND owner = Create(WS_POPUP, nullptr);
  // Without WS_CHILD the parent argument names an owner. Both windows are top-level, but the owned
  // one ends with its owner.
  HWND owned = Create(WS_POPUP, owner);
  ASSERT_TRUE(owner && owned);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  EXPECT_EQ(GetParent(owned), owner) << "a pop-up window's parent is its owner";
  EXPECT_EQ(GetWindow(owner, GW_CHILD), nullptr) << "an owned window is no child";
  ASSERT_TRUE(DestroyWindow(owner));
  EXPECT_FALSE(IsWindow(owned));
}

// Every call that takes a window fails for one that was destroyed, each with
// its own last error.
TEST_F(CreateTest, AStaleHandleFailsEveryCall) {
  HWND destroyed = Create(WS_POPUP, nullptr);
  ASSERT_TRUE(DestroyWindow(destroyed));
  EXPECT_FALSE(IsWindow(destroyed));
  ExpectEveryWindowCallToFail(destroyed);
}

}  // namespace
