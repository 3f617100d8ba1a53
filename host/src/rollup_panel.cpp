#include "host/rollup_panel.h"

#include <algorithm>

namespace host {
namespace {

int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

}  // namespace

RollupPanel::RollupPanel(HWND editorWindow) : editorWindow_(editorWindow) {}

RollupPanel::~RollupPanel() { Clear(); }

HWND RollupPanel::AddRollupPage(HINSTANCE module, LPCSTR dlgTemplate, DLGPROC dlgProc, LPCSTR title,
                                LPARAM param, DWORD) {
  HWND page = CreateDialogParamA(module, dlgTemplate, editorWindow_, dlgProc, param);
  if (page) pages_.push_back(Page{page, title ? title : ""});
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

void RollupPanel::Clear() {
  for (const Page& page : pages_) DestroyWindow(page.window);
  pages_.clear();
}

}  // namespace host
