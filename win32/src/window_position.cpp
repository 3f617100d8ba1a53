// Moving, sizing, restacking, showing and hiding windows.
#include <windows.h>

#include <algorithm>

#include "errors.h"
#include "keyboard_focus.h"
#include "update_regions.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

struct Placement {
  RECT before{};
  RECT after{};
  bool wasVisible = false;
  bool isVisible = false;
  HWND parent = nullptr;
};

// Applies the position, size and visibility that `pos` asks for.
Placement Apply(HWND window, const WINDOWPOS& pos) {
  Placement p;
  p.wasVisible = Registry().IsVisible(window);
  Registry().With(window, [&](WindowData& d) {
    p.before = d.rect;
    p.parent = d.parent;
    RECT& r = d.rect;
    if (!(pos.flags & SWP_NOMOVE)) {
      const LONG width = r.right - r.left, height = r.bottom - r.top;
      r = RECT{pos.x, pos.y, pos.x + width, pos.y + height};
    }
    if (!(pos.flags & SWP_NOSIZE)) {
      r.right = r.left + std::max(pos.cx, 0);
      r.bottom = r.top + std::max(pos.cy, 0);
    }
    if (pos.flags & SWP_SHOWWINDOW) d.style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) d.style &= ~DWORD(WS_VISIBLE);
    p.after = r;
  });
  p.isVisible = Registry().IsVisible(window);
  return p;
}

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// What moves, grows, appears or disappears is painted again: the window, and
// the part of its parent that it uncovered.
void Repaint(HWND window, const Placement& p) {
  const bool changed = p.wasVisible != p.isVisible || p.before.left != p.after.left || p.before.top != p.after.top ||
                       !SameSize(p.before, p.after);
  if (!changed) return;
  if (p.wasVisible && p.parent) Invalidate(p.parent, &p.before, true);
  if (p.isVisible) Invalidate(window, nullptr, true);
  else DiscardUpdates(window);
}

}  // namespace
}  // namespace win32

// WM_WINDOWPOSCHANGING may change what is asked for; WM_WINDOWPOSCHANGED
// reports what was done, with SWP_NOMOVE and SWP_NOSIZE set where nothing
// moved or changed size, so that DefWindowProcA sends WM_MOVE and WM_SIZE only
// for real changes.
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!win32::WindowExists(window)) return FALSE;
  const win32::Placement placement = win32::Apply(window, pos);
  if (!(pos.flags & SWP_NOZORDER)) win32::Registry().PlaceInZOrder(window, pos.hwndInsertAfter);
  if (!(pos.flags & SWP_NOREDRAW)) win32::Repaint(window, placement);

  const RECT& r = placement.after;
  pos.x = r.left;
  pos.y = r.top;
  pos.cx = r.right - r.left;
  pos.cy = r.bottom - r.top;
  if (placement.before.left == r.left && placement.before.top == r.top) pos.flags |= SWP_NOMOVE;
  if (win32::SameSize(placement.before, r)) pos.flags |= SWP_NOSIZE;
  SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

// WM_SHOWWINDOW when the visibility changes, then the change itself. Whether
// the window was visible before. Minimising and maximising are not modelled:
// those commands show the window.
BOOL WINAPI ShowWindow(HWND window, int command) {
  DWORD style = 0;
  if (!win32::Registry().With(window, [&](win32::WindowData& d) { style = d.style; })) {
    return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  }
  const bool wasVisible = (style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show == wasVisible) return wasVisible;
  if (!show) win32::MoveFocusOutOf(window);
  SendMessageA(window, WM_SHOWWINDOW, show, 0);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND window) {
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  return win32::Registry().IsVisible(window);
}
