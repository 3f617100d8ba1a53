/*
 * Worker threads share two queues under one mutex: whole tasks, and ahead of them the calls that
 * running tasks split off with RunParts. Workers stop when the count of unfinished tasks reaches
 * zero, not when the queue is empty, since a running task may still add more. Run joins its
 * helpers before it rethrows a failure.
 */
#include "render/task_group.h"

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace render {

void TaskGroup::Add(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failure_) return;  // the group is ending
    waiting_.push_back(std::move(task));
    ++unfinished_;
  }
  changed_.notify_one();
}

void TaskGroup::Run(int threads) {
  std::vector<std::thread> helpers;
  try {
    for (int i = 1; i < threads; ++i) helpers.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // The threads that did start, and this one, do the work.
  }
  Work();
  for (std::thread& helper : helpers) helper.join();
  // Clearing the failure lets the group accept tasks again.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

// Takes parts first, then tasks, until none is waiting and none is running
// that could add one.
void TaskGroup::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !parts_.empty() || !waiting_.empty() || unfinished_ == 0; });
    if (!parts_.empty()) {
      CallPart(lock);
      continue;
    }
    if (waiting_.empty()) break;
    Task task = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    try {
      task();
    } catch (...) {
      lock.lock();
      if (!failure_) failure_ = std::current_exception();
      // The failed task itself stays counted until the decrement below: with 5 unfinished and 3
      // waiting, 2 remain, this one and another still running.
      unfinished_ -= waiting_.size();
      waiting_.clear();
      lock.unlock();
    }
    // Frees what the task captured outside the lock, and before the task counts as done.
    task = nullptr;
    lock.lock();
    if (--unfinished_ == 0) changed_.notify_all();
  }
}

void TaskGroup::CallPart(std::unique_lock<std::mutex>& lock) {
  Parts& parts = *parts_.front();
  const size_t i = parts.next++;
  // Leaves the queue once its last call is handed out, though calls may still be running; RunParts
  // keeps `parts` on its stack until all are done.
  if (parts.next == parts.count) parts_.pop_front();
  lock.unlock();
  std::exception_ptr failure;
  try {
    (*parts.part)(i);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  if (failure && !parts.failure) parts.failure = failure;
  if (++parts.done == parts.count) changed_.notify_all();
}

void TaskGroup::RunParts(size_t count, const std::function<void(size_t)>& part) {
  if (count == 0) return;
  Parts parts{&part, count, 0, 0, nullptr};
  std::unique_lock<std::mutex> lock(mutex_);
  parts_.push_back(&parts);
  changed_.notify_all();
  // Helps with any parts that wait, these among them, then waits for the rest.
  while (parts.done < parts.count) {
    // The call taken may belong to another RunParts at the front of the queue.
    if (!parts_.empty() && parts.next < parts.count) {
      CallPart(lock);
    } else {
      changed_.wait(lock);
    }
  }
  if (parts.failure) std::rethrow_exception(parts.failure);
}

void ForEachChunk(size_t count, size_t chunk, int threads, const std::function<void(size_t, size_t)>& work) {
  TaskGroup group;
  size_t chunks = 0;
  for (size_t begin = 0; begin < count; begin += chunk, ++chunks) {
    // Comparing what is left avoids overflow in begin + chunk: 10 indices by 4 give [0, 4), [4, 8)
    // and [8, 10).
    const size_t end = count - begin > chunk ? begin + chunk : count;
    group.Add([&work, begin, end] { work(begin, end); });
  }
  group.Run(chunks < size_t(threads) ? int(chunks) : threads);
}

}  // namespace render
