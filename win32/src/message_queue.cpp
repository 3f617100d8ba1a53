/*
 * Maps thread ids to shared queues and lets a thread sleep until its own queue has news. A poster
 * appends under the queue's mutex and notifies; the reader scans with TakePosted and calls Wait
 * when it finds nothing. A paint request leaves no message here, only a raised counter that Wait
 * watches. Queues are handed out as shared_ptr, so one removed at its thread's end stays valid for
 * a caller that still holds it.
 */
#include "message_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

#include "window_registry.h"

namespace win32 {
namespace {

class ThreadQueues {
 public:
  // Lives until the process ends, so that windows can end in static destructors.
  static ThreadQueues& Instance() {
    static ThreadQueues* queues = new ThreadQueues;
    return *queues;
  }

  std::shared_ptr<MessageQueue> FindOrAdd(DWORD thread) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<MessageQueue>& queue = queues_[thread];
    if (!queue) queue = std::make_shared<MessageQueue>();
    return queue;
  }
  std::shared_ptr<MessageQueue> Find(DWORD thread) const {
    std::lock_guard lock(mutex_);
    auto it = queues_.find(thread);
    return it == queues_.end() ? nullptr : it->second;
  }
  void Remove(DWORD thread) {
    std::lock_guard lock(mutex_);
    queues_.erase(thread);
  }

 private:
  mutable std::mutex mutex_;
  std::map<DWORD, std::shared_ptr<MessageQueue>> queues_;
};

// Ends the thread's queue with the thread.
struct QueueLease {
  DWORD thread = CurrentThreadId();
  ~QueueLease() { ThreadQueues::Instance().Remove(thread); }
};

// The queue of the window's thread, if the window and the thread exist.
std::shared_ptr<MessageQueue> QueueOfWindow(HWND window) {
  const std::optional<DWORD> thread = ThreadOfWindow(window);
  return thread ? QueueOfThread(*thread) : nullptr;
}

}  // namespace

bool MatchesWindow(HWND filter, HWND window) {
  if (!filter) return true;
  if (filter == kThreadMessagesOnly) return window == nullptr;
  return filter == window;
}

bool MatchesRange(UINT first, UINT last, UINT message) {
  // 0 and 0 together mean no filter. Otherwise both ends count: 15 and 15 take message 15 alone.
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

void MessageQueue::Post(const MSG& msg) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(msg);
  }
  wake_.notify_all();
}

bool MessageQueue::TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  std::lock_guard lock(mutex_);
  // The scan starts at the oldest message, so those that pass the same filter come out in the
  // order they were posted.
  auto it = std::find_if(posted_.begin(), posted_.end(), [&](const MSG& m) {
    return MatchesWindow(filter, m.hwnd) && MatchesRange(first, last, m.message);
  });
  if (it == posted_.end()) return false;
  *msg = *it;
  if (remove) posted_.erase(it);
  return true;
}

void MessageQueue::Discard(HWND window) {
  std::lock_guard lock(mutex_);
  std::erase_if(posted_, [window](const MSG& m) { return m.hwnd == window; });
}

void MessageQueue::Wait() {
  std::unique_lock lock(mutex_);
  const std::uint64_t seen = changes_;
  // The condition is tested before sleeping, so a message already posted ends the wait at once. A
  // change counted before `seen` was read does not, and then the 100 ms limit does.
  wake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return changes_ != seen || !posted_.empty(); });
}

void MessageQueue::Changed() {
  {
    std::lock_guard lock(mutex_);
    // Counted under the mutex, so that the change cannot fall between a waiter's test of the
    // condition and its sleep, where the notification would be lost.
    ++changes_;
  }
  wake_.notify_all();
}

DWORD CurrentThreadId() {
  static std::atomic<DWORD> last{0};
  // Runs once in each thread: the first to ask gets 1, the next 2. An ended thread's id is not
  // given to the next new one.
  thread_local const DWORD id = ++last;
  return id;
}

// Looked up on every call, so that a call from a static destructor, after
// the thread's lease has ended, is served by a queue made again.
std::shared_ptr<MessageQueue> QueueOfCurrentThread() {
  // Never read, but needed: its construction on a thread's first pass arranges the removal of the
  // queue when the thread ends.
  thread_local const QueueLease lease;
  return ThreadQueues::Instance().FindOrAdd(CurrentThreadId());
}

std::optional<DWORD> ThreadOfWindow(HWND window) {
  DWORD thread = 0;
  if (!WindowRegistry::Instance().With(window, [&](WindowData& d) { thread = d.thread; })) return std::nullopt;
  return thread;
}

std::shared_ptr<MessageQueue> QueueOfThread(DWORD thread) { return ThreadQueues::Instance().Find(thread); }

void DiscardMessagesFor(HWND window) {
  // The thread is looked up through the window, so this must run while the window is still
  // registered; afterwards it does nothing.
  if (const std::shared_ptr<MessageQueue> queue = QueueOfWindow(window)) queue->Discard(window);
}

void WakeForPaint(HWND window) {
  if (const std::shared_ptr<MessageQueue> queue = QueueOfWindow(window)) queue->Changed();
}

}  // namespace win32

extern "C" WIN32_API DWORD WINAPI GetCurrentThreadId(void) { return win32::CurrentThreadId(); }
