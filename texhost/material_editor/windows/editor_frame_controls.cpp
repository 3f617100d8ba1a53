// The editor window's controls: where they go, the panel's scroll bar, the
// time slider and the Animate box, the Edit menu's labels and states, the
// picker kept above the window, and tabbing.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "host/colorpicker.h"
#include "text/errors.h"
#include "host/hold.h"
#include "host/paramblock.h"
#include "material_editor/level_bar.h"
#include "material_editor/windows/editor_frame.h"
#include "material_editor/windows/texhost_resource.h"

namespace texhost {
namespace {

// Pixels, as are the other sizes here. TopHeight and Layout add these up separately, so a row
// added to one must be added to the other.
constexpr int kMargin = 4;
constexpr int kRowHeight = 26;
constexpr int kLabelWidth = 44;
constexpr int kFrameNumberWidth = 72;
// Ends the slider's range, not the editor's time: ShowEditorState holds a later time's thumb at
// this end.
constexpr int kLastFrame = 100;
constexpr int kWheelStep = 40;  // pixels a notch of the mouse wheel scrolls
constexpr int kObjectListWidth = 240;  // the Object choice's list, wide enough for a model's file name
// The Object choice's last item, which asks for a model file.
constexpr char kFromFile[] = "From File...";

// The control is made with no size, and Layout places it later. For a child window the menu
// argument carries the control's identifier. A failure throws, so callers need not test the
// handle.
HWND MakeControl(HWND parent, const char* windowClass, const char* text, DWORD style, int id) {
  HWND control = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
  if (!control) {
    throw CommandError(std::string("the editor's window cannot be made: a control of class ") + windowClass +
                       " (error " + std::to_string(GetLastError()) + ")");
  }
  // A control not given a font draws in the old system one. This is a stock object, so nobody has
  // to delete it.
  SendMessageA(control, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

void Place(HWND window, int x, int y, int width, int height) {
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// "Sphere" for "sphere".
std::string Capitalised(std::string name) {
  // Holds only for a name that begins with a to z: 's' is 115, and 115 - 97 + 65 gives 83, 'S'.
  if (!name.empty()) name[0] = char(name[0] - 'a' + 'A');
  return name;
}

// Names the step that the command would take next: the last label with `newest`, otherwise the
// first. Undo with the labels A and B gives "&Undo B", a tab and the key; with no labels the verb
// stands alone. The tab puts the key in the menu's right-hand column.
std::string MenuLabel(const char* verb, const std::vector<std::string>& labels, bool newest, const char* key) {
  std::string text = std::string("&") + verb;
  if (!labels.empty()) text += " " + (newest ? labels.back() : labels.front());
  return text + "\t" + key;
}

}  // namespace

// In tab order: the object, the Animate box, the time slider, then the pages.
void EditorFrame::CreateControls() {
  view_ = std::make_unique<SampleSlotView>(window_, IDC_SAMPLE_SLOT);
  MakeControl(window_, "STATIC", "Object:", SS_RIGHT, IDC_OBJECT_LABEL);
  // Each WS_GROUP here starts a new group, so the arrow keys do not wander from one control to the
  // next. The list is not sorted either: ObjectChosen takes an item's index as an index into
  // SampleObjectNames.
  HWND objects = MakeControl(window_, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP, IDC_OBJECT_CHOICE);
  for (const std::string& name : render::SampleObjectNames()) {
    SendMessageA(objects, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Capitalised(name).c_str()));
  }
  // Comes right after the built-in names. ShowModel later inserts the model's item at this index
  // and moves this one down by one.
  SendMessageA(objects, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFromFile));
  SendMessageA(objects, CB_SETDROPPEDWIDTH, kObjectListWidth, 0);
  SendMessageA(objects, CB_SETCURSEL, 0, 0);
  MakeControl(window_, "BUTTON", "Animate", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, IDC_ANIMATE);
  MakeControl(window_, "STATIC", "Time:", SS_RIGHT, IDC_TIME_LABEL);
  HWND slider = MakeControl(window_, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_BOTTOM | WS_TABSTOP | WS_GROUP, IDC_TIME_SLIDER);
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kLastFrame));
  SendMessageA(slider, TBM_SETPAGESIZE, 0, 10);
  SendMessageA(slider, TBM_SETTICFREQ, 10, 0);
  MakeControl(window_, "STATIC", "", SS_LEFT, IDC_FRAME_NUMBER);
  editor_ = std::make_unique<MaterialEditor>(window_);
  HWND panel = editor_->Window();
  // The panel's window comes from MaterialEditor, so it gets its identifier here rather than
  // through MakeControl.
  SetWindowLongPtrA(panel, GWLP_ID, IDC_PANEL);
  // Lets the dialog keys go down into the panel; PrepareTabbing does the same for the windows
  // inside it.
  SetWindowLongPtrA(panel, GWL_EXSTYLE, GetWindowLongPtrA(panel, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  MakeControl(window_, "SCROLLBAR", "", SBS_VERT, IDC_PANEL_SCROLL);
  // Comes last, because it needs both the frame number's control and editor_.
  ShowTime();
}

// Must equal the y at which Layout puts the panel: 4 + kSize + 4 + 52 + 4, which is kSize + 64.
int EditorFrame::TopHeight() const { return kMargin + SampleSlot::kSize + kMargin + 2 * kRowHeight + kMargin; }

int EditorFrame::PanelWidth() const {
  const RECT bounds = editor_->Panel().Bounds();
  // The scroll bar's width is counted even while the bar is hidden, so its coming and going does
  // not change the width needed.
  return std::max<int>(bounds.right - bounds.left + GetSystemMetrics(SM_CXVSCROLL), SampleSlot::kSize + 2 * kMargin);
}

// As tall as the whole panel where the screen has room for it.
void EditorFrame::FitWindow() {
  const RECT bounds = editor_->Panel().Bounds();
  // Starts as the client area wanted. AdjustWindowRectEx then moves left and top below zero, which
  // is why differences are used from there on.
  RECT outer{0, 0, PanelWidth(), TopHeight() + int(bounds.bottom - bounds.top)};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CONTROLPARENT);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int height = std::min<int>(outer.bottom - outer.top, work.bottom - work.top);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A size that did not change brings no WM_SIZE, yet the pages may be new, so the layout is asked
  // for directly.
  Layout();
}

void EditorFrame::Layout() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right;
  Place(view_->Window(), (width - SampleSlot::kSize) / 2, kMargin, SampleSlot::kSize, SampleSlot::kSize);
  int y = kMargin + SampleSlot::kSize + kMargin;
  const int fieldX = kMargin + kLabelWidth + kMargin;
  Place(Control(IDC_OBJECT_LABEL), kMargin, y + 4, kLabelWidth, 16);
  // The height of a combo box includes its dropped list, so 160 is not the height of the closed
  // field.
  Place(Control(IDC_OBJECT_CHOICE), fieldX, y, 100, 160);
  Place(Control(IDC_ANIMATE), fieldX + 100 + 4 * kMargin, y + 2, 90, 20);
  y += kRowHeight;
  Place(Control(IDC_TIME_LABEL), kMargin, y + 4, kLabelWidth, 16);
  // Takes what the fixed parts leave: at a width of 300 that is 300 - 52 - 72 - 4 = 172. The limit
  // of 0 keeps a very narrow window from giving a negative width.
  Place(Control(IDC_TIME_SLIDER), fieldX, y, std::max(0, width - fieldX - kFrameNumberWidth - kMargin), 24);
  Place(Control(IDC_FRAME_NUMBER), width - kFrameNumberWidth, y + 4, kFrameNumberWidth - kMargin, 16);
  y += kRowHeight + kMargin;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int height = std::max(0, int(client.bottom) - y);
  Place(editor_->Window(), 0, y, std::max(0, width - scrollWidth), height);
  Place(Control(IDC_PANEL_SCROLL), width - scrollWidth, y, scrollWidth, height);
  host::RollupPanel& panel = editor_->Panel();
  // The panel has its new height by now. Its offset is set again before SyncScrollBar reads it.
  panel.ScrollTo(panel.ScrollOffset());
  SyncScrollBar();
}

// Shown only when the window is shorter than the pages.
void EditorFrame::SyncScrollBar() {
  const host::RollupPanel& panel = editor_->Panel();
  RECT view{};
  GetClientRect(editor_->Window(), &view);
  const RECT bounds = panel.Bounds();
  // The range includes its last value, hence the - 1. With pages 600 high in a view of 400, the
  // furthest position is 599 - 400 + 1 = 200, just the part that does not fit.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(bounds.bottom - bounds.top) - 1,
                  UINT(std::max<LONG>(view.bottom, 0)), panel.ScrollOffset(), 0};
  HWND bar = Control(IDC_PANEL_SCROLL);
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // SW_SHOWNA shows the bar without activating it.
  ShowWindow(bar, panel.MaxScrollOffset() > 0 ? SW_SHOWNA : SW_HIDE);
}

void EditorFrame::Scroll(WORD request) {
  host::RollupPanel& panel = editor_->Panel();
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  // The scroll message has only 16 bits for a position; nTrackPos gives the thumb's place in full
  // while it is dragged.
  GetScrollInfo(Control(IDC_PANEL_SCROLL), SB_CTL, &info);
  const int page = int(info.nPage);
  int offset = panel.ScrollOffset();
  switch (request) {
    case SB_LINEUP: offset -= kWheelStep / 2; break;
    case SB_LINEDOWN: offset += kWheelStep / 2; break;
    case SB_PAGEUP: offset -= page; break;
    case SB_PAGEDOWN: offset += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: offset = info.nTrackPos; break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = panel.MaxScrollOffset(); break;
    // Other requests, such as the end of a scroll, move nothing.
    default: return;
  }
  // The offset is not limited here: a line up from 10 asks for -10.
  panel.ScrollTo(offset);
}

// The pages are dialogs inside the panel: the dialog keys go into them.
void EditorFrame::PrepareTabbing() {
  // Opening a texture can bring new page windows, so ShowTexture calls this after each opening,
  // also when it goes back to the previous texture.
  std::vector<HWND> parents{editor_->Bar().Window()};
  for (const host::RollupPanel::Page& page : editor_->Panel().Pages()) parents.push_back(page.window);
  for (HWND parent : parents) {
    SetWindowLongPtrA(parent, GWL_EXSTYLE, GetWindowLongPtrA(parent, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  }
}

// Carries the editor's state to the controls, the opposite way to TimeSliderMoved. TBM_SETPOS does
// not notify the parent, so a time between two frames is not rounded to the slider's frame.
void EditorFrame::ShowEditorState() {
  const TimeValue t = editor_->Time();
  SendMessageA(Control(IDC_TIME_SLIDER), TBM_SETPOS, TRUE, LPARAM(std::clamp<TimeValue>(t / kTicksPerFrame, 0, kLastFrame)));
  ShowTime();
  CheckDlgButton(window_, IDC_ANIMATE, host::AnimateMode() ? BST_CHECKED : BST_UNCHECKED);
}

// Whole frames read as a frame, other times as ticks: 3 * kTicksPerFrame gives "Frame 3", and one
// tick more gives "Tick" with the full count.
void EditorFrame::ShowTime() {
  const TimeValue t = editor_->Time();
  const std::string text =
      t % kTicksPerFrame == 0 ? "Frame " + std::to_string(t / kTicksPerFrame) : "Tick " + std::to_string(t);
  SetWindowTextA(Control(IDC_FRAME_NUMBER), text.c_str());
}

void EditorFrame::TimeSliderMoved() {
  const LRESULT frame = SendMessageA(Control(IDC_TIME_SLIDER), TBM_GETPOS, 0, 0);
  const TimeValue t = TimeValue(frame) * kTicksPerFrame;
  // A slider can report the same position several times in one drag; only a different time is
  // passed on.
  if (t != editor_->Time()) editor_->SetTime(t);
  ShowTime();
}

// The outer size, with frame and menu bar, that leaves one row of 26 pixels for the panel.
POINT EditorFrame::SmallestWindow() const {
  RECT smallest{0, 0, PanelWidth(), TopHeight() + kRowHeight};
  AdjustWindowRectEx(&smallest, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CONTROLPARENT);
  return POINT{smallest.right - smallest.left, smallest.bottom - smallest.top};
}

void EditorFrame::Wheel(int delta) {
  host::RollupPanel& panel = editor_->Panel();
  // Turning the wheel away from the person gives a positive delta and scrolls up. Multiplying
  // first keeps fine steps: a delta of 30 gives 30 * 40 / 120 = 10 pixels, where 30 / 120 alone
  // would be 0.
  panel.ScrollTo(panel.ScrollOffset() - delta * kWheelStep / WHEEL_DELTA);
}

// Greyed items also keep their keys from working: TranslateAccelerator asks
// for the menu's state first.
void EditorFrame::UpdateEditMenu() {
  HMENU menu = Menu();
  const std::vector<std::string> undo = theHold.UndoLabels(), redo = theHold.RedoLabels();
  // An open hold greys both items even when there are steps to take.
  const auto state = [this](const std::vector<std::string>& steps) {
    return steps.empty() || DragOpen() ? MF_GRAYED : MF_ENABLED;
  };
  // ModifyMenu replaces the whole item, so the identifier is given again; without it the command
  // would be lost.
  ModifyMenuA(menu, IDM_EDIT_UNDO, MF_BYCOMMAND | MF_STRING | state(undo), IDM_EDIT_UNDO,
              MenuLabel("Undo", undo, true, "Ctrl+Z").c_str());
  ModifyMenuA(menu, IDM_EDIT_REDO, MF_BYCOMMAND | MF_STRING | state(redo), IDM_EDIT_REDO,
              MenuLabel("Redo", redo, false, "Ctrl+Y").c_str());
}

bool EditorFrame::DragOpen() const { return theHold.Holding() != 0; }

void EditorFrame::KeepPickerAbove() {
  const HWND focus = GetFocus();
  // Acts once for each change of focus; otherwise every call would reorder the windows again.
  if (focus == focusSeen_) return;
  focusSeen_ = focus;
  const HWND picker = host::CurrentColorPicker();
  // The focus is null when it is in another thread's window. With the focus in the picker itself
  // the root is not window_, so nothing moves.
  if (!picker || !focus || GetAncestor(focus, GA_ROOT) != window_) return;
  // Only a change of the z-order reaches the driver: the picker goes just
  // below the window first, then to the top.
  constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(picker, window_, 0, 0, 0, 0, kOrderOnly);
  SetWindowPos(picker, HWND_TOP, 0, 0, 0, 0, kOrderOnly);
}

}  // namespace texhost
