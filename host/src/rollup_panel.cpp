/*
 * Shows rollup pages as dialogs in an editor window, each under a title bar made from a button.
 * Adding a page creates both windows, then measures and places all pages again through
 * LayOutRollup. Clear destroys the windows, also when the panel ends. Mouse messages only track a
 * scroll value here.
 */
#include "host/rollup_panel.h"

#include <algorithm>

#include "host_module.h"

namespace host {
namespace {

// The cast to short keeps the sign: a high word of 0xFFFB is -5, a point above the window, not
// 65531.
int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

// Placed with its page once the page is made.
HWND CreateTitleBar(HWND editorWindow, const char* title) {
  return CreateWindowExA(0, "BUTTON", title, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, editorWindow, nullptr,
                         HostModule(), nullptr);
}

// Measures the window as it stands; Arrange gives pages this same size back, so only their
// position changes.
RollupPageSize SizeOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return RollupPageSize{int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

void Place(HWND window, const RECT& rect) {
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

RollupPanel::RollupPanel(HWND editorWindow) : editorWindow_(editorWindow) {}

RollupPanel::~RollupPanel() { Clear(); }

HWND RollupPanel::AddRollupPage(HINSTANCE module, LPCSTR dlgTemplate, DLGPROC dlgProc, LPCSTR title,
                                LPARAM param, DWORD) {
  const std::string text = title ? title : "";
  HWND titleBar = CreateTitleBar(editorWindow_, text.c_str());
  if (!titleBar) return nullptr;
  HWND page = CreateDialogParamA(module, dlgTemplate, editorWindow_, dlgProc, param);
  if (!page) {
    // A title bar without its page must not stay behind in the editor window.
    DestroyWindow(titleBar);
    return nullptr;
  }
  pages_.push_back(Page{page, titleBar, text});
  Arrange();
  return page;
}

void RollupPanel::RollupMouseMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      dragging_ = true;
      dragY_ = MouseY(lParam);
      break;
    case WM_MOUSEMOVE:
      if (dragging_) {
        // Dragging up scrolls down: from y 100 to 80 adds 20. The sum is held at 0 or more, and
        // dragY_ then moves on, so each message adds only its own step.
        scroll_ = std::max(0, scroll_ + dragY_ - MouseY(lParam));
        dragY_ = MouseY(lParam);
      }
      break;
    case WM_LBUTTONUP: dragging_ = false; break;
    default: break;
  }
}

void RollupPanel::MtlChanged() {
  ++mtlChanged_;
  if (listener_) listener_();
}

RECT RollupPanel::Bounds() const { return Layout().bounds; }

void RollupPanel::Clear() {
  for (const Page& page : pages_) {
    DestroyWindow(page.window);
    DestroyWindow(page.titleBar);
  }
  pages_.clear();
}

// The panel fills the editor window from its top-left corner.
RollupLayout RollupPanel::Layout() const {
  std::vector<RollupPageSize> sizes;
  for (const Page& page : pages_) sizes.push_back(SizeOf(page.window));
  return LayOutRollup(sizes, POINT{0, 0});
}

void RollupPanel::Arrange() {
  const RollupLayout layout = Layout();
  for (size_t i = 0; i < pages_.size(); ++i) {
    // Places come back in the order of pages_, so one index serves both.
    Place(pages_[i].titleBar, layout.places[i].title);
    Place(pages_[i].window, layout.places[i].page);
  }
}

}  // namespace host
