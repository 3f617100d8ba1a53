#include "material_editor/editor_window.h"

#include <windows.h>

#include <string>

#include "host/colorpicker.h"
#include "host/hold.h"
#include "material_editor/editor_steps.h"
#include "material_editor/level_bar.h"
#include "material_editor/panel_controls.h"
#include "material_editor/program_window.h"
#include "plugin_host/texture_setup.h"
#include "scene/sample_cost.h"
#include "text/errors.h"

namespace texhost {
namespace {

constexpr char kWindowClass[] = "TexhostMaterialEditor";
// Posted messages that wake more work stop being "a while" here: a panel that
// keeps asking for paint or posting to itself is reported, not waited for.
constexpr int kMessagesUntilIdle = 100000;

// The class is local to texhost: registered with, and used with, the
// program's own module.
HWND CreateEditorWindow(MaterialEditor* editor, WNDPROC proc, HWND parent) {
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN : WS_OVERLAPPED | WS_VISIBLE;
  return CreateProgramWindow({kWindowClass, proc},
                             {0, style, "Material Editor", 0, 0, 340, 600, parent, nullptr, editor},
                             "material editor's window");
}

// The window's own background; the pages paint theirs.
LRESULT EraseBackground(HWND window, HDC dc) {
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(kEditorBackground);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  return 1;
}

std::string NameOf(Texmap* tex) {
  TSTR className;
  tex->GetClassName(className);
  return tex->GetName().isNull() ? std::string(className.data()) : std::string(tex->GetName().data());
}

}  // namespace

MaterialEditor::MaterialEditor(HWND parent)
    : window_(CreateEditorWindow(this, WindowProc, parent)), panel_(window_) {
  bar_ = std::make_unique<LevelBar>(window_, LevelBar::Actions{
                                                 [this] { Attempt([this] { OpenParent(); }); },
                                                 [this](const RECT& button) { ChooseWithKind(button); },
                                                 [this](const std::string& name) {
                                                   Attempt([&] { RenameCurrent(name); });
                                                 },
                                             });
  panel_.SetHeader(bar_->Window(), LevelBar::kHeight);
  panel_.SetMtlChangedListener([this] { Edited(); });
}

// Nothing of the owner hears the end: clearing a scrolled panel tells its
// scroll listener, whose owner may be ending this editor.
MaterialEditor::~MaterialEditor() {
  changed_ = nullptr;
  panel_.SetScrollListener(nullptr);
  Close();
  panel_.Clear();
  panel_.SetHeader(nullptr, 0);
  bar_.reset();
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  holder_.Reset();
  theHold.Clear();
}

void MaterialEditor::Open(Texmap* tex) {
  Close();
  panel_.Clear();
  holder_.Reset(tex);
  slots_.clear();
  shown_ = tex;
  dialog_ = tex->CreateParamDlg(window_, &panel_);
  if (!dialog_) {
    TSTR className;
    tex->GetClassName(className);
    throw NoParameterDialog(className.isNull() ? "texture of an unnamed class" : className.str());
  }
  ShowBar();
  FitWindowToPanel();
  modified_ = false;
  Changed();
}

// The frame around the client area (a caption and borders where the platform
// draws them) is measured, not assumed.
void MaterialEditor::FitWindowToPanel() {
  RECT outer{}, client{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  const RECT panel = panel_.Bounds();
  const LONG frameWidth = (outer.right - outer.left) - client.right;
  const LONG frameHeight = (outer.bottom - outer.top) - client.bottom;
  SetWindowPos(window_, nullptr, 0, 0, panel.right + frameWidth, panel.bottom - panel.top + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog moves to the new texture at the top level.
void MaterialEditor::Retarget(Texmap* tex) {
  if (!dialog_) throw CommandError("no dialog is open");
  CancelDrag();
  if (!slots_.empty()) {
    slots_.clear();
    ShowLevel(Texture());
  }
  host::RefHolder previous(holder_.Get());  // keeps the old texture until the dialog has left it
  holder_.Reset(tex);
  dialog_->SetThing(tex);
  if (dialog_->GetThing() != tex) {
    holder_.Reset(previous.Get());
    throw CommandError("the dialog does not take the new texture");
  }
  shown_ = tex;
  ShowBar();
  modified_ = false;
  Changed();
}

void MaterialEditor::Close() {
  if (!dialog_) return;
  CancelDrag();
  dialog_->DeleteThis();
  dialog_ = nullptr;
  ShowBar();
}

// The picker's end cancels the drag while the page that it changes can still
// hear so and close the undo step that the press opened.
void MaterialEditor::CancelDrag() {
  if (HWND picker = host::CurrentColorPicker()) DestroyWindow(picker);
}

void MaterialEditor::SetTime(TimeValue t) {
  panel_.SetTime(t);
  if (dialog_) dialog_->SetTime(t);
  Changed();
}

bool MaterialEditor::Undo() {
  RefuseDuringADrag("undo");
  if (!theHold.Undo()) return false;
  FollowPath();
  Edited();
  return true;
}

bool MaterialEditor::Redo() {
  RefuseDuringADrag("redo");
  if (!theHold.Redo()) return false;
  FollowPath();
  Edited();
  return true;
}

// The history takes no step back or forward while one is still open.
void MaterialEditor::RefuseDuringADrag(const char* action) {
  if (!theHold.Holding()) return;
  throw CommandError(std::string(action) +
                     " during a drag: the drag's undo step is open until its release (or its picker's OK or Cancel)");
}

void MaterialEditor::RunUntilIdle() {
  MSG msg;
  for (int handled = 0; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++handled) {
    if (handled == kMessagesUntilIdle) throw CommandError("the material editor's panel never became idle");
    DispatchMessageA(&msg);
  }
}

void MaterialEditor::DispatchPosted() {
  MSG msg;
  for (int handled = 0; PeekMessageA(&msg, nullptr, WM_PAINT + 1, 0xFFFFFFFF, PM_REMOVE) ||
                        PeekMessageA(&msg, nullptr, 1, WM_PAINT - 1, PM_REMOVE);
       ++handled) {
    if (handled == kMessagesUntilIdle) throw CommandError("the material editor's panel never became idle");
    DispatchMessageA(&msg);
  }
}

// ---------------------------------------------------------------- Levels

std::vector<MaterialEditor::Level> MaterialEditor::Resolve() const {
  std::vector<Level> path;
  Texmap* tex = Texture();
  if (!tex) return path;
  path.push_back({tex, -1});
  for (int slot : slots_) {
    Texmap* sub = slot < tex->NumSubTexmaps() ? tex->GetSubTexmap(slot) : nullptr;
    if (!sub) break;
    path.push_back({sub, slot});
    tex = sub;
  }
  return path;
}

std::vector<MaterialEditor::Level> MaterialEditor::Path() const { return Resolve(); }

std::string MaterialEditor::PathText() const {
  std::string text;
  const std::vector<Level> path = Resolve();
  for (size_t i = 0; i < path.size(); ++i) {
    if (i == 0) {
      text = NameOf(path[i].tex);
      continue;
    }
    text += " > " + std::string(path[i - 1].tex->GetSubTexmapSlotName(path[i].slot).data()) + ": " +
            path[i].tex->GetFullName().data();
  }
  return text;
}

void MaterialEditor::FollowPath() {
  std::vector<Level> path = Resolve();
  slots_.resize(path.size() - 1);
  if (!dialog_ || path.back().tex == shown_) {
    ShowBar();
    return;
  }
  ShowLevel(path.back().tex);
}

// A level whose map gives no dialog is left for the one above.
void MaterialEditor::ShowLevel(Texmap* tex) {
  Close();
  panel_.Clear();
  shown_ = tex;
  dialog_ = tex->CreateParamDlg(window_, &panel_);
  while (!dialog_ && !slots_.empty()) {
    slots_.pop_back();
    shown_ = Resolve().back().tex;
    dialog_ = shown_->CreateParamDlg(window_, &panel_);
  }
  ShowBar();
  FitWindowToPanel();
  if (levelShown_) levelShown_();
  Changed();
}

void MaterialEditor::ShowBar() {
  bar_->Show(PathText(), Current() ? Current()->GetName().data() : "", !slots_.empty(), dialog_ != nullptr);
}

void MaterialEditor::RequireOpenDialog(const char* what) const {
  if (!dialog_) throw CommandError(std::string(what) + ": no dialog is open");
}

void MaterialEditor::OpenSubMap(int slot) {
  RequireOpenDialog("open");
  Texmap* tex = Current();
  Texmap* sub = slot >= 0 && slot < tex->NumSubTexmaps() ? tex->GetSubTexmap(slot) : nullptr;
  if (!sub) throw CommandError("open: the slot holds no map");
  CancelDrag();
  slots_.push_back(slot);
  ShowLevel(sub);
  if (shown_ != sub) throw CommandError("open: the map gives no parameter dialog");
}

void MaterialEditor::OpenParent() {
  RequireOpenDialog("parent");
  if (slots_.empty()) throw CommandError("parent: the panel shows the top level");
  CancelDrag();
  slots_.pop_back();
  ShowLevel(Resolve().back().tex);
}

void MaterialEditor::ChangeSubMap(int slot, Texmap* map) {
  host::RefHolder chosen(map);  // ended unless the texture takes it
  RequireOpenDialog("map");
  PutSubMap(Current(), slot, static_cast<Texmap*>(chosen.Release()));
}

void MaterialEditor::ReplaceCurrent(Texmap* map) {
  host::RefHolder chosen(map);
  RequireOpenDialog("kind");
  if (slots_.empty()) throw CommandError("kind: the top level is no map of a slot");
  const std::vector<Level> path = Resolve();
  PutSubMap(path[path.size() - 2].tex, slots_.back(), static_cast<Texmap*>(chosen.Release()));
}

// The panel then shows the new map where the old one was shown, or the level
// above when the slot was emptied.
void MaterialEditor::PutSubMap(Texmap* tex, int slot, Texmap* map) {
  host::RefHolder chosen(map);
  if (theHold.Holding()) throw CommandError("a drag is under way: the map can be chosen once it ends");
  const std::string slotName = ColorNameOf(slot);
  CheckSubMapChoiceWithin(Texture(), tex, slot, map, slotName);
  if (!ChangeSubMapAsStep(tex, slot, map)) throw CommandError("the texture refused the map for " + slotName);
  // A reference moves without a change message: the sample is told here.
  FollowPath();
  Edited();
}

void MaterialEditor::RenameCurrent(const std::string& name) {
  RequireOpenDialog("name");
  RenameAsStep(Current(), name);
  ShowBar();
  Edited();
}

// ---------------------------------------------------------------- Messages

LRESULT CALLBACK MaterialEditor::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* editor = OwnerOf<MaterialEditor>(window, message, lParam);
  if (editor && message == kMapButtonMessage) {
    editor->ChooseSubMap(int(wParam), lParam);
    return 0;
  }
  if (message == WM_ERASEBKGND) return EraseBackground(window, reinterpret_cast<HDC>(wParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

// The message names the texture by its address: only the texture that the
// open dialog edits is acted on, so that a click queued before the dialog moved
// or closed, or a stray message, never reaches an object as what it is not. A
// slot that holds a map opens it; for an empty one the person chooses.
void MaterialEditor::ChooseSubMap(int slot, LPARAM texture) {
  if (!dialog_) return;
  Texmap* tex = Current();
  if (reinterpret_cast<ReferenceTarget*>(texture) != dialog_->GetThing() || tex != dialog_->GetThing()) return;
  if (slot < 0 || slot >= tex->NumSubTexmaps()) return;
  Attempt([&] {
    if (tex->GetSubTexmap(slot)) return OpenSubMap(slot);
    if (!chooser_ || theHold.Holding()) return;
    RECT button{};
    GetWindowRect(FindSlotControls(*this, slot).mapButton, &button);
    const std::optional<Texmap*> choice = chooser_(tex, slot, button);
    if (choice) ChangeSubMap(slot, *choice);
  });
}

void MaterialEditor::ChooseWithKind(const RECT& button) {
  if (!dialog_ || !chooser_ || slots_.empty() || theHold.Holding()) return;
  Attempt([&] {
    const std::vector<Level> path = Resolve();
    const std::optional<Texmap*> choice = chooser_(path[path.size() - 2].tex, slots_.back(), button);
    if (choice) ReplaceCurrent(*choice);
  });
}

// A person's action from a window's message: nothing is thrown back into the
// system.
void MaterialEditor::Attempt(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    if (failed_) failed_(e.what());
  }
}

void MaterialEditor::Changed() const {
  if (changed_) changed_();
}

void MaterialEditor::Edited() {
  modified_ = true;
  Changed();
}

RefResult MaterialEditor::TextureHolder::NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage message) {
  if (message == kRefMsgChange) editor_.Edited();
  return kRefSucceed;
}

}  // namespace texhost
