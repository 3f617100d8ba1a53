// The dialog manager: dialogs made from the templates in a module's resources.
#include <win32/module_resources.h>
#include <win32/text.h>
#include <win32/window.h>

#include <cmath>

#include "window_classes.h"
#include "window_registry.h"

namespace win32 {
namespace {

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

constexpr DWORD kStaticTypeMask = 0x1F;

bool IsBitmapStatic(const DialogItem& item) {
  return item.HasClass("STATIC") && (item.style & kStaticTypeMask) == SS_BITMAP;
}

// A bitmap static control takes the size of its picture, as on the platform.
void FitToBitmap(HINSTANCE instance, const NameOrOrdinal& image, RECT& rect) {
  const Result<Bitmap> bitmap = LoadBitmapResource(instance, image);
  if (!bitmap) return;
  rect.right = rect.left + bitmap->width();
  rect.bottom = rect.top + bitmap->height();
}

// Creates the control of one template item; false when its class is not registered.
bool CreateControl(HWND dialog, HINSTANCE instance, const DialogItem& item, const DialogBaseUnits& units,
                   HFONT font) {
  const std::optional<WindowClass> windowClass = FindWindowClass(item.class_name());
  if (!windowClass) return false;
  WindowData data;
  data.parent = dialog;
  data.class_name = windowClass->name;
  data.text = item.title_text();
  data.style = item.style | WS_CHILD;
  data.id = int(item.id);
  data.rect = DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
  data.window_proc = windowClass->procedure;
  data.instance = instance;
  if (item.title.is_ordinal()) data.image = item.title;
  if (IsBitmapStatic(item) && item.title.is_ordinal()) FitToBitmap(instance, item.title, data.rect);
  data.needs_paint = (data.style & WS_VISIBLE) != 0;
  HWND control = WindowRegistry::Instance().Add(std::move(data));
  if (!control) return false;
  SendMessageA(control, WM_CREATE, 0, 0);
  if (font && IsWindow(control)) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND child : ChildWindows(dialog)) {
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) return child;
  }
  return nullptr;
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

RECT DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
  return RECT{MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(x + cx, units.x, 4), MulDiv(y + cy, units.y, 8)};
}

}  // namespace win32

using namespace win32;

// The dialog, then WM_SETFONT for a template with a font, then the controls in
// template order (each hears WM_CREATE and the font), then WM_INITDIALOG with
// the control that takes the focus and the creator's parameter. Null when the
// template cannot be loaded, the parent designates nothing or a control's
// class is not registered.
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam) {
  if (parent && !IsWindow(parent)) return nullptr;
  const Result<DialogTemplate> dialogTemplate = LoadDialogTemplate(instance, NameOrOrdinal::FromResourceName(templateName));
  if (!dialogTemplate) return nullptr;
  const DialogBaseUnits units = BaseUnitsOf(dialogTemplate->font);

  WindowData data;
  data.parent = parent;
  data.class_name = std::string(kDialogClassName);
  data.text = dialogTemplate->caption.ansi_name();
  data.style = dialogTemplate->style;
  data.rect = DialogUnitsToPixels(units, dialogTemplate->x, dialogTemplate->y, dialogTemplate->cx, dialogTemplate->cy);
  data.dialog_proc = dialogProc;
  data.instance = instance;
  data.needs_paint = (data.style & WS_VISIBLE) != 0;
  if (dialogTemplate->font) data.font = WindowRegistry::Instance().AddFont(*dialogTemplate->font);
  const HFONT font = data.font;
  HWND dialog = WindowRegistry::Instance().Add(std::move(data));
  if (!dialog) {
    if (font) WindowRegistry::Instance().RemoveFont(font);
    return nullptr;
  }

  if (font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const DialogItem& item : dialogTemplate->items) {
    if (!IsWindow(dialog)) return nullptr;
    if (!CreateControl(dialog, instance, item, units, font)) {
      DestroyWindow(dialog);
      return nullptr;
    }
  }
  if (!IsWindow(dialog)) return nullptr;
  SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(dialog)), initParam);
  return IsWindow(dialog) ? dialog : nullptr;
}
