// Sending (a direct call of the window's procedure), posting (a queue that
// GetMessageA and PeekMessageA take from) and the paint messages: WM_PAINT is
// not queued but made up for a window with something to paint once no posted
// message is waiting, as on the platform.
#include "message_queue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "errors.h"
#include "update_regions.h"
#include "window_registry.h"

namespace win32 {
namespace {

// A null window filter takes every message; (HWND)-1 only those posted to no
// window.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

bool MatchesWindow(HWND filter, HWND window) {
  if (!filter) return true;
  if (filter == kThreadMessagesOnly) return window == nullptr;
  return filter == window;
}

bool MatchesRange(UINT first, UINT last, UINT message) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

DWORD TickCount() {
  using namespace std::chrono;
  return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class MessageQueue {
 public:
  static MessageQueue& Instance() {
    static MessageQueue* queue = new MessageQueue;
    return *queue;
  }

  void Post(const MSG& msg) {
    {
      std::lock_guard lock(mutex_);
      posted_.push_back(msg);
    }
    wake_.notify_all();
  }

  bool TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(posted_.begin(), posted_.end(), [&](const MSG& m) {
      return MatchesWindow(filter, m.hwnd) && MatchesRange(first, last, m.message);
    });
    if (it == posted_.end()) return false;
    *msg = *it;
    if (remove) posted_.erase(it);
    return true;
  }

  void Discard(HWND window) {
    std::lock_guard lock(mutex_);
    std::erase_if(posted_, [window](const MSG& m) { return m.hwnd == window; });
  }

  // Waits until something is posted or invalidated, or a while has passed:
  // the windows' paint flags live in the window registry, not under this
  // lock, so an invalidation just before the wait is caught at the latest then.
  void Wait() {
    std::unique_lock lock(mutex_);
    const std::uint64_t seen = changes_;
    wake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return changes_ != seen || !posted_.empty(); });
  }

  void Changed() {
    {
      std::lock_guard lock(mutex_);
      ++changes_;
    }
    wake_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<MSG> posted_;
  std::uint64_t changes_ = 0;
};

// A WM_PAINT for the first window, in creation order, that has something to
// paint and passes the filter.
bool FindPaint(MSG* msg, HWND filter, UINT first, UINT last) {
  if (!MatchesRange(first, last, WM_PAINT) || filter == kThreadMessagesOnly) return false;
  const HWND window = FirstWindowToPaint([&](HWND w) { return MatchesWindow(filter, w); });
  if (!window) return false;
  *msg = MSG{window, WM_PAINT, 0, 0, TickCount(), POINT{0, 0}};
  return true;
}

}  // namespace

void DiscardMessagesFor(HWND window) { MessageQueue::Instance().Discard(window); }

void WakeForPaint() { MessageQueue::Instance().Changed(); }

}  // namespace win32

using win32::MessageQueue;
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
  if (window && !win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  MessageQueue::Instance().Post(MSG{window, message, wParam, lParam, win32::TickCount(), POINT{0, 0}});
  return TRUE;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (!msg) return FALSE;
  if (MessageQueue::Instance().TakePosted(msg, window, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0)) {
    return TRUE;
  }
  return win32::FindPaint(msg, window, filterMin, filterMax) ? TRUE : FALSE;
}

// Waits for a message; 0 for WM_QUIT, -1 for a window filter that designates
// no window.
BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  for (;;) {
    if (window && window != win32::kThreadMessagesOnly && !win32::WindowExists(window)) return -1;
    if (PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    MessageQueue::Instance().Wait();
  }
}

// A WM_PAINT goes to the procedure like any other message: the window is
// validated by the BeginPaint that the procedure (or DefWindowProcA) calls,
// and a window that never validates is offered WM_PAINT again.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
