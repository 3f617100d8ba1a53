#include "material_editor/editor_window.h"

#include <windows.h>

#include <string>

#include "commands/cli.h"
#include "host/colorpicker.h"
#include "host/hold.h"
#include "material_editor/program_window.h"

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

}  // namespace

MaterialEditor::MaterialEditor(HWND parent)
    : window_(CreateEditorWindow(this, WindowProc, parent)), panel_(window_) {
  panel_.SetMtlChangedListener([this] { Edited(); });
}

MaterialEditor::~MaterialEditor() {
  changed_ = nullptr;
  Close();
  panel_.Clear();
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  holder_.Reset();
  theHold.Clear();
}

void MaterialEditor::Open(Texmap* tex) {
  Close();
  panel_.Clear();
  holder_.Reset(tex);
  dialog_ = tex->CreateParamDlg(window_, &panel_);
  if (!dialog_) {
    TSTR className;
    tex->GetClassName(className);
    throw NoParameterDialog(className.isNull() ? "texture of an unnamed class" : className.str());
  }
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
  SetWindowPos(window_, nullptr, 0, 0, panel.right + frameWidth, panel.bottom + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MaterialEditor::Retarget(Texmap* tex) {
  if (!dialog_) throw CommandError("no dialog is open");
  CancelDrag();
  host::RefHolder previous(holder_.Get());  // keeps the old texture until the dialog has left it
  holder_.Reset(tex);
  dialog_->SetThing(tex);
  if (dialog_->GetThing() != tex) {
    holder_.Reset(previous.Get());
    throw CommandError("the dialog does not take the new texture");
  }
  modified_ = false;
  Changed();
}

void MaterialEditor::Close() {
  if (!dialog_) return;
  CancelDrag();
  dialog_->DeleteThis();
  dialog_ = nullptr;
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
  return theHold.Undo();
}

bool MaterialEditor::Redo() {
  RefuseDuringADrag("redo");
  return theHold.Redo();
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
// or closed, or a stray message, never reaches an object as what it is not.
void MaterialEditor::ChooseSubMap(int slot, LPARAM texture) {
  if (!dialog_ || !chooser_) return;
  Texmap* tex = Texture();
  if (reinterpret_cast<ReferenceTarget*>(texture) != dialog_->GetThing() || tex != dialog_->GetThing()) return;
  if (slot < 0 || slot >= tex->NumSubTexmaps()) return;
  const std::optional<Texmap*> choice = chooser_(tex, slot);
  if (!choice) return;
  // A reference moves without a change message: the sample is told here.
  tex->SetSubTexmap(slot, *choice);
  Edited();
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
