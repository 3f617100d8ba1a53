// A person's hands on the host's colour picker, for the tests that use it:
// clicks, drags of its sliders with the mouse, keys, and the ways to cancel.
#ifndef TRIHUE_TESTS_SUPPORT_PICKER_PERSON_H
#define TRIHUE_TESTS_SUPPORT_PICKER_PERSON_H

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "host/colorpicker.h"
#include "support/message_loop.h"

namespace picker_person {

// The press and the release of the left button, near the window's corner.
inline void Click(HWND window) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Presses the slider's thumb, moves the mouse to each fraction of the
// channel's width in turn (below 0 and above 1 lie beyond its ends), calling
// `after` after each move, and lets go where the last move ended.
inline void DragSlider(HWND picker, int slider, std::initializer_list<double> to,
                       const std::function<void()>& after = [] {}) {
  HWND trackbar = GetDlgItem(picker, slider);
  RECT thumb{}, channel{};
  SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const int y = (thumb.top + thumb.bottom) / 2;
  int x = (thumb.left + thumb.right) / 2;
  SendMessageA(trackbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  for (double fraction : to) {
    x = channel.left + int(fraction * (channel.right - channel.left));
    SendMessageA(trackbar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    after();
  }
  SendMessageA(trackbar, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A key pressed in `window`, as the host's message loop offers it to the
// picker before dispatching it; whether the picker took it.
inline bool Key(HWND window, WPARAM key) {
  MSG msg{window, WM_KEYDOWN, key, 1, 0, POINT{0, 0}};
  return host::IsColorPickerMessage(&msg);
}

struct Cancel {
  const char* name;
  void (*by)(HWND picker);
};

// Cancel, closing the picker (its close, then the message loop), and Escape
// while a slider has the focus.
inline std::vector<Cancel> Cancels() {
  return {
      {"Cancel", [](HWND picker) { Click(GetDlgItem(picker, IDCANCEL)); }},
      {"closing",
       [](HWND picker) {
         SendMessageA(picker, WM_CLOSE, 0, 0);
         DispatchUntilIdle();
       }},
      {"Escape", [](HWND picker) { Key(GetDlgItem(picker, IDC_COLOR_PICKER_RED), VK_ESCAPE); }},
  };
}

}  // namespace picker_person

#endif
