// Every call that takes a window, with how it fails and the last error it
// leaves for a handle that designates no window, as Wine answers for the
// handle of a destroyed window: mostly ERROR_INVALID_WINDOW_HANDLE, but
// ERROR_ACCESS_DENIED from DestroyWindow, ERROR_INVALID_HANDLE from SetCapture,
// ERROR_INVALID_PARAMETER from GetClassNameA, and nothing set by GetDlgItem and
// EnumChildWindows.
#ifndef TRIHUE_TESTS_SUPPORT_WINDOW_CALLS_H
#define TRIHUE_TESTS_SUPPORT_WINDOW_CALLS_H

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The last error a test sets before a call that should leave it alone.
constexpr DWORD kLastErrorUntouched = 0xDEADBEEF;

inline BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

struct WindowCall {
  const char* name;
  std::function<bool(HWND)> fails;
  DWORD error;  // the last error it leaves
};

inline std::vector<WindowCall> CallsThatTakeAWindow() {
  const DWORD kInvalid = ERROR_INVALID_WINDOW_HANDLE;
  return {
      {"DestroyWindow", [](HWND w) { return !DestroyWindow(w); }, ERROR_ACCESS_DENIED},
      {"IsWindow", [](HWND w) { return !IsWindow(w); }, kInvalid},
      {"GetParent", [](HWND w) { return !GetParent(w); }, kInvalid},
      {"GetWindow", [](HWND w) { return !GetWindow(w, GW_CHILD); }, kInvalid},
      {"GetDlgItem", [](HWND w) { return !GetDlgItem(w, 1); }, kLastErrorUntouched},
      {"GetDlgCtrlID", [](HWND w) { return GetDlgCtrlID(w) == 0; }, kInvalid},
      {"GetClassNameA", [](HWND w) { char b[8]; return GetClassNameA(w, b, sizeof b) == 0; }, ERROR_INVALID_PARAMETER},
      {"GetWindowTextA", [](HWND w) { char b[8]; return GetWindowTextA(w, b, sizeof b) == 0 && b[0] == '\0'; },
       kInvalid},
      {"GetWindowTextLengthA", [](HWND w) { return GetWindowTextLengthA(w) == 0; }, kInvalid},
      {"SetWindowTextA", [](HWND w) { return !SetWindowTextA(w, "x"); }, kInvalid},
      {"GetWindowLongPtrA", [](HWND w) { return GetWindowLongPtrA(w, GWLP_USERDATA) == 0; }, kInvalid},
      {"SetWindowLongPtrA", [](HWND w) { return SetWindowLongPtrA(w, GWLP_USERDATA, 5) == 0; }, kInvalid},
      {"GetWindowRect", [](HWND w) { RECT r; return !GetWindowRect(w, &r); }, kInvalid},
      {"GetClientRect", [](HWND w) { RECT r; return !GetClientRect(w, &r); }, kInvalid},
      {"MapWindowPoints", [](HWND w) { POINT p{}; return MapWindowPoints(w, nullptr, &p, 1) == 0; }, kInvalid},
      {"ClientToScreen", [](HWND w) { POINT p{}; return !ClientToScreen(w, &p); }, kInvalid},
      {"ScreenToClient", [](HWND w) { POINT p{}; return !ScreenToClient(w, &p); }, kInvalid},
      {"MapDialogRect", [](HWND w) { RECT r{0, 0, 4, 8}; return !MapDialogRect(w, &r); }, kInvalid},
      {"SetWindowPos", [](HWND w) { return !SetWindowPos(w, nullptr, 0, 0, 1, 1, SWP_NOZORDER); }, kInvalid},
      {"MoveWindow", [](HWND w) { return !MoveWindow(w, 0, 0, 1, 1, FALSE); }, kInvalid},
      {"ShowWindow", [](HWND w) { return !ShowWindow(w, SW_SHOW); }, kInvalid},
      {"IsWindowVisible", [](HWND w) { return !IsWindowVisible(w); }, kInvalid},
      {"EnumChildWindows",
       [](HWND w) {
         int visited = 0;
         return !EnumChildWindows(w, CountWindow, reinterpret_cast<LPARAM>(&visited)) && visited == 0;
       },
       kLastErrorUntouched},
      {"SendMessageA", [](HWND w) { return SendMessageA(w, WM_USER, 0, 0) == 0; }, kInvalid},
      {"PostMessageA", [](HWND w) { return !PostMessageA(w, WM_USER, 0, 0); }, kInvalid},
      {"DefWindowProcA", [](HWND w) { return DefWindowProcA(w, WM_USER, 0, 0) == 0; }, kInvalid},
      {"InvalidateRect", [](HWND w) { return !InvalidateRect(w, nullptr, FALSE); }, kInvalid},
      {"GetUpdateRect", [](HWND w) { return !GetUpdateRect(w, nullptr, FALSE); }, kInvalid},
      {"BeginPaint", [](HWND w) { PAINTSTRUCT ps; return !BeginPaint(w, &ps); }, kInvalid},
      {"GetDC", [](HWND w) { return !GetDC(w); }, kInvalid},
      {"SetCapture", [](HWND w) { return !SetCapture(w) && GetCapture() != w; }, ERROR_INVALID_HANDLE},
  };
}

// Expects each call to fail for the handle and to leave its last error.
inline void ExpectEveryWindowCallToFail(HWND window) {
  for (const WindowCall& c : CallsThatTakeAWindow()) {
    SCOPED_TRACE(c.name);
    SetLastError(kLastErrorUntouched);
    EXPECT_TRUE(c.fails(window));
    EXPECT_EQ(GetLastError(), c.error);
  }
}

#endif
