// Sending (a direct call of the window's procedure), posting (a queue that
// GetMessageA and PeekMessageA take from) and painting: WM_PAINT is not queued
// but made up for an invalidated window once no posted message is waiting, as
// on the platform.
#include "message_queue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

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

// The first window, in creation order, that needs painting.
bool FindPaint(MSG* msg, HWND filter, UINT first, UINT last) {
  if (!MatchesRange(first, last, WM_PAINT) || filter == kThreadMessagesOnly) return false;
  for (HWND window : WindowRegistry::Instance().All()) {
    if (!MatchesWindow(filter, window)) continue;
    const std::optional<WindowData> data = WindowRegistry::Instance().Copy(window);
    if (data && data->needs_paint) {
      *msg = MSG{window, WM_PAINT, 0, 0, TickCount(), POINT{0, 0}};
      return true;
    }
  }
  return false;
}

}  // namespace

void DiscardMessagesFor(HWND window) { MessageQueue::Instance().Discard(window); }

}  // namespace win32

using win32::MessageQueue;
using win32::WindowData;
using win32::WindowRegistry;

// A dialog's procedure answers first; FALSE lets the dialog manager's default
// processing run, which for the messages it handles is DefWindowProcA's.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::optional<WindowData> data = WindowRegistry::Instance().Copy(window);
  if (!data) return 0;
  if (data->window_proc) return data->window_proc(window, message, wParam, lParam);
  if (data->dialog_proc) {
    const INT_PTR handled = data->dialog_proc(window, message, wParam, lParam);
    if (handled) return handled;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !IsWindow(window)) return FALSE;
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
    if (window && window != win32::kThreadMessagesOnly && !IsWindow(window)) return -1;
    if (PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    MessageQueue::Instance().Wait();
  }
}

// WM_PAINT validates the window before its procedure draws it, as the
// platform's BeginPaint does, so that a change made while drawing asks for one
// more paint and a window is never painted twice for one invalidation.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  if (msg->message == WM_PAINT) {
    const bool exists = WindowRegistry::Instance().With(msg->hwnd, [](WindowData& data) { data.needs_paint = false; });
    if (!exists) return 0;
  }
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI InvalidateRect(HWND window, const RECT*, BOOL) {
  auto invalidate = [](WindowData& data) { data.needs_paint = true; };
  if (!window) {
    for (HWND each : WindowRegistry::Instance().All()) WindowRegistry::Instance().With(each, invalidate);
  } else if (!WindowRegistry::Instance().With(window, invalidate)) {
    return FALSE;
  }
  MessageQueue::Instance().Changed();
  return TRUE;
}
