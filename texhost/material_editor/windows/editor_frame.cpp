// The editor's window: its making and ending, the way from a change to its
// picture on screen, the map menu's choice, and the window's messages.
#include "material_editor/windows/editor_frame.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "text/errors.h"
#include "material_editor/editor_view.h"
#include "host/colorpicker.h"
#include "host/paramblock.h"
#include "plugin_host/map_description.h"
#include "material_editor/program_window.h"
#include "plugin_host/texture_setup.h"
#include "platform/window_activation.h"
#include "scene/sample_cost.h"
#include "material_editor/windows/texhost_resource.h"

namespace texhost {
namespace {

constexpr char kFrameClass[] = "TexhostEditorFrame";
// Posted to the frame: a change waits for its picture; a picture is ready.
constexpr UINT kSampleChangedMessage = WM_APP + 1;
constexpr UINT kPictureReadyMessage = WM_APP + 2;

}  // namespace

EditorFrame::EditorFrame(Texmap* tex, EditorPrompts prompts, SlotLog* log, SampleSlotOptions slotOptions)
    : prompts_(std::move(prompts)), log_(log) {
  host::RefHolder held(tex);  // ends the texture if the window cannot be made
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE program = GetModuleHandleA(nullptr);
  HMENU menu = LoadMenuA(program, MAKEINTRESOURCEA(IDR_EDITOR_MENU));
  if (!menu) {
    throw CommandError("the editor's window cannot be made: its menu is missing from the program's resources (error " +
                       std::to_string(GetLastError()) + ")");
  }
  accelerators_ = LoadAcceleratorsA(program, MAKEINTRESOURCEA(IDR_EDITOR_ACCELERATORS));
  try {
    window_ = CreateProgramWindow({kFrameClass, WindowProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                   LoadCursorA(nullptr, IDC_ARROW)},
                                  {WS_EX_CONTROLPARENT, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, "", CW_USEDEFAULT,
                                   CW_USEDEFAULT, 400, 600, nullptr, menu, this},
                                  "editor's window");
  } catch (...) {
    DestroyMenu(menu);
    throw;
  }
  KeepFocusAcrossActivation(window_, "editor's window");
  CreateControls();
  slot_ = std::make_unique<SampleSlot>([window = window_] { PostMessageA(window, kPictureReadyMessage, 0, 0); },
                                       std::move(slotOptions));
  view_->Show(slot_->Picture(), 0);
  view_->SetPaintedListener([this](unsigned long generation) {
    if (log_) log_->Shown(generation, slot_->ShownRenderTime());
  });
  editor_->SetChangeListener([this] { Changed(); });
  editor_->SetSubMapChooser([this](Texmap*, int, const RECT& anchor) { return ChooseMap(anchor); });
  editor_->SetFailureListener([this](const std::string& why) { prompts_.error(window_, why); });
  editor_->SetLevelListener([this] {
    PrepareTabbing();
    Layout();
  });
  editor_->Panel().SetScrollListener([this] { SyncScrollBar(); });
  ShowTexture(static_cast<Texmap*>(held.Release()), "");
  FitWindow();
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

EditorFrame::~EditorFrame() {
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  slot_.reset();
  editor_.reset();
  view_.reset();
  DestroyWindow(window_);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

bool EditorFrame::SetObject(const std::string& name) {
  if (!slot_->SetObject(name)) return false;
  ShowObjectChoice();
  Changed();
  return true;
}

// The picker's keys first: while it has the keyboard, Ctrl+Z is no undo in the
// middle of its drag.
bool EditorFrame::TranslateInput(MSG& msg) {
  if (host::IsColorPickerMessage(&msg)) return true;
  if (accelerators_ && TranslateAcceleratorA(window_, accelerators_, &msg)) return true;
  return IsDialogMessageA(window_, &msg);
}

// The window ends with the frame, after the dialog and its pages. An open
// menu ends first, as does the menu bar's menu mode that one Escape leaves:
// their loop would go on over the hidden window, and the program with it.
void EditorFrame::Close() {
  EndMenu();
  ShowWindow(window_, SW_HIDE);
  if (closed_) closed_();
}

// ---------------------------------------------------------------- The sample

void EditorFrame::Changed() {
  if (!changePending_) {
    changePending_ = true;
    if (log_) log_->Change(slot_->RequestedGeneration() + 1);
  }
  if (!changePosted_) changePosted_ = PostMessageA(window_, kSampleChangedMessage, 0, 0);
}

void EditorFrame::RequestPicture() {
  changePosted_ = false;
  if (!changePending_) return;
  changePending_ = false;
  try {
    slot_->Render(*editor_->Current(), editor_->Time());
  } catch (const std::exception& e) {
    view_->ShowError(e.what());
    if (picture_) picture_();
    return;
  }
  if (log_) log_->Request(slot_->RequestedGeneration());
}

void EditorFrame::CollectPicture() {
  if (!slot_->Collect()) return;
  if (slot_->Failure().empty()) {
    view_->Show(slot_->Picture(), slot_->ShownGeneration());
  } else {
    view_->ShowError("the sample could not be rendered: " + slot_->Failure());
  }
  if (picture_) picture_();
}

// Runs inside the editor's handling of the map button's message: nothing may
// be thrown from here. The editor then checks and takes the map.
std::optional<Texmap*> EditorFrame::ChooseMap(const RECT& anchor) {
  try {
    const MapKind* kind = prompts_.mapKind(window_, anchor);
    if (!kind) return std::nullopt;
    return BuildMap(DescribeKind(*kind));
  } catch (const std::exception& e) {
    prompts_.error(window_, std::string("No sub-map was made.\n\n") + e.what());
    return std::nullopt;
  }
}

// ---------------------------------------------------------------- Messages

void EditorFrame::Command(int id, int code) {
  switch (id) {
    case IDM_FILE_NEW:
      if (SettleUnsavedChanges()) New();
      return;
    case IDM_FILE_OPEN:
      if (!SettleUnsavedChanges()) return;
      if (const auto path = prompts_.openPath(window_, FileKind::kScene)) Open(*path);
      return;
    case IDM_FILE_SAVE_AS:
      if (const auto path = prompts_.savePath(window_, FileKind::kScene)) SaveAs(*path);
      return;
    case IDM_FILE_SNAPSHOT:
      if (const auto path = prompts_.savePath(window_, FileKind::kSnapshot)) SaveSnapshot(*path);
      return;
    case IDM_FILE_EXIT:
      if (SettleUnsavedChanges()) Close();
      return;
    case IDM_EDIT_UNDO:
      if (!DragOpen()) editor_->Undo();
      return;
    case IDM_EDIT_REDO:
      if (!DragOpen()) editor_->Redo();
      return;
    case IDC_ANIMATE:
      if (code == BN_CLICKED) host::SetAnimateMode(IsDlgButtonChecked(window_, IDC_ANIMATE) == BST_CHECKED);
      return;
    case IDC_OBJECT_CHOICE:
      if (code == CBN_SELCHANGE) ObjectChosen();
      return;
    default: return;
  }
}

LRESULT CALLBACK EditorFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* frame = OwnerOf<EditorFrame>(window, message, lParam);
  // Only once the frame's parts are made; nothing is thrown back into the system.
  if (!frame || !frame->slot_) return DefWindowProcA(window, message, wParam, lParam);
  try {
    return frame->Handle(message, wParam, lParam);
  } catch (const std::exception& e) {
    frame->prompts_.error(window, e.what());
    return 0;
  }
}

LRESULT EditorFrame::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSampleChangedMessage: RequestPicture(); return 0;
    case kPictureReadyMessage: CollectPicture(); return 0;
    case WM_COMMAND: Command(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == Control(IDC_TIME_SLIDER)) TimeSliderMoved();
      return 0;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) == Control(IDC_PANEL_SCROLL)) Scroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: Wheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_INITMENUPOPUP: UpdateEditMenu(); return 0;
    case WM_SIZE: Layout(); return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = SmallestWindow();
      return 0;
    case WM_CLOSE:
      if (SettleUnsavedChanges()) Close();
      return 0;
    default: return DefWindowProcA(window_, message, wParam, lParam);
  }
}

}  // namespace texhost
