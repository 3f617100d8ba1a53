/*
 * A queue of lines under one mutex. Add and End change it and then call the attached callback,
 * Take empties it from the front, and Ended turns true once the end is marked and the last line is
 * taken.
 */
#include "material_editor/windows/script_inbox.h"

namespace texhost {

void ScriptInbox::Add(std::string line) {
  std::unique_lock<std::mutex> lock(mutex_);
  lines_.push_back(std::move(line));
  Notify(lock);
}

void ScriptInbox::End() {
  std::unique_lock<std::mutex> lock(mutex_);
  ended_ = true;
  Notify(lock);
}

void ScriptInbox::Attach(std::function<void()> notify) {
  std::unique_lock<std::mutex> lock(mutex_);
  notify_ = std::move(notify);
  // Lines or an end that came earlier found no callback to tell, so one call now stands for all of
  // them.
  if (!lines_.empty() || ended_) Notify(lock);
}

std::optional<std::string> ScriptInbox::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

bool ScriptInbox::Ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_ && lines_.empty();
}

// Outside the lock: the receiver may take lines at once.
void ScriptInbox::Notify(std::unique_lock<std::mutex>& lock) {
  std::function<void()> notify = notify_;
  lock.unlock();
  if (notify) notify();
}

}  // namespace texhost
