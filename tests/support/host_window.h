// A visible top-level window to hold child windows and dialogs made from
// WS_CHILD templates, as a program's main window holds them; large enough
// that nothing of them is clipped away.
#ifndef TRIHUE_TESTS_SUPPORT_HOST_WINDOW_H
#define TRIHUE_TESTS_SUPPORT_HOST_WINDOW_H

#include <windows.h>

class HostWindow {
 public:
  HostWindow()
      : window_(CreateWindowExA(0, "Static", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr, nullptr,
                                nullptr)) {}
  ~HostWindow() { DestroyWindow(window_); }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND get() const { return window_; }

 private:
  HWND window_;
};

#endif
