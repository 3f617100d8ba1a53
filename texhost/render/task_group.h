// Tasks that may add more tasks, run on threads started for them: for work
// that splits as it goes, such as building a mesh's tree.
#ifndef TRIHUE_TEXHOST_RENDER_TASK_GROUP_H
#define TRIHUE_TEXHOST_RENDER_TASK_GROUP_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace render {

class TaskGroup {
 public:
  using Task = std::function<void()>;

  // Adds a task, from any thread, a running task's too. Tasks begin in the
  // order they were added. Once a task has failed, no task is added.
  void Add(Task task);
  // Runs every task added, and every task that they add, on up to `threads`
  // threads, the calling one among them (fewer when the system will not
  // start one), and returns once all are done. The first exception that a
  // task throws is thrown here, once the threads are done; the tasks not yet
  // begun by then are dropped.
  void Run(int threads);
  // From within a running task: calls part(i) for every i in [0, count) on
  // this thread and on the group's threads that are free, before any task
  // that waits, and returns once every call has returned. The first
  // exception that a call throws is thrown here then.
  void RunParts(size_t count, const std::function<void(size_t)>& part);

 private:
  // The calls of one RunParts.
  struct Parts {
    const std::function<void(size_t)>* part;
    size_t count, next = 0, done = 0;
    std::exception_ptr failure;
  };

  void Work();
  // Makes the next call of the first Parts waiting; the lock is held on
  // entry and on return, and let go meanwhile.
  void CallPart(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task> waiting_;
  std::deque<Parts*> parts_;  // those with calls not yet begun
  size_t unfinished_ = 0;     // tasks added and not yet done
  std::exception_ptr failure_;
};

// Calls work(begin, end) for consecutive ranges of [0, count) of `chunk`
// indices each (the last may be shorter), on up to `threads` threads.
void ForEachChunk(size_t count, size_t chunk, int threads, const std::function<void(size_t, size_t)>& work);

}  // namespace render

#endif
