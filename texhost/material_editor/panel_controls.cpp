/*
 * Reads the panel's pages through window calls and finds controls on them by slot or by script
 * name. Nothing is cached: each search walks the direct children of every page anew, so it follows
 * the level now shown. The named searches reduce both names to a NameKey, return the first match
 * and gather the names they pass, which NoSuchControl lists when none fits. Describe and
 * ChildrenOf give copies of a window's state at the time of the call, while the handles in them
 * stay live.
 */
#include "material_editor/panel_controls.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "host/colorswatch_control.h"
#include "host/spinner_control.h"
#include "plugin_host/texture_setup.h"
#include "text/errors.h"
#include "text/input_excerpt.h"
#include "text/value_text.h"

namespace texhost {
namespace {

std::string ClassNameOf(HWND window) {
  char name[256] = "";
  // On failure the buffer keeps its initial empty string, so the result is a name that matches no
  // class.
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string Lowered(std::string_view text) {
  std::string lowered;
  // The cast matters: tolower is undefined for a negative char, which a letter beyond ASCII can
  // be.
  for (char c : text) lowered += char(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// Every control of every page of the panel that passes `test`, in order.
// Scripts look controls up at every line: only the windows that pass are
// described.
std::vector<HWND> PanelControls(const MaterialEditor& editor, const std::function<bool(HWND)>& test) {
  std::vector<HWND> found;
  for (const host::RollupPanel::Page& page : editor.Panel().Pages()) {
    for (HWND child = GetWindow(page.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (test(child)) found.push_back(child);
    }
  }
  return found;
}

// The name of a swatch at the level shown: its slot's name where the
// texture has slots of that title.
std::string ScriptNameOfSwatch(const MaterialEditor& editor, const std::string& title) {
  if (Texmap* tex = editor.Current()) {
    // Only the first four slots have script names of their own; a swatch of a later slot, or one
    // that matches no slot, is named by its title.
    for (int i = 0; i < std::min(tex->NumSubTexmaps(), 4); ++i) {
      if (title == tex->GetSubTexmapSlotName(i).data()) return ColorNameOf(i);
    }
  }
  return SwatchName(title);
}

// Being noreturn, it can end the Find functions without a return value after it. With no names
// gathered the message ends, for example, "is not one of the panel's spinners, of which it has
// none".
[[noreturn]] void NoSuchControl(const std::string& command, const std::string& name, const char* kind,
                                const std::vector<std::string>& names) {
  std::string known;
  for (const std::string& each : names) known += (known.empty() ? "" : ", ") + each;
  throw UsageError(command + ": '" + InputExcerpt(name) + "' is not one of " +
                   (known.empty() ? std::string("the panel's ") + kind + "s, of which it has none" : known));
}

}  // namespace

Control Describe(HWND window) {
  return Control{window, ClassNameOf(window), TextOf(window), DWORD(GetWindowLongPtrA(window, GWL_STYLE)),
                 RectInParent(window)};
}

std::vector<Control> ChildrenOf(HWND window) {
  std::vector<Control> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(Describe(child));
  }
  return children;
}

bool IsClass(const Control& control, const char* name) {
  const std::string& a = control.class_name;
  const std::string_view b = name;
  // The sizes are compared first because this form of std::equal reads as many characters from the
  // second range as the first has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string TextOf(HWND window) {
  // One character more than the length, since GetWindowTextA also writes a closing null; the
  // resize to the count it returns drops that again. "Name:" takes a buffer of 6 and comes back as
  // 5 characters.
  std::string text(std::size_t(std::max(GetWindowTextLengthA(window), 0)) + 1, '\0');
  text.resize(std::size_t(std::max(GetWindowTextA(window, text.data(), int(text.size())), 0)));
  return text;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // A RECT is laid out as two POINTs, so both corners are converted from the screen in one call.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool IsRadioButton(const Control& control) {
  // The button types are numbers in the low bits, not separate flags, so they are masked out and
  // compared whole.
  const DWORD type = control.style & BS_TYPEMASK;
  return IsClass(control, "BUTTON") && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

HWND ButtonBeside(HWND page, const RECT& swatch) {
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Text and rectangle stay empty here, as the two class tests read only the class name and the
    // style.
    const Control button{child, ClassNameOf(child), "", DWORD(GetWindowLongPtrA(child, GWL_STYLE)), {}};
    if (!IsClass(button, "BUTTON") || IsRadioButton(button)) continue;
    const RECT rect = RectInParent(child);
    // A button from 10 to 30 has its middle at 20 and so belongs to a swatch from 12 to 28, though
    // it is taller. The first such button in z-order wins.
    const LONG middle = (rect.top + rect.bottom) / 2;
    if (middle >= swatch.top && middle <= swatch.bottom) return child;
  }
  return nullptr;
}

// A group begins at a radio button with WS_GROUP, or after anything that is
// no radio button, and its label is the static text just before it.
std::vector<Choice> ChoicesOf(HWND page) {
  std::vector<Choice> choices;
  std::string label;
  bool inGroup = false;
  for (const Control& control : ChildrenOf(page)) {
    if (!IsRadioButton(control)) {
      inGroup = false;
      // The label outlives the group: a second group that follows without a static text of its own
      // gets the same label.
      if (IsClass(control, "STATIC")) label = control.text;
      continue;
    }
    if (!inGroup || (control.style & WS_GROUP)) {
      choices.push_back(Choice{label, {}});
      inGroup = true;
    }
    // There is a choice to add to, because the first radio button met finds inGroup false and has
    // just opened one.
    choices.back().options.push_back(control);
  }
  return choices;
}

std::string CheckedOption(const Choice& choice) {
  for (const Control& option : choice.options) {
    // Asks the button itself, since the check state is not part of a Control; the page must
    // therefore still exist.
    if (SendMessageA(option.handle, BM_GETCHECK, 0, 0) == BST_CHECKED) return option.text;
  }
  return "";
}

std::string SwatchName(const std::string& title) {
  std::string name;
  for (char c : Lowered(title)) {
    if (c != ' ') name += c;
  }
  return name;
}

std::string SpinnerName(const std::string& text) {
  std::string name = Lowered(text);
  std::replace(name.begin(), name.end(), ' ', '.');
  return name;
}

std::string NameKey(std::string_view name) {
  std::string key;
  // "Offset X", "offset.x" and "OFFSETX" all become "offsetx". The key serves for comparing, while
  // SpinnerName keeps the dots for showing.
  for (char c : Lowered(name)) {
    if (c != ' ' && c != '.' && c != ':') key += c;
  }
  return key;
}

SlotControls FindSlotControls(const MaterialEditor& editor, int slot) {
  Texmap* tex = editor.Current();
  const std::string title = tex ? tex->GetSubTexmapSlotName(slot).data() : "";
  for (const host::RollupPanel::Page& page : editor.Panel().Pages()) {
    for (HWND child = GetWindow(page.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const auto swatch = host::DescribeSwatch(child);
      // The title must equal the slot's name exactly, with no NameKey between them. An empty title
      // matches nothing, so that an unnamed slot does not take the first untitled swatch;
      // mapButton may come back null.
      if (swatch && !title.empty() && swatch->title == title) return {child, ButtonBeside(page.window, RectInParent(child))};
    }
  }
  throw CommandError("the panel shows no swatch for " + (title.empty() ? "slot " + std::to_string(slot) : QuotedText(title)));
}

HWND FindSwatch(const MaterialEditor& editor, const std::string& name, const std::string& command) {
  std::vector<std::string> names;
  for (HWND swatch : PanelControls(editor, [](HWND c) { return host::DescribeSwatch(c).has_value(); })) {
    // The filter has already found a description for this window, so the result is used without a
    // test. A swatch of one of the first four slots is compared by its slot's script name, not by
    // its title.
    const std::string own = ScriptNameOfSwatch(editor, host::DescribeSwatch(swatch)->title);
    if (NameKey(own) == NameKey(name)) return swatch;
    names.push_back(own);
  }
  NoSuchControl(command, name, "swatch", names);
}

HWND FindSpinner(const MaterialEditor& editor, const std::string& name, const std::string& command) {
  std::vector<std::string> names;
  for (HWND spinner : PanelControls(editor, [](HWND c) { return host::DescribeSpinner(c).has_value(); })) {
    const std::string text = TextOf(spinner);
    if (NameKey(text) == NameKey(name)) return spinner;
    names.push_back(SpinnerName(text));
  }
  NoSuchControl(command, name, "spinner", names);
}

bool IsSpinnerName(const MaterialEditor& editor, const std::string& name) {
  // The same test as FindSpinner's, but a name that is not there gives false instead of an error.
  return !PanelControls(editor, [&](HWND c) {
            return host::DescribeSpinner(c).has_value() && NameKey(TextOf(c)) == NameKey(name);
          }).empty();
}

Choice FindChoice(const MaterialEditor& editor, const std::string& name, const std::string& command) {
  std::vector<std::string> names;
  for (const host::RollupPanel::Page& page : editor.Panel().Pages()) {
    for (const Choice& choice : ChoicesOf(page.window)) {
      // Returned as a copy, because the vector that holds the choice ends with the loop over this
      // page.
      if (NameKey(choice.label) == NameKey(name)) return choice;
      names.push_back(NameKey(choice.label));
    }
  }
  NoSuchControl(command, name, "choice", names);
}

}  // namespace texhost
