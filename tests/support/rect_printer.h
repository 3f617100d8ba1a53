// Rectangles compare field by field and print as {left, top, right, bottom},
// so that a failed expectation shows the numbers.
#ifndef TRIHUE_TESTS_SUPPORT_RECT_PRINTER_H
#define TRIHUE_TESTS_SUPPORT_RECT_PRINTER_H

#include <windows.h>

#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

#endif
