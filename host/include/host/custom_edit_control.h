// The custom edit control as a person and the material editor's views see it:
// what a field shows, and a person typing into it (host/custom_edit.h).
#ifndef TRIHUE_HOST_CUSTOM_EDIT_CONTROL_H
#define TRIHUE_HOST_CUSTOM_EDIT_CONTROL_H

#include <optional>
#include <string>

#include "host/custom_edit.h"

namespace host {

// The window class of the field, registered by InitCustomControls.
inline constexpr const char kCustomEditClassName[] = "CustomEdit";

struct CustomEditView {
  std::string text;
  bool active = true;
  bool focused = false;
  HWND spinner = nullptr;  // the spinner it is linked to, if any
};
// Null for a window that is no custom edit field.
HOST_API std::optional<CustomEditView> DescribeCustomEdit(HWND control);

// What became of text entered into a field.
enum class EntryResult {
  kEntered,   // taken: the parent heard kCustomEditEnter
  kRefused,   // no number for its spinner: the field shows the value again
  kInactive,  // no field, or one that takes nothing
};

class HOST_API EditPerson {
 public:
  // Presses the field, types `text` in place of what it shows and presses
  // Enter, as a person at the keyboard does. The keyboard stays with the
  // field.
  static EntryResult Enter(HWND control, const std::string& text);
};

}  // namespace host

#endif
