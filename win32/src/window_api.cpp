// Windows: creation and destruction, the parent and children, IDs, texts and
// the window longs.
#include <win32/window.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "message_queue.h"
#include "window_classes.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

// Windows whose DestroyWindow is under way, so that a procedure that destroys
// its own window while it hears WM_DESTROY does not destroy it twice.
std::mutex destroyingMutex;
std::set<HWND> destroying;

bool BeginDestroying(HWND window) {
  std::lock_guard lock(destroyingMutex);
  return destroying.insert(window).second;
}

void EndDestroying(HWND window) {
  std::lock_guard lock(destroyingMutex);
  destroying.erase(window);
}

}  // namespace

HWND CreateWindowOfClass(std::string_view className, std::string_view text, DWORD style, const RECT& rect,
                         HWND parent, int id) {
  const std::optional<WindowClass> windowClass = FindWindowClass(className);
  if (!windowClass) return nullptr;
  WindowData data;
  data.parent = parent;
  data.class_name = windowClass->name;
  data.text = std::string(text);
  data.style = style;
  data.id = id;
  data.rect = rect;
  data.window_proc = windowClass->procedure;
  data.needs_paint = (style & WS_VISIBLE) != 0;
  HWND window = Registry().Add(std::move(data));
  if (window) SendMessageA(window, WM_CREATE, 0, 0);
  return IsWindow(window) ? window : nullptr;
}

std::optional<WindowInfo> DescribeWindow(HWND window) {
  const std::optional<WindowData> data = Registry().Copy(window);
  if (!data) return std::nullopt;
  WindowInfo info;
  info.handle = window;
  info.parent = data->parent;
  info.class_name = data->class_name;
  info.text = data->text;
  info.style = data->style;
  info.id = data->id;
  info.rect = data->rect;
  info.instance = data->instance;
  info.image = data->image;
  info.needs_paint = data->needs_paint;
  return info;
}

std::vector<HWND> ChildWindows(HWND window) {
  const std::optional<WindowData> data = Registry().Copy(window);
  return data ? data->children : std::vector<HWND>{};
}

std::optional<DialogFont> FindDialogFont(HFONT font) { return Registry().FindFont(font); }

size_t WindowCount() { return Registry().Count(); }

}  // namespace win32

using win32::Registry;
using win32::WindowData;

BOOL WINAPI IsWindow(HWND window) { return window && Registry().Contains(window); }

// Tells the window, then its children, that they end; then removes them and
// drops the messages still queued for them.
BOOL WINAPI DestroyWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  if (!win32::BeginDestroying(window)) return TRUE;
  SendMessageA(window, WM_DESTROY, 0, 0);
  for (HWND child : win32::ChildWindows(window)) DestroyWindow(child);
  HFONT font = nullptr;
  Registry().With(window, [&](WindowData& data) { font = data.font; });
  Registry().Remove(window);
  if (font) Registry().RemoveFont(font);
  win32::DiscardMessagesFor(window);
  win32::EndDestroying(window);
  return TRUE;
}

HWND WINAPI GetParent(HWND window) {
  HWND parent = nullptr;
  Registry().With(window, [&](WindowData& data) { parent = data.parent; });
  return parent;
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  for (HWND child : win32::ChildWindows(dialog)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
  int id = 0;
  Registry().With(window, [&](WindowData& data) { id = data.id; });
  return id;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return FALSE;
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  buffer[0] = '\0';
  if (!IsWindow(window)) return 0;
  return int(SendMessageA(window, WM_GETTEXT, WPARAM(capacity), reinterpret_cast<LPARAM>(buffer)));
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int capacity) {
  if (buffer && capacity > 0) buffer[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  return item ? UINT(GetWindowTextA(item, buffer, capacity)) : 0;
}

// The pointer-sized calls keep the whole value; the 32-bit ones keep and give
// back its low 32 bits, as on a 64-bit build of the platform.
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  LONG_PTR previous = 0;
  const bool found = Registry().With(window, [&](WindowData& data) {
    switch (index) {
      case GWLP_USERDATA: previous = data.user_data; data.user_data = value; break;
      case GWLP_ID: previous = data.id; data.id = int(value); break;
      case GWL_STYLE:
        previous = LONG_PTR(LONG(data.style));
        data.style = DWORD(value);
        break;
      default: break;
    }
  });
  return found ? previous : 0;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  LONG_PTR value = 0;
  Registry().With(window, [&](WindowData& data) {
    switch (index) {
      case GWLP_USERDATA: value = data.user_data; break;
      case GWLP_ID: value = data.id; break;
      case GWL_STYLE: value = LONG_PTR(LONG(data.style)); break;
      default: break;
    }
  });
  return value;
}

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
  return LONG(SetWindowLongPtrA(window, index, LONG_PTR(value)));
}

LONG WINAPI GetWindowLongA(HWND window, int index) { return LONG(GetWindowLongPtrA(window, index)); }
