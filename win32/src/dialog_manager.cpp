// The dialog manager: dialogs made from the templates in a module's resources
// or in the caller's memory.
#include <win32/dialog_template.h>
#include <win32/module_resources.h>

#include <string>

#include "dialog_units.h"
#include "errors.h"
#include "missing_resource.h"
#include "system_classes.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

// The place and the size are each turned into pixels, as the platform's
// dialog manager does, so that a control's right edge is where its rounded
// width ends and may lie a pixel beyond the rounded edge that MapDialogRect
// gives for the sum.
RECT PixelsOf(const DialogBaseUnits& units, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy) {
  const RECT place = DialogUnitsToPixels(units, RECT{x, y, cx, cy});
  return RECT{place.left, place.top, place.left + place.right, place.top + place.bottom};
}

// A title that is a resource number (a static control's bitmap) in the text
// form that names such a resource.
std::string TitleOf(const DialogItem& item) {
  return item.title.is_ordinal() ? "#" + std::to_string(item.title.ordinal()) : item.title_text();
}

// The control of one template item, made with the dialog's instance, so that
// its class is looked up for the module the template came from.
bool CreateControl(HWND dialog, HINSTANCE instance, const DialogItem& item, const DialogBaseUnits& units,
                   HFONT font) {
  const RECT r = PixelsOf(units, item.x, item.y, item.cx, item.cy);
  const std::string title = TitleOf(item);
  const std::string className = item.class_name();
  void* creationData = item.creation_data.empty() ? nullptr : const_cast<std::uint8_t*>(item.creation_data.data());
  HWND control = CreateWindowExA(item.ex_style, className.c_str(), title.c_str(), item.style | WS_CHILD, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, creationData);
  if (!control) return false;
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) return child;
  }
  return nullptr;
}

// The dialog window, hidden until it is initialised; a dialog that is no
// child window is placed from its owner's client area.
HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& t, const DialogBaseUnits& units, HWND parent) {
  const RECT r = PixelsOf(units, t.x, t.y, t.cx, t.cy);
  POINT origin{r.left, r.top};
  if (!(t.style & WS_CHILD) && parent) ClientToScreen(parent, &origin);
  const std::string caption = t.caption.ansi_name();
  return CreateWindowExA(t.ex_style, kDialogClassName, caption.c_str(), t.style & ~DWORD(WS_VISIBLE), origin.x,
                         origin.y, r.right - r.left, r.bottom - r.top, parent, nullptr, instance, nullptr);
}

// The dialog, then WM_SETFONT for a template with a font, then the controls in
// template order (each hears WM_NCCREATE, WM_CREATE and the font), then
// WM_INITDIALOG with the first tab stop and the creator's parameter; a
// template with WS_VISIBLE is shown last. Null when a control's class is not
// found or a procedure ended the dialog on the way.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent,
                              DLGPROC dialogProc, LPARAM initParam) {
  const DialogBaseUnits units = BaseUnitsOf(dialogTemplate.font);
  HWND dialog = CreateDialogWindow(instance, dialogTemplate, units, parent);
  if (!dialog) return nullptr;

  const HFONT font = dialogTemplate.font ? Registry().AddFont(*dialogTemplate.font) : nullptr;
  Registry().With(dialog, [&](WindowData& d) {
    d.dialog_units = units;
    d.font = font;
  });
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
  if (font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const DialogItem& item : dialogTemplate.items) {
    if (!win32::WindowExists(dialog)) return nullptr;
    // The platform gives no reason for a dialog whose control could not be
    // made: the last error is ERROR_SUCCESS, as on Wine.
    if (!CreateControl(dialog, instance, item, units, font)) {
      DestroyWindow(dialog);
      return Fail<HWND>(ERROR_SUCCESS);
    }
  }
  if (!win32::WindowExists(dialog)) return nullptr;
  SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(dialog)), initParam);
  if (win32::WindowExists(dialog) && (dialogTemplate.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOWNORMAL);
  return win32::WindowExists(dialog) ? dialog : nullptr;
}

}  // namespace
}  // namespace win32

using namespace win32;

// A template of the module's resources; null when it cannot be loaded or,
// once it is, when the parent designates nothing.
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam) {
  const Result<DialogTemplate> dialogTemplate = LoadDialogTemplate(instance, NameOrOrdinal::FromResourceName(templateName));
  if (!dialogTemplate) return Fail<HWND>(MissingResourceError(instance, WORD(RT_DIALOG)));
  if (parent && !win32::WindowExists(parent)) return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  return CreateDialogFromTemplate(instance, *dialogTemplate, parent, dialogProc, initParam);
}

// A template in the caller's memory, its controls made with the instance
// given, so that their classes are looked up for that module.
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                       DLGPROC dialogProc, LPARAM initParam) {
  if (parent && !win32::WindowExists(parent)) return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  if (!dialogTemplate) return Fail<HWND>(ERROR_INVALID_PARAMETER);
  const Result<DialogTemplate> parsed = ReadDialogTemplateInMemory(dialogTemplate);
  if (!parsed) return Fail<HWND>(ERROR_INVALID_PARAMETER);
  return CreateDialogFromTemplate(instance, *parsed, parent, dialogProc, initParam);
}

// Dialog units to pixels with the dialog's font; FALSE for a window that no
// dialog template made.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
  std::optional<DialogBaseUnits> units;
  if (!Registry().With(dialog, [&](WindowData& d) { units = d.dialog_units; })) {
    return Fail(ERROR_INVALID_WINDOW_HANDLE);
  }
  if (!units || !rect) return FALSE;
  *rect = DialogUnitsToPixels(*units, *rect);
  return TRUE;
}
