// Text through device contexts: the font selected into a context, the
// background mode and colour of text, and DrawTextA, which lays text out by
// the modelled metrics of the font (dialog_units.h) and draws no pixels.
#include <windows.h>

#include <cstring>

#include "dialog_units.h"
#include "errors.h"
#include "gdi_objects.h"
#include "window_registry.h"

namespace win32 {
namespace {

GdiObjects& Objects() { return GdiObjects::Instance(); }

bool IsFont(HGDIOBJ object) {
  return Objects().Holds<StockFont>(object) ||
         WindowRegistry::Instance().FindFont(static_cast<HFONT>(object)).has_value();
}

// The system font stands for a context that has none selected. Read before
// a context is, since the objects' lock is held while one is.
HGDIOBJ SelectedFont(const DeviceContext& c, HGDIOBJ systemFont) { return c.font ? c.font : systemFont; }

DialogBaseUnits MetricsOf(HGDIOBJ font) {
  if (Objects().Holds<StockFont>(font)) {
    bool system = false;
    Objects().Read<StockFont>(font, [&](const StockFont& f) { system = f.index == SYSTEM_FONT; });
    if (!system) return BaseUnitsOf(DialogFont{8, 400, false, 0, u"MS Shell Dlg"});
  }
  return BaseUnitsOf(WindowRegistry::Instance().FindFont(static_cast<HFONT>(font)));
}

}  // namespace
}  // namespace win32

using win32::DeviceContext;

// Fonts go into a context; the result is the one selected before (a context
// starts with the system font), null for anything else.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  if (!win32::IsFont(object)) return win32::Fail<HGDIOBJ>(ERROR_INVALID_HANDLE);
  const HGDIOBJ systemFont = win32::Objects().Stock(SYSTEM_FONT);
  HGDIOBJ previous = nullptr;
  if (!win32::Objects().Write<DeviceContext>(dc, [&](DeviceContext& c) {
        previous = win32::SelectedFont(c, systemFont);
        c.font = object;
      })) {
    return win32::Fail<HGDIOBJ>(ERROR_INVALID_HANDLE);
  }
  return previous;
}

int WINAPI SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return win32::Fail(ERROR_INVALID_PARAMETER);
  int previous = 0;
  if (!win32::Objects().Write<DeviceContext>(dc, [&](DeviceContext& c) {
        previous = c.background_mode;
        c.background_mode = mode;
      })) {
    return win32::Fail(ERROR_INVALID_HANDLE);
  }
  return previous;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  COLORREF previous = CLR_INVALID;
  win32::Objects().Write<DeviceContext>(dc, [&](DeviceContext& c) {
    previous = c.text_color;
    c.text_color = color;
  });
  return previous;
}

// One line of `count` characters (all of a null-terminated text for -1) in
// the selected font: the height of the line is the result (for a line
// centred in the rectangle, the offset from its top to the line's bottom),
// and DT_CALCRECT sets the rectangle's right and bottom edges to what the
// text covers.
int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  const HGDIOBJ systemFont = win32::Objects().Stock(SYSTEM_FONT);
  HGDIOBJ font = nullptr;
  if (!win32::Objects().Read<DeviceContext>(dc, [&](const DeviceContext& c) { font = win32::SelectedFont(c, systemFont); }) ||
      !text || !rect) {
    return 0;
  }
  const win32::DialogBaseUnits units = win32::MetricsOf(font);
  const int length = count < 0 ? int(std::strlen(text)) : count;
  if (format & DT_CALCRECT) {
    rect->right = rect->left + length * units.x;
    rect->bottom = rect->top + units.y;
    return units.y;
  }
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) return (rect->bottom - rect->top + 1 - units.y) / 2 + units.y;
  return units.y;
}
