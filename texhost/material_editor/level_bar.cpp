/*
 * Builds a child window of five controls and turns what a person does in them into calls to the
 * functions given in Actions. The constructor makes the window and its controls, WindowProc hears
 * their messages and hands them to Command or straight to rename, and Arrange lays the controls
 * out again at each WM_SIZE. The path and the buttons' state stay as they are until the owner
 * calls Show.
 */
#include "material_editor/level_bar.h"

#include <vector>

#include "host/custom_edit.h"
#include "host/custom_edit_control.h"
#include "host/customcontrols.h"
#include "host/notifications.h"
#include "material_editor/editor_window.h"
#include "material_editor/program_window.h"
#include "text/errors.h"

namespace texhost {
namespace {

constexpr char kBarClass[] = "TexhostLevelBar";
constexpr int kInset = 4;
constexpr int kPathHeight = 16;
// The row runs from 4 + 16 + 4 = 24 to 24 + 22 = 46, which leaves one inset of 4 inside the bar's
// kHeight of 50.
constexpr int kRowTop = kInset + kPathHeight + 4;
constexpr int kRowHeight = 22;
constexpr int kLabelWidth = 40;
constexpr int kButtonWidth = 52;

HWND MakeControl(HWND bar, const char* windowClass, const char* text, DWORD style, int id) {
  HWND control = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, bar,
                                 reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
  if (!control) {
    throw CommandError(std::string("the level bar cannot be made: a control of class ") + windowClass + " (error " +
                       std::to_string(GetLastError()) + ")");
  }
  SendMessageA(control, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

// The editor's own background, behind the bar's texts too.
HBRUSH Background() {
  // Made once and kept, because the window class and every WM_CTLCOLORSTATIC reply share it; a new
  // brush for each message would leak.
  static const HBRUSH brush = CreateSolidBrush(kEditorBackground);
  return brush;
}

void Place(HWND window, int x, int y, int width, int height) {
  SetWindowPos(window, nullptr, x, y, std::max(width, 0), height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Writes the style bit directly, which makes the control neither hear WM_ENABLE nor repaint, hence
// the InvalidateRect; an unchanged state returns early and causes no flicker.
void SetEnabled(HWND control, bool on) {
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  const LONG wanted = on ? style & ~LONG(WS_DISABLED) : style | LONG(WS_DISABLED);
  if (wanted == style) return;
  SetWindowLongA(control, GWL_STYLE, wanted);
  InvalidateRect(control, nullptr, TRUE);
}

}  // namespace

LevelBar::LevelBar(HWND editorWindow, Actions actions) : actions_(std::move(actions)) {
  InitCustomControls(GetModuleHandleA(nullptr));  // the host's own controls, for the name field
  window_ = CreateProgramWindow({kBarClass, WindowProc, Background()},
                                {0, WS_CHILD | WS_VISIBLE, "", 0, 0, 0, kHeight, editorWindow, nullptr, this},
                                "material editor's level bar");
  // SS_NOPREFIX shows an ampersand in a map's name as it is instead of underlining the next
  // letter.
  MakeControl(window_, "STATIC", "", SS_LEFT | SS_NOPREFIX, kPathId);
  MakeControl(window_, "STATIC", "Name:", SS_RIGHT, kNameLabelId);
  MakeControl(window_, host::kCustomEditClassName, "", WS_TABSTOP, kNameId);
  MakeControl(window_, "BUTTON", "Up", BS_PUSHBUTTON | WS_TABSTOP, kUpId);
  MakeControl(window_, "BUTTON", "Kind...", BS_PUSHBUTTON | WS_TABSTOP, kKindId);
  // The controls were made with no size, so they are placed once all of them exist.
  Arrange();
}

LevelBar::~LevelBar() {
  // DestroyWindow still sends messages to WindowProc, so the window lets go of its pointer to the
  // bar first.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void LevelBar::Show(const std::string& path, const std::string& name, bool belowTop, bool open) {
  SetWindowTextA(Control(kPathId), path.c_str());
  if (ICustomEdit* field = GetICustomEdit(Control(kNameId))) {
    field->SetText(name.c_str());
    field->Enable(open);
    ReleaseICustomEdit(field);
  }
  SetEnabled(Control(kUpId), belowTop && open);
  SetEnabled(Control(kKindId), belowTop && open);
}

// The path across the top; the name, Up and Kind in a row below it, the
// field taking what the buttons leave.
void LevelBar::Arrange() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right;
  Place(Control(kPathId), kInset, kInset, width - 2 * kInset, kPathHeight);
  Place(Control(kNameLabelId), kInset, kRowTop + 3, kLabelWidth, 16);
  // At a width of 300 the buttons start at 300 - 4 - 104 - 4 = 188 and the field at 48, 188 - 4 -
  // 48 = 136 wide; Kind then ends at 296, one inset from the edge. Below a width of 164 the
  // field's width would be negative, and Place makes it 0.
  const int buttonsLeft = width - kInset - 2 * kButtonWidth - kInset;
  const int fieldLeft = kInset + kLabelWidth + kInset;
  Place(Control(kNameId), fieldLeft, kRowTop, buttonsLeft - kInset - fieldLeft, kRowHeight);
  Place(Control(kUpId), buttonsLeft, kRowTop, kButtonWidth, kRowHeight);
  Place(Control(kKindId), buttonsLeft + kButtonWidth + kInset, kRowTop, kButtonWidth, kRowHeight);
}

void LevelBar::Command(int id) {
  if (id == kUpId && actions_.up) actions_.up();
  if (id == kKindId && actions_.kind) {
    RECT button{};
    GetWindowRect(Control(kKindId), &button);
    actions_.kind(button);
  }
}

LRESULT CALLBACK LevelBar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = OwnerOf<LevelBar>(window, message, lParam);
  if (bar) {
    switch (message) {
      case WM_SIZE: bar->Arrange(); return 0;
      case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(Background());
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) bar->Command(LOWORD(wParam));
        return 0;
      case kCustomEditEnter:
        if (LOWORD(wParam) == kNameId && bar->actions_.rename) {
          const std::optional<host::CustomEditView> field = host::DescribeCustomEdit(reinterpret_cast<HWND>(lParam));
          if (field) bar->actions_.rename(field->text);
        }
        return 0;
      default: break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace texhost
