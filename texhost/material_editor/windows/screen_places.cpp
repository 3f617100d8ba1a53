/*
 * Writes the screen rectangles of windows, controls and menus, one line to each. PrintRect sets
 * the form of the line; PrintOnScreen goes before it where the system gives client coordinates.
 * Nothing is opened or moved here, so a picker or menu must already be open to be listed, and
 * menus are found only from the thread that tracks them.
 */
#include "material_editor/windows/screen_places.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "host/colorpicker.h"
#include "host/spinner_control.h"

namespace texhost {
namespace {

void PrintRect(std::ostream& out, const std::string& name, const RECT& r) {
  out << name << " " << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n";
}

// A rectangle in the client coordinates of `window`, printed in the screen's.
void PrintOnScreen(std::ostream& out, const std::string& name, HWND window, RECT r) {
  // The two corners of the RECT are mapped as two points.
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  PrintRect(out, name, r);
}

// "&Undo Param Change\tCtrl+Z" as a person reads it: "Undo Param Change".
std::string ItemLabel(HMENU menu, int position) {
  // Stays empty if the text cannot be read; a longer label is cut to fit.
  char text[256] = {};
  GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  std::string label;
  for (const char* c = text; *c && *c != '\t'; ++c) {
    if (*c != '&') label += *c;
  }
  return label;
}

// A menu's items have places only while it is open; separators have no label.
void PrintOpenItems(std::ostream& out, HMENU popup) {
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    RECT r{};
    const std::string label = ItemLabel(popup, i);
    // Rectangles of menu items are already in screen coordinates, so they are not mapped.
    if (!label.empty() && GetMenuItemRect(nullptr, popup, UINT(i), &r)) PrintRect(out, "menu-item \"" + label + "\"", r);
  }
}

// An open menu, a menu-bar title's or a pop-up one's (a map button's), is a
// window of the system's menu class on the thread that tracks it.
BOOL CALLBACK AddOpenMenu(HWND window, LPARAM menus) {
  // Room for seven characters and the null. A longer class name is cut to seven, so it cannot pass
  // for the six of "#32768".
  char name[8] = "";
  if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) && std::string(name) == "#32768") {
    if (auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0))) {
      reinterpret_cast<std::vector<HMENU>*>(menus)->push_back(menu);
    }
  }
  // Goes on after a match, so an open submenu is found along with its parent.
  return TRUE;
}

std::vector<HMENU> OpenMenus() {
  std::vector<HMENU> menus;
  // The enumeration ends before this returns, so a pointer to the local vector is enough.
  EnumThreadWindows(GetCurrentThreadId(), AddOpenMenu, reinterpret_cast<LPARAM>(&menus));
  return menus;
}

}  // namespace

void PrintWindowPlace(std::ostream& out, const char* name, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  PrintRect(out, name, r);
}

void PrintWindowPlaces(std::ostream& out, HWND window) {
  PrintWindowPlace(out, "window", window);
  RECT client{};
  GetClientRect(window, &client);
  PrintOnScreen(out, "client", window, client);
}

void PrintSpinnerPlaces(std::ostream& out, HWND spinner) {
  RECT r{};
  GetWindowRect(spinner, &r);
  // An odd height gives the lower half the extra pixel: 100 to 121 splits at 110. The halves share
  // an edge, and as the bottom is just outside a rectangle they do not overlap.
  const LONG middle = r.top + (r.bottom - r.top) / 2;
  PrintRect(out, "spinner-up", RECT{r.left, r.top, r.right, middle});
  PrintRect(out, "spinner-down", RECT{r.left, middle, r.right, r.bottom});
  // A spinner with no linked field prints only its arrows.
  if (const std::optional<host::SpinnerView> view = host::DescribeSpinner(spinner); view && view->edit) {
    PrintWindowPlace(out, "field", view->edit);
  }
}

void PrintLevelBarPlaces(std::ostream& out, const LevelBar& bar) {
  PrintWindowPlace(out, "path", bar.Control(LevelBar::kPathId));
  PrintWindowPlace(out, "name", bar.Control(LevelBar::kNameId));
  PrintWindowPlace(out, "up", bar.Control(LevelBar::kUpId));
  PrintWindowPlace(out, "kind", bar.Control(LevelBar::kKindId));
}

bool PrintColorPickerPlaces(std::ostream& out) {
  const HWND picker = host::CurrentColorPicker();
  // Checked before any output, so false means that nothing was printed.
  if (!picker) return false;
  PrintWindowPlace(out, "picker", picker);
  const struct {
    const char* name;
    int id;
  } channels[] = {{"red", IDC_COLOR_PICKER_RED}, {"green", IDC_COLOR_PICKER_GREEN}, {"blue", IDC_COLOR_PICKER_BLUE}};
  for (const auto& channel : channels) {
    const HWND slider = GetDlgItem(picker, channel.id);
    RECT r{};
    // The slider answers in its own client coordinates, unlike GetWindowRect, so both rectangles
    // go through PrintOnScreen.
    SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&r));
    PrintOnScreen(out, std::string(channel.name) + "-channel", slider, r);
    SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
    PrintOnScreen(out, std::string(channel.name) + "-thumb", slider, r);
  }
  PrintWindowPlace(out, "ok", GetDlgItem(picker, IDOK));
  PrintWindowPlace(out, "cancel", GetDlgItem(picker, IDCANCEL));
  return true;
}

void PrintMenuPlaces(std::ostream& out, HWND window) {
  // Open items come before the bar's titles; with no menu open the titles follow alone.
  for (HMENU open : OpenMenus()) PrintOpenItems(out, open);
  const HMENU bar = GetMenu(window);
  // A window without a menu gives -1, and the loop does not run.
  const int titles = GetMenuItemCount(bar);
  for (int i = 0; i < titles; ++i) {
    RECT r{};
    GetMenuItemRect(window, bar, UINT(i), &r);
    PrintRect(out, "menu \"" + ItemLabel(bar, i) + "\"", r);
  }
}

}  // namespace texhost
