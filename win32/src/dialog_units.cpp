#include "dialog_units.h"

#include <cmath>

namespace win32 {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero, as MulDiv.
LONG MulDiv(LONG a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return LONG(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

// The dialog font's metrics are modelled, not measured: the cell height of a
// font of p points at 96 pixels an inch is p * 4/3 * 1.22 pixels and its
// average character width 0.46 of that, which gives the platform's 6 x 13 for
// the usual 8-point dialog fonts. Without a font, the system font's 8 x 16.
DialogBaseUnits BaseUnitsOf(const std::optional<DialogFont>& font) {
  if (!font || font->point_size == 0) return DialogBaseUnits{8, 16};
  const double height = font->point_size * 4.0 / 3.0 * 1.22;
  return DialogBaseUnits{int(std::lround(height * 0.46)), int(std::lround(height))};
}

RECT DialogUnitsToPixels(const DialogBaseUnits& units, const RECT& r) {
  return RECT{MulDiv(r.left, units.x, 4), MulDiv(r.top, units.y, 8), MulDiv(r.right, units.x, 4),
              MulDiv(r.bottom, units.y, 8)};
}

}  // namespace win32
