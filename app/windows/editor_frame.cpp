/*
 * Runs the material editor's main window: a rendered sample and a few controls above a scrolling
 * panel of pages. Messages pass from WindowProc, which holds them back until the frame's parts
 * exist, through Handle to the methods that do the work. A change posts a message to the frame,
 * which starts a render; the finished render posts another, which shows the picture. New, Open and
 * the constructor all bring in a texture through ShowTexture, which restores the previous one if
 * the new one fails. Opening and saving report errors through the prompts and return false.
 */
#include "windows/editor_frame.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "cli.h"
#include "edit_session.h"
#include "editor_view.h"
#include "host/hold.h"
#include "host/paramblock.h"
#include "map_options.h"
#include "render/png_file.h"
#include "scene_file.h"
#include "texture_setup.h"
#include "window_capture.h"
#include "windows/texhost_resource.h"

namespace texhost {
namespace {

constexpr char kFrameClass[] = "TexhostEditorFrame";
constexpr char kTitle[] = "Material Editor";
// Posted to the frame: a change waits for its picture; a picture is ready.
constexpr UINT kSampleChangedMessage = WM_APP + 1;
constexpr UINT kPictureReadyMessage = WM_APP + 2;

// Sizes in pixels. Layout and TopHeight both add them up, so a row added to one must be added to
// the other.
constexpr int kMargin = 4;
constexpr int kRowHeight = 26;
constexpr int kLabelWidth = 44;
constexpr int kFrameNumberWidth = 72;
// The slider counts whole frames from 0 to this one; the editor's time is the frame times
// kTicksPerFrame.
constexpr int kLastFrame = 100;
constexpr int kWheelStep = 40;  // pixels a notch of the mouse wheel scrolls

void RegisterFrameClass(WNDPROC proc) {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  // A class is registered once per process, so a second frame finds it here and has nothing to do.
  if (GetClassInfoA(program, kFrameClass, &windowClass)) return;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = program;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kFrameClass;
  if (!RegisterClassA(&windowClass)) {
    throw CommandError("the editor's window class cannot be registered (error " + std::to_string(GetLastError()) + ")");
  }
}

[[noreturn]] void Fail(const char* what) {
  throw CommandError(std::string("the editor's window cannot be made: ") + what + " (error " +
                     std::to_string(GetLastError()) + ")");
}

HWND MakeControl(HWND parent, const char* windowClass, const char* text, DWORD style, int id) {
  // Controls start with no size, because Layout places them later. For a child window the menu
  // argument carries the control's id.
  HWND control = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
  if (!control) Fail(windowClass);
  SendMessageA(control, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

void Place(HWND window, int x, int y, int width, int height) {
  // The stacking order stays as it is, since the Tab key follows it.
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// "Sphere" for "sphere".
std::string Capitalised(std::string name) {
  // Works for a lower-case ASCII letter only: 's' is 18 after 'a', and 18 after 'A' is 'S'.
  // Another first character would come out as something else.
  if (!name.empty()) name[0] = char(name[0] - 'a' + 'A');
  return name;
}

std::string FileNameOf(const std::string& path) {
  // Both kinds of slash count, as Windows accepts either in a path. A name without one is returned
  // whole.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The action next in line is at the back of the undo labels and at the front of the redo labels,
// hence the flag. A label "Move" gives "&Undo Move" and, after a tab, the key, which the menu sets
// in its own column.
std::string MenuLabel(const char* verb, const std::vector<std::string>& labels, bool newest, const char* key) {
  std::string text = std::string("&") + verb;
  if (!labels.empty()) text += " " + (newest ? labels.back() : labels.front());
  return text + "\t" + key;
}

}  // namespace

EditorFrame::EditorFrame(Texmap* tex, EditorPrompts prompts, SlotLog* log, int renderThreads)
    : prompts_(std::move(prompts)), log_(log) {
  host::RefHolder held(tex);  // ends the texture if the window cannot be made
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterFrameClass(WindowProc);
  const HINSTANCE program = GetModuleHandleA(nullptr);
  HMENU menu = LoadMenuA(program, MAKEINTRESOURCEA(IDR_EDITOR_MENU));
  if (!menu) Fail("its menu is missing");
  accelerators_ = LoadAcceleratorsA(program, MAKEINTRESOURCEA(IDR_EDITOR_ACCELERATORS));
  // The frame's own pointer travels as the creation parameter, and WindowProc stores it on
  // WM_NCCREATE.
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kFrameClass, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 400, 600, nullptr, menu, program, this);
  if (!window_) {
    // A window owns its menu only once it exists, so after a failure the menu must be destroyed
    // here.
    DestroyMenu(menu);
    Fail("CreateWindowExA");
  }
  // The controls come before the slot because WindowProc takes a set slot_ as the sign that
  // messages may be handled. The other way round, a WM_SIZE could reach Layout before there is
  // anything to place.
  CreateControls();
  // The callback holds the window's handle and only posts a message, so the picture is collected
  // on the window's own thread, whichever thread the slot calls from.
  slot_ = std::make_unique<SampleSlot>([window = window_] { PostMessageA(window, kPictureReadyMessage, 0, 0); },
                                       renderThreads);
  view_->Show(slot_->Picture(), 0);
  // The listeners are in place before the first texture opens, so that a change or scroll during
  // opening is already heard.
  editor_->SetChangeListener([this] { Changed(); });
  editor_->SetSubMapChooser([this](Texmap*, int slot) { return ChooseMap(slot); });
  editor_->Panel().SetScrollListener([this] { SyncScrollBar(); });
  ShowTexture(static_cast<Texmap*>(held.Release()), kTitle);
  FitWindow();
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

EditorFrame::~EditorFrame() {
  // Clearing the pointer first sends the messages of the teardown to the default procedure instead
  // of a half-ended frame. The slot goes before the editor, whose texture it is given to render,
  // and the window goes last because the other parts have their windows inside it.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  slot_.reset();
  editor_.reset();
  view_.reset();
  DestroyWindow(window_);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

// In tab order: the object, the Animate box, the time slider, then the pages.
void EditorFrame::CreateControls() {
  view_ = std::make_unique<SampleSlotView>(window_, IDC_SAMPLE_SLOT);
  MakeControl(window_, "STATIC", "Object:", SS_RIGHT, IDC_OBJECT_LABEL);
  HWND objects = MakeControl(window_, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP, IDC_OBJECT_CHOICE);
  for (const std::string& name : render::SampleObjectNames()) {
    // The list is not sorted, so an entry's index equals its position in SampleObjectNames.
    // SetObject and Command both rely on that.
    SendMessageA(objects, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Capitalised(name).c_str()));
  }
  SendMessageA(objects, CB_SETCURSEL, 0, 0);
  // The box flips its own check mark when clicked, so Command only has to read it.
  MakeControl(window_, "BUTTON", "Animate", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, IDC_ANIMATE);
  MakeControl(window_, "STATIC", "Time:", SS_RIGHT, IDC_TIME_LABEL);
  HWND slider = MakeControl(window_, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_BOTTOM | WS_TABSTOP | WS_GROUP, IDC_TIME_SLIDER);
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kLastFrame));
  SendMessageA(slider, TBM_SETPAGESIZE, 0, 10);
  SendMessageA(slider, TBM_SETTICFREQ, 10, 0);
  MakeControl(window_, "STATIC", "", SS_LEFT, IDC_FRAME_NUMBER);
  editor_ = std::make_unique<MaterialEditor>(window_);
  HWND panel = editor_->Window();
  // The editor makes the panel's window itself, so its id is set afterwards. The extended style
  // below lets the Tab key go into the panel instead of stopping at it.
  SetWindowLongPtrA(panel, GWLP_ID, IDC_PANEL);
  SetWindowLongPtrA(panel, GWL_EXSTYLE, GetWindowLongPtrA(panel, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  MakeControl(window_, "SCROLLBAR", "", SBS_VERT, IDC_PANEL_SCROLL);
  // Comes last because it needs both the editor's time and the frame-number label.
  ShowTime();
}

// The same sum that Layout reaches in y before it places the panel: the sample with a margin on
// each side, two rows and a last margin.
int EditorFrame::TopHeight() const { return kMargin + SampleSlot::kSize + kMargin + 2 * kRowHeight + kMargin; }

int EditorFrame::PanelWidth() const {
  const RECT bounds = editor_->Panel().Bounds();
  // The scroll bar's width is counted even while the bar is hidden, so the pages keep their width
  // when it appears. The sample with its margins sets the lower limit.
  return std::max<int>(bounds.right - bounds.left + GetSystemMetrics(SM_CXVSCROLL), SampleSlot::kSize + 2 * kMargin);
}

// As tall as the whole panel where the screen has room for it.
void EditorFrame::FitWindow() {
  const RECT bounds = editor_->Panel().Bounds();
  // This is the client area that is wanted; AdjustWindowRectEx then adds the borders, the caption
  // and one line of menu.
  RECT outer{0, 0, PanelWidth(), TopHeight() + int(bounds.bottom - bounds.top)};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CONTROLPARENT);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // A panel taller than the screen's work area is cut to it, and the scroll bar reaches the rest.
  const int height = std::min<int>(outer.bottom - outer.top, work.bottom - work.top);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A call that leaves the size unchanged brings no WM_SIZE, so the layout is done here in any
  // case.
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
  // The height of a drop-down list box includes its opened list, which is why it exceeds the row.
  Place(Control(IDC_OBJECT_CHOICE), fieldX, y, 100, 160);
  Place(Control(IDC_ANIMATE), fieldX + 100 + 4 * kMargin, y + 2, 90, 20);
  y += kRowHeight;
  Place(Control(IDC_TIME_LABEL), kMargin, y + 4, kLabelWidth, 16);
  // The slider takes what the fixed parts leave: at a width of 300 that is 300 - 52 - 72 - 4 =
  // 172. The limit of 0 prevents a negative width in a very narrow window.
  Place(Control(IDC_TIME_SLIDER), fieldX, y, std::max(0, width - fieldX - kFrameNumberWidth - kMargin), 24);
  Place(Control(IDC_FRAME_NUMBER), width - kFrameNumberWidth, y + 4, kFrameNumberWidth - kMargin, 16);
  y += kRowHeight + kMargin;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int height = std::max(0, int(client.bottom) - y);
  Place(editor_->Window(), 0, y, std::max(0, width - scrollWidth), height);
  Place(Control(IDC_PANEL_SCROLL), width - scrollWidth, y, scrollWidth, height);
  host::RollupPanel& panel = editor_->Panel();
  // The view's height may just have changed, so the panel is asked for its current offset again
  // before the bar is matched to it.
  panel.ScrollTo(panel.ScrollOffset());
  SyncScrollBar();
}

// Shown only when the window is shorter than the pages.
void EditorFrame::SyncScrollBar() {
  const host::RollupPanel& panel = editor_->Panel();
  RECT view{};
  GetClientRect(editor_->Window(), &view);
  const RECT bounds = panel.Bounds();
  // The range's upper end is inclusive, hence the - 1. With pages of 500 pixels in a view of 300,
  // the range is 0 to 499 and the page 300, so the thumb stops at 499 - 300 + 1 = 200, where the
  // last pixel shows.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(bounds.bottom - bounds.top) - 1,
                  UINT(std::max<LONG>(view.bottom, 0)), panel.ScrollOffset(), 0};
  HWND bar = Control(IDC_PANEL_SCROLL);
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  ShowWindow(bar, panel.MaxScrollOffset() > 0 ? SW_SHOWNA : SW_HIDE);
}

// Turns a scroll bar request into a new panel offset. The bar is not moved here: the scroll
// listener calls SyncScrollBar for that.
void EditorFrame::Scroll(WORD request) {
  host::RollupPanel& panel = editor_->Panel();
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Control(IDC_PANEL_SCROLL), SB_CTL, &info);
  const int page = int(info.nPage);
  int offset = panel.ScrollOffset();
  switch (request) {
    case SB_LINEUP: offset -= kWheelStep / 2; break;
    case SB_LINEDOWN: offset += kWheelStep / 2; break;
    case SB_PAGEUP: offset -= page; break;
    case SB_PAGEDOWN: offset += page; break;
    case SB_THUMBTRACK:
    // The track position is read from the bar's own data because the message carries only 16 bits
    // of it.
    case SB_THUMBPOSITION: offset = info.nTrackPos; break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = panel.MaxScrollOffset(); break;
    // Includes the notice that scrolling has ended, which asks for no movement.
    default: return;
  }
  panel.ScrollTo(offset);
}

void EditorFrame::ShowTexture(Texmap* tex, const std::string& title) {
  // The holder also keeps the old texture alive while the editor lets go of it.
  host::RefHolder previous(editor_->Texture());  // comes back if the new one shows no dialog
  try {
    editor_->Open(tex);
  } catch (const std::exception&) {
    // At the first opening there is no previous texture, so the error just passes on. The pages
    // made by reopening are new windows and need their tab style again.
    if (previous.Get()) editor_->Open(static_cast<Texmap*>(previous.Get()));
    PrepareTabbing();
    throw;
  }
  // The title changes only once the texture is open, so a failure leaves the old title with the
  // old texture.
  SetWindowTextA(window_, title.c_str());
  PrepareTabbing();
  Layout();
}

// The pages are dialogs inside the panel: the dialog keys go into them.
void EditorFrame::PrepareTabbing() {
  for (const host::RollupPanel::Page& page : editor_->Panel().Pages()) {
    SetWindowLongPtrA(page.window, GWL_EXSTYLE, GetWindowLongPtrA(page.window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  }
}

void EditorFrame::New() { ShowTexture(CreateTrihue(), kTitle); }

bool EditorFrame::Open(const std::string& path) {
  try {
    // The scene is loaded before ShowTexture starts, so a file that cannot be read leaves the
    // editor as it was.
    ShowTexture(LoadSceneTexture(path), std::string(kTitle) + " - " + FileNameOf(path));
    return true;
  } catch (const std::exception& e) {
    prompts_.error(window_, std::string("The scene was not opened.\n\n") + e.what());
    return false;
  }
}

bool EditorFrame::SaveAs(const std::string& path) {
  try {
    SaveEditedTexture(*editor_, path);
    SetWindowTextA(window_, (std::string(kTitle) + " - " + FileNameOf(path)).c_str());
    return true;
  } catch (const std::exception& e) {
    prompts_.error(window_, std::string("The scene was not saved.\n\n") + e.what());
    return false;
  }
}

bool EditorFrame::SaveSnapshot(const std::string& path) {
  try {
    render::WritePngAtomically(path, Capture());
    return true;
  } catch (const std::exception& e) {
    prompts_.error(window_, std::string("The snapshot was not saved.\n\n") + e.what());
    return false;
  }
}

render::Rgba8Image EditorFrame::Capture() {
  // Paints at once whatever is still waiting to be painted, child windows included, so that the
  // capture does not show stale areas.
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(window_, &client);
  return CaptureClientArea(window_, client);
}

bool EditorFrame::SetObject(const std::string& name) {
  const std::vector<std::string>& names = render::SampleObjectNames();
  const auto found = std::find(names.begin(), names.end(), name);
  // False for an unknown name or when the slot refuses it; the list and the picture then stay as
  // they are.
  if (found == names.end() || !slot_->SetObject(name)) return false;
  // Setting the selection from code sends no CBN_SELCHANGE, so this does not come back through
  // Command.
  SendMessageA(Control(IDC_OBJECT_CHOICE), CB_SETCURSEL, WPARAM(found - names.begin()), 0);
  Changed();
  return true;
}

void EditorFrame::ShowEditorState() {
  const TimeValue t = editor_->Time();
  // The slider shows whole frames within its range, so a time past frame 100 leaves it at the end
  // while the label still gives the true time. Setting it from code sends no WM_HSCROLL and so
  // does not change the editor's time.
  SendMessageA(Control(IDC_TIME_SLIDER), TBM_SETPOS, TRUE, LPARAM(std::clamp<TimeValue>(t / kTicksPerFrame, 0, kLastFrame)));
  ShowTime();
  CheckDlgButton(window_, IDC_ANIMATE, host::AnimateMode() ? BST_CHECKED : BST_UNCHECKED);
}

void EditorFrame::ShowTime() {
  const TimeValue t = editor_ ? editor_->Time() : 0;
  // A time on a frame is shown by frame, another by tick: 3 * kTicksPerFrame gives "Frame 3", and
  // one tick later gives the full tick count.
  const std::string text =
      t % kTicksPerFrame == 0 ? "Frame " + std::to_string(t / kTicksPerFrame) : "Tick " + std::to_string(t);
  SetWindowTextA(Control(IDC_FRAME_NUMBER), text.c_str());
}

bool EditorFrame::TranslateInput(MSG& msg) {
  // Shortcuts are tried first, before the dialog handling can use up their keys. True means that
  // the message is dealt with and must not be dispatched again.
  if (accelerators_ && TranslateAcceleratorA(window_, accelerators_, &msg)) return true;
  return IsDialogMessageA(window_, &msg);
}

// The window ends with the frame, after the dialog and its pages.
void EditorFrame::Close() {
  ShowWindow(window_, SW_HIDE);
  if (closed_) closed_();
}

// ---------------------------------------------------------------- The sample

void EditorFrame::Changed() {
  if (!changePending_) {
    changePending_ = true;
    // The next render has not been requested yet, so its number is one above the last requested.
    if (log_) log_->Change(slot_->RequestedGeneration() + 1);
  }
  // If posting fails the flag stays false, and the next change tries again.
  if (!changePosted_) changePosted_ = PostMessageA(window_, kSampleChangedMessage, 0, 0);
}

void EditorFrame::RequestPicture() {
  // Cleared before rendering, so that a change arriving during the call posts a message of its
  // own.
  changePosted_ = false;
  if (!changePending_) return;
  changePending_ = false;
  try {
    slot_->Render(*editor_->Texture(), editor_->Time());
  } catch (const std::exception& e) {
    // A failed request shows its error in place of the picture. The picture callback still runs,
    // since no ready message will follow for this request.
    view_->ShowError(e.what());
    if (picture_) picture_();
    return;
  }
  if (log_) log_->Request(slot_->RequestedGeneration());
}

void EditorFrame::CollectPicture() {
  // A message that finds nothing to collect is dropped without touching the view.
  if (!slot_->Collect()) return;
  view_->Show(slot_->Picture(), slot_->ShownGeneration());
  if (log_) log_->Shown(slot_->ShownGeneration(), slot_->ShownRenderTime());
  if (picture_) picture_();
}

// Runs inside the editor's handling of the map button's message: nothing may
// be thrown from here.
std::optional<Texmap*> EditorFrame::ChooseMap(int slot) {
  try {
    RECT button{};
    GetWindowRect(FindSlotControls(*editor_, slot).mapButton, &button);
    const std::optional<std::string> kind = prompts_.mapKind(window_, button);
    // No value means that nothing was chosen. That differs from a value holding a null map, which
    // is what the kind "none" gives.
    if (!kind) return std::nullopt;
    // The choice is put into the form of a --map argument, such as "x=checker", so the window and
    // the command line share one parser and one set of checks.
    return BuildMap(ParseMapOption(std::string(ColorNameOf(slot)) + "=" + *kind));
  } catch (const std::exception& e) {
    prompts_.error(window_, std::string("No sub-map was made.\n\n") + e.what());
    return std::nullopt;
  }
}

// ---------------------------------------------------------------- Messages

void EditorFrame::Command(int id, int code) {
  switch (id) {
    case IDM_FILE_NEW: return New();
    case IDM_FILE_OPEN:
      // A prompt that returns no path leaves everything unchanged.
      if (const auto path = prompts_.openPath(window_, FileKind::kScene)) Open(*path);
      return;
    case IDM_FILE_SAVE_AS:
      if (const auto path = prompts_.savePath(window_, FileKind::kScene)) SaveAs(*path);
      return;
    case IDM_FILE_SNAPSHOT:
      if (const auto path = prompts_.savePath(window_, FileKind::kSnapshot)) SaveSnapshot(*path);
      return;
    case IDM_FILE_EXIT: return Close();
    case IDM_EDIT_UNDO: editor_->Undo(); return;
    case IDM_EDIT_REDO: editor_->Redo(); return;
    case IDC_ANIMATE:
      if (code == BN_CLICKED) host::SetAnimateMode(IsDlgButtonChecked(window_, IDC_ANIMATE) == BST_CHECKED);
      return;
    case IDC_OBJECT_CHOICE:
      if (code == CBN_SELCHANGE) {
        const LRESULT chosen = SendMessageA(Control(IDC_OBJECT_CHOICE), CB_GETCURSEL, 0, 0);
        const std::vector<std::string>& names = render::SampleObjectNames();
        // With nothing selected the answer is negative, so the sign is tested before the
        // conversion to an unsigned index.
        if (chosen >= 0 && size_t(chosen) < names.size()) SetObject(names[size_t(chosen)]);
      }
      return;
    default: return;
  }
}

void EditorFrame::TimeSliderMoved() {
  const LRESULT frame = SendMessageA(Control(IDC_TIME_SLIDER), TBM_GETPOS, 0, 0);
  const TimeValue t = TimeValue(frame) * kTicksPerFrame;
  // The slider also reports the end of a drag, at a position already handled; the test avoids
  // setting the same time twice. A time between two frames moves to the slider's whole frame.
  if (t != editor_->Time()) editor_->SetTime(t);
  ShowTime();
}

void EditorFrame::UpdateEditMenu() {
  HMENU menu = Menu();
  const std::vector<std::string> undo = theHold.UndoLabels(), redo = theHold.RedoLabels();
  // Text and grey state are replaced together, and the id is given again because ModifyMenuA would
  // otherwise change it.
  ModifyMenuA(menu, IDM_EDIT_UNDO, MF_BYCOMMAND | MF_STRING | (undo.empty() ? MF_GRAYED : MF_ENABLED), IDM_EDIT_UNDO,
              MenuLabel("Undo", undo, true, "Ctrl+Z").c_str());
  ModifyMenuA(menu, IDM_EDIT_REDO, MF_BYCOMMAND | MF_STRING | (redo.empty() ? MF_GRAYED : MF_ENABLED), IDM_EDIT_REDO,
              MenuLabel("Redo", redo, false, "Ctrl+Y").c_str());
}

LRESULT CALLBACK EditorFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when the pointer is still
  // null.
  auto* frame = reinterpret_cast<EditorFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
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
      // Scroll messages carry the sending control's handle, which tells the time slider from other
      // senders.
      if (reinterpret_cast<HWND>(lParam) == Control(IDC_TIME_SLIDER)) TimeSliderMoved();
      return 0;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) == Control(IDC_PANEL_SCROLL)) Scroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      host::RollupPanel& panel = editor_->Panel();
      // One notch is 120 units, so turning forward by one moves the pages by 120 * 40 / 120 = 40
      // pixels towards the top. Multiplying first keeps finer wheels working: 30 units give 10
      // pixels.
      panel.ScrollTo(panel.ScrollOffset() - GET_WHEEL_DELTA_WPARAM(wParam) * kWheelStep / WHEEL_DELTA);
      return 0;
    }
    case WM_INITMENUPOPUP: UpdateEditMenu(); return 0;
    case WM_SIZE: Layout(); return 0;
    case WM_GETMINMAXINFO: {
      // The window cannot be made smaller than its upper part with one row's height of the panel
      // below.
      RECT smallest{0, 0, PanelWidth(), TopHeight() + kRowHeight};
      AdjustWindowRectEx(&smallest, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CONTROLPARENT);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = POINT{smallest.right - smallest.left, smallest.bottom - smallest.top};
      return 0;
    }
    // Not passed on, because the default procedure would destroy the window while the frame still
    // uses it.
    case WM_CLOSE: Close(); return 0;
    default: return DefWindowProcA(window_, message, wParam, lParam);
  }
}

}  // namespace texhost
