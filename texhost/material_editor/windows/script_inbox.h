// The lines of a script on their way to the window's thread: added by
// whoever reads them (a thread that waits on standard input, or the whole of
// a file at once), taken one by one where the window runs them.
#ifndef TRIHUE_TEXHOST_WINDOWS_SCRIPT_INBOX_H
#define TRIHUE_TEXHOST_WINDOWS_SCRIPT_INBOX_H

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace texhost {

class ScriptInbox {
 public:
  // Any thread. `notify` (see Attach) is called after each.
  void Add(std::string line);
  void End();

  // Called on the adding thread after each Add and End, and at once if lines
  // came before; it must only post a message.
  void Attach(std::function<void()> notify);
  // The next line, or nothing: then Ended says whether more can come.
  std::optional<std::string> Take();
  bool Ended();

 private:
  void Notify(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool ended_ = false;
  std::function<void()> notify_;
};

}  // namespace texhost

#endif
