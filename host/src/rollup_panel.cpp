/*
 * Stacks dialog pages, each under a title button, in an editor window and scrolls them as one
 * strip. AddRollupPage makes the pages and keeps them in pages_ in the order they were added. From
 * that list, the header height and scroll_, Layout works out rectangles, and Arrange applies them
 * to the windows. Mouse messages passed on for a page reach ScrollTo, which limits the offset,
 * arranges again and tells the scroll listener.
 */
#include "host/rollup_panel.h"

#include <algorithm>

#include "host_module.h"

namespace host {
namespace {

// On the screen: the page itself moves as the panel scrolls under the pointer.
int ScreenY(HWND page, LPARAM lParam) {
  // The casts keep the sign: a captured pointer above the page gives a negative y, so 0xFFFB must
  // read as -5 and not as 65531.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(page, &point);
  return point.y;
}

// Placed with its page once the page is made.
HWND CreateTitleBar(HWND editorWindow, const char* title) {
  return CreateWindowExA(0, "BUTTON", title, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, editorWindow, nullptr,
                         HostModule(), nullptr);
}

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
    // A title bar without a page is not recorded in pages_, so Clear could not destroy it later.
    DestroyWindow(titleBar);
    return nullptr;
  }
  pages_.push_back(Page{page, titleBar, text});
  Arrange();
  return page;
}

void RollupPanel::RollupMouseMessage(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      dragging_ = true;
      dragY_ = ScreenY(page, lParam);
      break;
    case WM_MOUSEMOVE:
      if (dragging_) {
        const int y = ScreenY(page, lParam);
        // Dragging up from 300 to 280 adds 20 to the offset. dragY_ follows the pointer even when
        // ScrollTo stops at an end, so turning back scrolls at once.
        ScrollTo(scroll_ + dragY_ - y);
        dragY_ = y;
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

void RollupPanel::SetHeader(HWND header, int height) {
  header_ = header;
  headerHeight_ = header ? height : 0;
  Arrange();
}

// From the top of the header.
RECT RollupPanel::Bounds() const {
  RECT bounds = Layout(scroll_).bounds;
  bounds.top -= headerHeight_;
  return bounds;
}

int RollupPanel::MaxScrollOffset() const {
  RECT client{};
  GetClientRect(editorWindow_, &client);
  // Measured at offset 0, so the current scroll does not count: content ending at 900 in a client
  // area 600 high gives 300, and shorter content gives 0.
  return std::max(0, int(Layout(0).bounds.bottom - client.bottom));
}

void RollupPanel::ScrollTo(int offset) {
  const int scroll = std::clamp(offset, 0, MaxScrollOffset());
  if (scroll == scroll_) return;
  scroll_ = scroll;
  Arrange();
  if (scrollListener_) scrollListener_();
}

void RollupPanel::Clear() {
  for (const Page& page : pages_) {
    DestroyWindow(page.window);
    DestroyWindow(page.titleBar);
  }
  pages_.clear();
  dragging_ = false;
  // The destructor comes here too, so the scroll listener can be called while the panel is going
  // away.
  if (scroll_ == 0) return;
  scroll_ = 0;
  if (scrollListener_) scrollListener_();
}

// The panel fills the editor window from its top-left corner, less the
// scroll offset.
RollupLayout RollupPanel::Layout(int scroll) const {
  std::vector<RollupPageSize> sizes;
  // One size for each page, in the order of pages_, since Arrange matches places to pages by
  // index.
  for (const Page& page : pages_) sizes.push_back(SizeOf(page.window));
  return LayOutRollup(sizes, POINT{0, headerHeight_ - scroll});
}

void RollupPanel::Arrange() {
  const RollupLayout layout = Layout(scroll_);
  if (header_) Place(header_, RECT{0, -scroll_, layout.bounds.right, headerHeight_ - scroll_});
  for (size_t i = 0; i < pages_.size(); ++i) {
    Place(pages_[i].titleBar, layout.places[i].title);
    Place(pages_[i].window, layout.places[i].page);
  }
}

}  // namespace host
