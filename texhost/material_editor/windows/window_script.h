// The scripted commands in the window: run one at a time in the window's
// message loop as their lines arrive. Commands that look at the picture
// (paint, snapshot) wait, without holding the loop, until the newest change
// is in the sample slot's picture. The end of the script, or a failing line,
// closes the window.
#ifndef TRIHUE_TEXHOST_WINDOWS_WINDOW_SCRIPT_H
#define TRIHUE_TEXHOST_WINDOWS_WINDOW_SCRIPT_H

#include <windows.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "material_editor/edit_session.h"
#include "material_editor/windows/editor_frame.h"
#include "material_editor/windows/script_inbox.h"

namespace texhost {

class WindowScript {
 public:
  // `source` names the script in errors ("standard input", a file's name).
  WindowScript(EditorFrame& frame, std::string source, std::shared_ptr<ScriptInbox> inbox);
  ~WindowScript();
  WindowScript(const WindowScript&) = delete;
  WindowScript& operator=(const WindowScript&) = delete;

  // The error of the line that failed, naming the line, once the script has
  // stopped for it.
  std::exception_ptr Failure() const { return failure_; }
  bool Finished() const { return finished_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs the lines that have come, up to one that waits for the picture.
  void RunArrived();
  // False when the command must wait for the picture and run again.
  bool Run(const Words& w);
  bool Snapshot(const std::string& path);
  void Locate(const Words& w);
  void EndOfScript();
  void Finish();

  EditorFrame& frame_;
  EditSession session_;
  std::string source_;
  std::shared_ptr<ScriptInbox> inbox_;
  HWND window_ = nullptr;  // message-only: where the inbox and the frame knock
  std::optional<std::string> line_;  // taken, not yet run
  long number_ = 0;
  bool running_ = false;
  bool finished_ = false;
  std::exception_ptr failure_;
};

}  // namespace texhost

#endif
