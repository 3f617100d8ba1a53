// The material editor's rollup panel: the IMtlParams that parameter dialogs
// add their pages to. Pages are dialogs made from their module's templates,
// children of the editor's window, kept in the order they were added, each
// under a title bar of its own (a button with the page's title), all placed
// as host/rollup_layout.h lays them out from the window's top-left corner
// (below the editor's own header, if it has one), moved up by the scroll
// offset.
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
  // A press over a page starts dragging the panel, moves scroll it (the pages
  // follow the pointer), the release ends the drag.
  void RollupMouseMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) override;
  void MtlChanged() override;

  // The editor's time; the editor tells its dialog of a change itself.
  void SetTime(TimeValue t) { time_ = t; }
  // A window of the editor's own above the pages, as wide as the panel and
  // `height` pixels high, scrolled with them; null for none. The panel does
  // not own it.
  void SetHeader(HWND header, int height);
  const std::vector<Page>& Pages() const { return pages_; }
  // What the panel covers of the editor window's client area, margins
  // included, where it is scrolled to.
  RECT Bounds() const;
  // Destroys every page; the panel is at its top again.
  void Clear();
  // How far the panel is scrolled, in pixels: its pages lie that much higher
  // in the editor window.
  int ScrollOffset() const { return scroll_; }
  // The furthest the panel scrolls: until its bottom meets the bottom of the
  // editor window's client area (0 when the window shows all of it).
  int MaxScrollOffset() const;
  // Scrolls to `offset`, held within 0..MaxScrollOffset().
  void ScrollTo(int offset);
  // Called after each change of the scroll offset.
  void SetScrollListener(std::function<void()> listener) { scrollListener_ = std::move(listener); }
  int MtlChangedCount() const { return mtlChanged_; }
  // Called at each MtlChanged.
  void SetMtlChangedListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  RollupLayout Layout(int scroll) const;
  // Moves every title bar and page to its place in the layout.
  void Arrange();

  HWND editorWindow_;
  HWND header_ = nullptr;
  int headerHeight_ = 0;
  TimeValue time_ = 0;
  std::vector<Page> pages_;
  int scroll_ = 0;
  bool dragging_ = false;
  int dragY_ = 0;  // on the screen, where the pointer was at the last press or move
  int mtlChanged_ = 0;
  std::function<void()> listener_;
  std::function<void()> scrollListener_;
};

}  // namespace host

#endif
