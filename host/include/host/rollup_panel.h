// The material editor's rollup panel: the IMtlParams that parameter dialogs
// add their pages to. Pages are dialogs made from their module's templates,
// children of the editor's window, kept in the order they were added; the
// panel owns their windows and destroys them when it is cleared or ends.
#ifndef TRIHUE_HOST_ROLLUP_PANEL_H
#define TRIHUE_HOST_ROLLUP_PANEL_H

#include <functional>
#include <string>
#include <vector>

#include "host/mtledit.h"

namespace host {

class HOST_API RollupPanel : public IMtlParams {
 public:
  struct Page {
    HWND window;
    std::string title;
  };

  // `editorWindow` is the parent of the pages.
  explicit RollupPanel(HWND editorWindow);
  ~RollupPanel();
  RollupPanel(const RollupPanel&) = delete;
  RollupPanel& operator=(const RollupPanel&) = delete;

  TimeValue GetTime() override { return time_; }
  // Null, and no page added, when the dialog manager cannot make the page.
  HWND AddRollupPage(HINSTANCE module, LPCSTR dlgTemplate, DLGPROC dlgProc, LPCSTR title, LPARAM param = 0,
                     DWORD flags = 0) override;
  // A press over a page starts dragging the panel, moves scroll it, the
  // release ends the drag.
  void RollupMouseMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) override;
  void MtlChanged() override;

  // The editor's time; the editor tells its dialog of a change itself.
  void SetTime(TimeValue t) { time_ = t; }
  const std::vector<Page>& Pages() const { return pages_; }
  // Destroys every page.
  void Clear();
  // How far the panel is scrolled, in pixels.
  int ScrollOffset() const { return scroll_; }
  int MtlChangedCount() const { return mtlChanged_; }
  // Called at each MtlChanged.
  void SetMtlChangedListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  HWND editorWindow_;
  TimeValue time_ = 0;
  std::vector<Page> pages_;
  int scroll_ = 0;
  bool dragging_ = false;
  int dragY_ = 0;
  int mtlChanged_ = 0;
  std::function<void()> listener_;
};

}  // namespace host

#endif
