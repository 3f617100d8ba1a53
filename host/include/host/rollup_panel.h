// The material editor's rollup panel: the IMtlParams that parameter dialogs
// add their pages to. Pages are dialogs made from their module's templates,
// children of the editor's window, kept in the order they were added, each
// under a title bar of its own (a button with the page's title), all placed
// as host/rollup_layout.h lays them out from the window's top-left corner.
// The panel owns these windows and destroys them when it is cleared or ends.
#ifndef TRIHUE_HOST_ROLLUP_PANEL_H
#define TRIHUE_HOST_ROLLUP_PANEL_H

#include <functional>
#include <string>
#include <vector>

#include "host/mtledit.h"
#include "host/rollup_layout.h"

namespace host {

class HOST_API RollupPanel : public IMtlParams {
 public:
  struct Page {
    HWND window;
    HWND titleBar;
    std::string title;
  };

  // `editorWindow` is the parent of the pages.
  explicit RollupPanel(HWND editorWindow);
  ~RollupPanel();
  RollupPanel(const RollupPanel&) = delete;
  RollupPanel& operator=(const RollupPanel&) = delete;

  TimeValue GetTime() override { return time_; }
  // Null, and no page added, when the dialog manager cannot make the page or
  // its title bar cannot be made.
  HWND AddRollupPage(HINSTANCE module, LPCSTR dlgTemplate, DLGPROC dlgProc, LPCSTR title, LPARAM param = 0,
                     DWORD flags = 0) override;
  // A press over a page starts dragging the panel, moves scroll it, the
  // release ends the drag.
  void RollupMouseMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) override;
  void MtlChanged() override;

  // The editor's time; the editor tells its dialog of a change itself.
  void SetTime(TimeValue t) { time_ = t; }
  const std::vector<Page>& Pages() const { return pages_; }
  // What the panel covers of the editor window's client area, margins
  // included.
  RECT Bounds() const;
  // Destroys every page.
  void Clear();
  // How far the panel is scrolled, in pixels.
  int ScrollOffset() const { return scroll_; }
  int MtlChangedCount() const { return mtlChanged_; }
  // Called at each MtlChanged.
  void SetMtlChangedListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  RollupLayout Layout() const;
  // Moves every title bar and page to its place in the layout.
  void Arrange();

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
