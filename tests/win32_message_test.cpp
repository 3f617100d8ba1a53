// Sending, posting, the queue's filters and painting.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/message_loop.h"
#include "support/window_queries.h"

#include <thread>
#include <vector>

namespace {

using testing::ElementsAre;

// Exercises a thread's message queue with two visible popups: direct sends, posts, filtered peeks,
// paints and posts between threads. TestProc appends the messages of interest to a shared record,
// which the tests inspect after a send or after running the loop. SetUp drains the queue and
// empties the record, in that order, so that the windows' first paints do not count. Tests that
// call PeekMessageA themselves look at the MSG instead, and mostly never dispatch it.
constexpr const char kClass[] = "MessageTestWindow";
// The two numbers are adjacent, so that kPing to kPong also serves as a filter range that leaves
// out WM_PAINT.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;

struct Delivery {
  HWND window;
  UINT message;
  WPARAM wParam;
};
// Both windows belong to the test's thread, so the procedure runs there and the record needs no
// lock, even when another thread posts.
std::vector<Delivery> delivered;
// The platform sends windows more than these; the tests are about these.
LRESULT CALLBACK TestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPing || message == kPong || message == WM_PAINT) delivered.push_back({window, message, wParam});
  // The answer to kPing depends on its wParam, so a sender can tell that it came from here: 41
  // gives 42. WM_PAINT must reach DefWindowProcA, which validates the window; otherwise the paint
  // would be due again and the loop would not become idle.
  return message == kPing ? LRESULT(wParam + 1) : DefWindowProcA(window, message, wParam, lParam);
}

class MessageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterTestClass(kClass, TestProc);
  }
  static void TearDownTestSuite() { UnregisterClassA(kClass, nullptr); }

  void SetUp() override {
    // Visible, so that what a test invalidates is painted; the paints that
    // showing them asked for are done before the test begins.
    a_ = CreateWindowExA(0, kClass, "a", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    b_ = CreateWindowExA(0, kClass, "b", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    RunUntilIdle();
    delivered.clear();
  }
  void TearDown() override {
    DestroyWindow(a_);
    DestroyWindow(b_);
    RunUntilIdle();
  }

  static int RunUntilIdle() { return DispatchUntilIdle(); }

  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (const Delivery& d : delivered) messages.push_back(d.message);
    return messages;
  }

  HWND a_ = nullptr;
  HWND b_ = nullptr;
};

TEST_F(MessageTest, SendIsACallAndPostWaitsForTheLoop) {
  EXPECT_EQ(SendMessageA(a_, kPing, 41, 0), 42);
  ASSERT_THAT(Messages(), ElementsAre(kPing));
  delivered.clear();
  ASSERT_TRUE(PostMessageA(a_, kPing, 1, 0));
  ASSERT_TRUE(PostMessageA(b_, kPong, 2, 0));
  EXPECT_TRUE(delivered.empty());
  RunUntilIdle();
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].window, a_);
  EXPECT_EQ(delivered[1].window, b_);
  EXPECT_EQ(delivered[1].wParam, 2u);
}

TEST_F(MessageTest, PeekFiltersByWindowAndRangeAndNoRemoveLeavesTheMessage) {
  PostMessageA(a_, kPing, 0, 0);
  PostMessageA(b_, kPong, 0, 0);
  MSG msg;
  // A range of 0 to 0 means no range, so only the window filters here, and the earlier message for
  // a_ is passed over. PM_NOREMOVE lets the next call find the same kPong.
  ASSERT_TRUE(PeekMessageA(&msg, b_, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kPong);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, kPong, kPong, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b_);
  EXPECT_FALSE(PeekMessageA(&msg, b_, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kPing);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, PaintComesOnceTheQueueIsEmptyAndOncePerInvalidation) {
  ASSERT_TRUE(InvalidateRect(a_, nullptr, FALSE));
  // The second invalidation joins the first in the window's update region, so one WM_PAINT covers
  // both. It also comes after kPing, though that is posted later.
  ASSERT_TRUE(InvalidateRect(a_, nullptr, TRUE));
  PostMessageA(b_, kPing, 0, 0);
  RunUntilIdle();
  ASSERT_THAT(Messages(), ElementsAre(kPing, UINT(WM_PAINT)));
  EXPECT_EQ(delivered[1].window, a_);
  delivered.clear();
  EXPECT_EQ(RunUntilIdle(), 0);
}

TEST_F(MessageTest, PaintIsLeftWhenTheRangeExcludesIt) {
  InvalidateRect(b_, nullptr, FALSE);
  MSG msg;
  // WM_PAINT is made from the update region when the queue is asked, so a peek that filters it out
  // does not use it up.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, kPing, kPong, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_PAINT));
  EXPECT_EQ(msg.hwnd, b_);
}

TEST_F(MessageTest, PeekOfOneKindLeavesTheOther) {
  InvalidateRect(a_, nullptr, FALSE);
  PostMessageA(b_, kPing, 0, 0);
  MSG msg;
  // Without PM_QS_PAINT the posted kPing would come first.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT));
  EXPECT_EQ(msg.message, UINT(WM_PAINT));
  EXPECT_EQ(msg.hwnd, a_);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE));
  EXPECT_EQ(msg.message, kPing);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE));  // a_ still needs its paint
  // PM_REMOVE does not take a paint away: a_ has not been validated since the first peek, so
  // WM_PAINT is answered again.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_PAINT));
}

// Each thread has a queue of its own: what is posted to a window goes to the
// queue of the thread that made it, whoever posts it.
TEST_F(MessageTest, GetMessageWaitsForAPostFromAnotherThreadAndEndsAtQuit) {
  // Taken before the thread starts, because inside the lambda the call would give the poster's own
  // identifier.
  const DWORD thisThread = GetCurrentThreadId();
  std::thread poster([this, thisThread] {
    PostMessageA(a_, kPing, 7, 0);
    PostThreadMessageA(thisThread, WM_QUIT, 3, 0);
  });
  MSG msg;
  std::vector<UINT> got;
  BOOL result;
  // GetMessageA answers 0 for WM_QUIT and -1 for an error, and either ends the loop; the check of
  // result below tells them apart. WM_QUIT still fills msg, whose wParam is the 3 that was posted.
  while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    got.push_back(msg.message);
    DispatchMessageA(&msg);
  }
  poster.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_THAT(got, ElementsAre(kPing));
  SetLastError(0);
  // A filter window that does not exist makes the call fail at once instead of waiting.
  EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(std::uintptr_t(0xBAD0000ULL)), 0, 0), -1);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

// A message posted to no window goes to the poster's own queue.
TEST_F(MessageTest, APostToNoWindowStaysWithThePostingThread) {
  bool posterHadIt = false;
  std::thread poster([&] {
    PostMessageA(nullptr, kPing, 0, 0);
    MSG own;
    posterHadIt = PeekMessageA(&own, nullptr, kPing, kPing, PM_REMOVE) && own.hwnd == nullptr;
  });
  // The join also makes it sound to read posterHadIt, which the other thread wrote.
  poster.join();
  EXPECT_TRUE(posterHadIt);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, kPing, kPing, PM_REMOVE));
}

TEST_F(MessageTest, PostThreadMessageNeedsAThreadWithAQueue) {
  DWORD ended = 0;
  // The thread has a queue before it notes its identifier, so the post below is refused because
  // the thread has ended, not because it never had one.
  std::thread([&] {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the thread's queue
    ended = GetCurrentThreadId();
  }).join();
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessageA(ended, kPing, 0, 0));
  EXPECT_TRUE(PostThreadMessageA(GetCurrentThreadId(), kPing, 0, 0));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, kPing, kPing, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
}

TEST_F(MessageTest, ThreadMessagesHaveNoWindowAndDispatchIgnoresThem) {
  ASSERT_TRUE(PostMessageA(nullptr, kPing, 0, 0));
  MSG msg;
  // A window filter of -1 matches only messages whose window is null.
  ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(static_cast<intptr_t>(-1)), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  // With no window there is no procedure to call, so the result is 0 and nothing is recorded.
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
