// Making and destroying windows, with the messages the platform sends then.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "errors.h"
#include "keyboard_focus.h"
#include "message_queue.h"
#include "update_regions.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

// The top-level window that holds `window`: an owner is always one.
HWND TopLevelOf(HWND window) {
  while (window) {
    HWND parent = nullptr;
    Registry().With(window, [&](WindowData& d) { parent = d.parent; });
    if (!parent) return window;
    window = parent;
  }
  return nullptr;
}

// Marks the window as being destroyed; false if it already is, so that a
// procedure that destroys its window while it hears WM_DESTROY does not
// destroy it twice.
bool BeginDestroying(HWND window) {
  bool began = false;
  Registry().With(window, [&](WindowData& d) { began = !std::exchange(d.destroying, true); });
  return began;
}

// Takes the window off the screen: its WS_VISIBLE goes, and what lay under it
// in a visible parent is to be painted again.
void Hide(HWND window) {
  MoveFocusOutOf(window);
  bool wasVisible = Registry().IsVisible(window);
  HWND parent = nullptr;
  RECT rect{};
  Registry().With(window, [&](WindowData& d) {
    d.style &= ~DWORD(WS_VISIBLE);
    parent = d.parent;
    rect = d.rect;
  });
  if (wasVisible && parent) Invalidate(parent, &rect, true);
  DiscardUpdates(window);
}

// WM_DESTROY to the window, then to each of its children, while all exist.
void SendDestroy(HWND window) {
  SendMessageA(window, WM_DESTROY, 0, 0);
  for (HWND child : Registry().Descendants(window)) {
    if (win32::WindowExists(child)) SendMessageA(child, WM_DESTROY, 0, 0);
  }
}

// The children end first, each with WM_NCDESTROY, then the window; its
// posted messages and its dialog font go with it.
void EndWindow(HWND window) {
  std::vector<HWND> children;
  Registry().With(window, [&](WindowData& d) { children = d.children; });
  for (HWND child : children) {
    if (win32::WindowExists(child)) EndWindow(child);
  }
  if (!win32::WindowExists(window)) return;
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  HFONT font = nullptr;
  Registry().With(window, [&](WindowData& d) { font = d.font; });
  DiscardMessagesFor(window);
  Registry().Remove(window);
  if (font) Registry().RemoveFont(font);
}

std::vector<HWND> OwnedWindows(HWND owner) {
  std::vector<HWND> owned;
  for (HWND window : Registry().TopLevelWindows()) {
    Registry().With(window, [&](WindowData& d) {
      if (d.owner == owner) owned.push_back(window);
    });
  }
  return owned;
}

WindowData NewWindowData(const ClassPtr& windowClass, DWORD exStyle, DWORD style, const RECT& rect, HWND parent,
                         HMENU menu, HINSTANCE instance) {
  WindowData data;
  const bool child = (style & WS_CHILD) != 0;
  data.parent = child ? parent : nullptr;
  data.owner = child ? nullptr : TopLevelOf(parent);
  data.window_class = windowClass;
  data.procedure = windowClass->procedure;
  data.instance = instance;
  data.style = style & ~DWORD(WS_VISIBLE);  // shown once it is made
  data.ex_style = exStyle;
  data.id = child ? int(reinterpret_cast<INT_PTR>(menu)) : 0;
  data.rect = rect;
  data.extra.assign(std::size_t(windowClass->window_extra), 0);
  data.thread = CurrentThreadId();
  return data;
}

}  // namespace
}  // namespace win32

using win32::Registry;

// The class is looked up for `instance` (local, global, then system classes);
// a class that is not found is ERROR_CLASS_DOES_NOT_EXIST, as for
// GetClassInfoA, which is what Wine answers. WM_NCCREATE and WM_CREATE carry the CREATESTRUCTA; FALSE from the first or
// -1 from the second fails the creation, and the window, told WM_NCDESTROY,
// is gone. A window made with WS_VISIBLE is shown after WM_CREATE.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const win32::ClassPtr windowClass = win32::FindClassForInstance(className, instance);
  if (!windowClass) return win32::Fail<HWND>(ERROR_CLASS_DOES_NOT_EXIST);
  if (parent && !win32::WindowExists(parent)) return win32::Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  if ((style & WS_CHILD) && !parent) return win32::Fail<HWND>(ERROR_TLW_WITH_WSCHILD);
  const RECT rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  win32::QueueOfCurrentThread();  // made now, so that what is posted to the window finds it
  HWND window = Registry().Add(win32::NewWindowData(windowClass, exStyle, style, rect, parent, menu, instance));
  if (!window) return win32::Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);

  CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x, LONG(style), windowName, className, exStyle};
  const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  if (!SendMessageA(window, WM_NCCREATE, 0, createParam) ||
      (win32::WindowExists(window) && SendMessageA(window, WM_CREATE, 0, createParam) == -1)) {
    if (win32::WindowExists(window)) win32::EndWindow(window);
    return nullptr;
  }
  if ((style & WS_VISIBLE) && win32::WindowExists(window)) ShowWindow(window, SW_SHOW);
  return win32::WindowExists(window) ? window : nullptr;
}

// Owned windows end first. Then the window leaves the screen, hears
// WM_DESTROY, then its children do; then the children and the window end,
// each with WM_NCDESTROY.
// A handle that designates no window is refused with ERROR_ACCESS_DENIED, as
// Wine refuses a window that is not the calling thread's.
BOOL WINAPI DestroyWindow(HWND window) {
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_ACCESS_DENIED);
  if (!win32::BeginDestroying(window)) return TRUE;
  for (HWND owned : win32::OwnedWindows(window)) DestroyWindow(owned);
  win32::Hide(window);
  win32::SendDestroy(window);
  win32::EndWindow(window);
  return TRUE;
}
