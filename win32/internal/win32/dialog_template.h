// Dialog templates (RT_DIALOG resources) in both of the platform's layouts:
// the classic DLGTEMPLATE with its DLGITEMTEMPLATEs, and DLGTEMPLATEEX (which
// starts with version 1 and the signature 0xFFFF) with DLGITEMTEMPLATEEXs.
#ifndef TRIHUE_WIN32_DIALOG_TEMPLATE_H
#define TRIHUE_WIN32_DIALOG_TEMPLATE_H

#include <windows.h>
#include <win32/name_or_ordinal.h>
#include <win32/result.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// The font of a template with DS_SETFONT; weight, italic and charset exist in
// the extended layout only and keep these defaults in the classic one.
struct DialogFont {
  WORD point_size = 0;
  WORD weight = 0;
  bool italic = false;
  BYTE charset = 0;
  std::u16string face;
};

struct WIN32_API DialogItem {
  DWORD help_id = 0;  // extended layout only
  DWORD style = 0;
  DWORD ex_style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  // 16 bits in the classic layout, where -1 reads as 0xFFFF; 32 bits in the
  // extended one.
  DWORD id = 0;
  NameOrOrdinal window_class;  // an atom of a predefined class, or a name
  NameOrOrdinal title;         // a text, or an ordinal such as a bitmap's resource number
  std::vector<std::uint8_t> creation_data;

  // The class's name, atoms of predefined classes given by their names
  // ("BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"), any
  // other atom as "#<number>".
  std::string class_name() const;
  // Whether the item is of the named class, without regard to case and to how
  // the template wrote the class.
  bool HasClass(std::string_view name) const;
  std::string title_text() const;  // empty for an ordinal title
};

struct DialogTemplate {
  bool extended = false;
  DWORD help_id = 0;  // extended layout only
  DWORD style = 0;
  DWORD ex_style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal window_class;
  NameOrOrdinal caption;
  std::optional<DialogFont> font;  // present exactly when the style has DS_SETFONT
  std::vector<DialogItem> items;   // in template order
};

// Every field is bounds-checked; a template that ends early, or whose strings
// or creation data run past its end, is an error naming the offset.
WIN32_API Result<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes);
// A template in the caller's memory, read as far as its own fields reach, as
// CreateDialogIndirectParamA reads it; only an unknown layout is an error.
WIN32_API Result<DialogTemplate> ReadDialogTemplateInMemory(const void* start);

// The name of a predefined class atom (0x0080 to 0x0085), or empty.
WIN32_API std::string_view PredefinedClassName(WORD atom);

}  // namespace win32

#endif
