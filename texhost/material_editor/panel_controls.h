// The controls on the panel's pages as a person finds them and as scripts
// name them: swatches by the title of their colour, spinners by their own
// text, choices (a group of radio buttons) by the label before the group.
// Names compare without regard to case, blanks, dots or a closing colon, so
// that "offset.x" names the spinner "Offset X" and "color2" the swatch
// "Color 2"; at a level whose texture has sub-map slots, origin, x, y and z
// name the swatches of those slots.
#ifndef TRIHUE_TEXHOST_PANEL_CONTROLS_H
#define TRIHUE_TEXHOST_PANEL_CONTROLS_H

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "material_editor/editor_window.h"

namespace texhost {

// A window as the views read it through the platform's calls.
struct Control {
  HWND handle = nullptr;
  std::string class_name;
  std::string text;
  DWORD style = 0;
  RECT rect{};  // in the parent's client area
};
Control Describe(HWND window);
// In z-order, which for a dialog's controls is template order.
std::vector<Control> ChildrenOf(HWND window);
// Class names compare without regard to case.
bool IsClass(const Control& control, const char* name);
std::string TextOf(HWND window);
RECT RectInParent(HWND window);
bool IsRadioButton(const Control& control);
// The push button whose middle lies in the row of `swatch` (a rectangle in
// the page), such as a swatch's map button; null when there is none.
HWND ButtonBeside(HWND page, const RECT& swatch);

// A group of radio buttons and the label before it.
struct Choice {
  std::string label;
  std::vector<Control> options;
};
// The choices of a page, in order.
std::vector<Choice> ChoicesOf(HWND page);
// The checked option's text, or "" when none is checked.
std::string CheckedOption(const Choice& choice);

// The name of a control as scripts write it: its label in lower case, a
// swatch's without blanks ("color2"), a spinner's with a dot between its
// words ("offset.x"), a choice's without its colon ("source").
std::string SwatchName(const std::string& title);
std::string SpinnerName(const std::string& text);
// The key two names are compared by.
std::string NameKey(std::string_view name);

// The swatch of a texture's sub-map slot (the one titled with the slot's
// name) and the button beside it, in the same row.
struct SlotControls {
  HWND swatch = nullptr;
  HWND mapButton = nullptr;
};
// Throws CommandError naming the slot when the panel has no such swatch.
SlotControls FindSlotControls(const MaterialEditor& editor, int slot);

// The control that `name` names on the panel; a UsageError, beginning with
// `command` and listing the names the panel has, when there is none.
HWND FindSwatch(const MaterialEditor& editor, const std::string& name, const std::string& command);
HWND FindSpinner(const MaterialEditor& editor, const std::string& name, const std::string& command);
// Whether `name` names a spinner of the panel.
bool IsSpinnerName(const MaterialEditor& editor, const std::string& name);
Choice FindChoice(const MaterialEditor& editor, const std::string& name, const std::string& command);

}  // namespace texhost

#endif
