// What tests read of windows through the platform's calls, and the window
// classes they register for themselves.
#ifndef TRIHUE_TESTS_SUPPORT_WINDOW_QUERIES_H
#define TRIHUE_TESTS_SUPPORT_WINDOW_QUERIES_H

#include <windows.h>

#include <string>
#include <vector>

// Registers a class of the given instance (null: the program's own); its
// atom, or 0.
inline ATOM RegisterTestClass(const char* name, WNDPROC procedure, HINSTANCE instance = nullptr, UINT style = 0,
                              HBRUSH background = nullptr) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

// The children in z-order, which is creation order unless they were restacked.
inline std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  return children;
}

inline std::string ClassNameOf(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

inline std::string TextOf(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A child's rectangle in its parent's client area.
inline RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Where the dialog manager puts a control that its template places at x, y
// with the size cx, cy in dialog units: the place and the size are each
// turned into pixels, so the right and bottom edges can lie a pixel beyond
// those that MapDialogRect gives for the template's corners.
inline RECT ControlRectInPixels(HWND dialog, int x, int y, int cx, int cy) {
  RECT units{x, y, cx, cy};
  MapDialogRect(dialog, &units);
  return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
}

#endif
