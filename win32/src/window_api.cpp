// Windows: existence, the parent, dialog items and texts.
#include <win32/window.h>

#include "errors.h"
#include "window_registry.h"

namespace win32 {

std::optional<DialogFont> FindDialogFont(HFONT font) { return WindowRegistry::Instance().FindFont(font); }

}  // namespace win32

using win32::WindowData;
using win32::WindowRegistry;

// As on Wine, a handle that designates no window sets
// ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI IsWindow(HWND window) {
  if (win32::WindowExists(window)) return TRUE;
  return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
}

// A child's parent; a pop-up window's owner; null for other top-level windows.
HWND WINAPI GetParent(HWND window) {
  HWND parent = nullptr;
  if (!WindowRegistry::Instance().With(window, [&](WindowData& data) {
        parent = data.parent ? data.parent : (data.style & WS_POPUP) ? data.owner : nullptr;
      })) {
    return win32::Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  }
  return parent;
}

// Null for an ID that no child has, or a dialog that designates nothing, with
// the last error left as it was, as on Wine.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
  if (!win32::WindowExists(dialog)) return nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
  int id = 0;
  if (!WindowRegistry::Instance().With(window, [&](WindowData& data) { id = data.id; })) {
    return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  }
  return id;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  buffer[0] = '\0';
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  return int(SendMessageA(window, WM_GETTEXT, WPARAM(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND window) {
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  return int(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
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
