// The message queues: one for each thread, as on the platform. What is posted
// to a window goes to the queue of the thread that made it; what is posted to
// no window, to the poster's own. A thread's queue is made by its first call
// that needs one and ends with the thread.
#ifndef TRIHUE_WIN32_SRC_MESSAGE_QUEUE_H
#define TRIHUE_WIN32_SRC_MESSAGE_QUEUE_H

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace win32 {

// A null window filter takes every message; (HWND)-1 only those posted to no
// window.
inline const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

bool MatchesWindow(HWND filter, HWND window);
bool MatchesRange(UINT first, UINT last, UINT message);

class MessageQueue {
 public:
  void Post(const MSG& msg);
  bool TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
  void Discard(HWND window);
  // Waits until something is posted or invalidated, or a while has passed:
  // the windows' paint flags live in the window registry, not under this
  // lock, so an invalidation just before the wait is caught at the latest then.
  void Wait();
  void Changed();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<MSG> posted_;
  std::uint64_t changes_ = 0;
};

// The calling thread's id, from 1 on, given on its first call that asks.
DWORD CurrentThreadId();
// The thread that made the window; none for a handle that designates nothing.
std::optional<DWORD> ThreadOfWindow(HWND window);
// The calling thread's queue, made on its first need.
std::shared_ptr<MessageQueue> QueueOfCurrentThread();
// The queue of a thread that has one; null for any other id.
std::shared_ptr<MessageQueue> QueueOfThread(DWORD thread);

// Drops the posted messages of a window that ends.
void DiscardMessagesFor(HWND window);
// Wakes a GetMessageA of the window's thread that waits: the window has
// something to paint.
void WakeForPaint(HWND window);

}  // namespace win32

#endif
