// Sending (a direct call of the window's procedure), posting (to the queue of
// the window's thread, or of the poster for no window) and taking from the
// calling thread's queue. WM_PAINT is not queued but made up for a window of
// the thread with something to paint once no posted message is waiting, as
// on the platform.
#include <chrono>

#include "errors.h"
#include "message_queue.h"
#include "update_regions.h"
#include "window_registry.h"

namespace win32 {
namespace {

DWORD TickCount() {
  using namespace std::chrono;
  return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{window, message, wParam, lParam, TickCount(), POINT{0, 0}};
}

bool BelongsToCurrentThread(HWND window) { return ThreadOfWindow(window) == CurrentThreadId(); }

// A WM_PAINT for the first of the thread's windows, in creation order, that
// has something to paint and passes the filter.
bool FindPaint(MSG* msg, HWND filter, UINT first, UINT last) {
  if (!MatchesRange(first, last, WM_PAINT) || filter == kThreadMessagesOnly) return false;
  const HWND window =
      FirstWindowToPaint([&](HWND w) { return MatchesWindow(filter, w) && BelongsToCurrentThread(w); });
  if (!window) return false;
  *msg = Message(window, WM_PAINT, 0, 0);
  return true;
}

}  // namespace
}  // namespace win32

using win32::WindowData;
using win32::WindowRegistry;

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = nullptr;
  if (!WindowRegistry::Instance().With(window, [&](WindowData& data) { procedure = data.procedure; })) {
    return win32::Fail<LRESULT>(ERROR_INVALID_WINDOW_HANDLE);
  }
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) {
    win32::QueueOfCurrentThread()->Post(win32::Message(nullptr, message, wParam, lParam));
    return TRUE;
  }
  const std::optional<DWORD> thread = win32::ThreadOfWindow(window);
  if (!thread) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  const std::shared_ptr<win32::MessageQueue> queue = win32::QueueOfThread(*thread);
  if (!queue) return win32::Fail(ERROR_INVALID_THREAD_ID);  // the window's thread has ended
  queue->Post(win32::Message(window, message, wParam, lParam));
  return TRUE;
}

// A message to no window in the thread's queue; ERROR_INVALID_THREAD_ID for a
// thread that has no queue.
BOOL WINAPI PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<win32::MessageQueue> queue = win32::QueueOfThread(thread);
  if (!queue) return win32::Fail(ERROR_INVALID_THREAD_ID);
  queue->Post(win32::Message(nullptr, message, wParam, lParam));
  return TRUE;
}

// Posted messages first, then paints; without a PM_QS_* kind, both.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (!msg) return FALSE;
  const UINT kinds = removeMsg >> 16;
  if ((kinds == 0 || (kinds & QS_POSTMESSAGE) != 0) &&
      win32::QueueOfCurrentThread()->TakePosted(msg, window, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0)) {
    return TRUE;
  }
  return (kinds == 0 || (kinds & QS_PAINT) != 0) && win32::FindPaint(msg, window, filterMin, filterMax);
}

// Waits for a message; 0 for WM_QUIT, -1 for a window filter that designates
// no window.
BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  for (;;) {
    if (window && window != win32::kThreadMessagesOnly && !win32::WindowExists(window)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    if (PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    win32::QueueOfCurrentThread()->Wait();
  }
}

// A WM_PAINT goes to the procedure like any other message: the window is
// validated by the BeginPaint that the procedure (or DefWindowProcA) calls,
// and a window that never validates is offered WM_PAINT again.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
