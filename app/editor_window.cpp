#include "editor_window.h"

#include <windows.h>

#include <string>

#include "cli.h"
#include "host/hold.h"

namespace texhost {
namespace {

constexpr char kWindowClass[] = "TexhostMaterialEditor";
// Posted messages that wake more work stop being "a while" here: a panel that
// keeps asking for paint or posting to itself is reported, not waited for.
constexpr int kMessagesUntilIdle = 100000;

// The class is local to texhost: registered with, and used with, the
// program's own module. The window procedure finds its editor in the window's
// user data, stored from lpCreateParams at WM_NCCREATE.
HWND CreateEditorWindow(MaterialEditor* editor, WNDPROC proc) {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(program, kWindowClass, &windowClass)) {
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = program;
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassA(&windowClass)) {
      throw CommandError("the material editor's window class cannot be registered (error " +
                         std::to_string(GetLastError()) + ")");
    }
  }
  HWND window = CreateWindowExA(0, kWindowClass, "Material Editor", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 340, 600, nullptr,
                                nullptr, program, editor);
  if (!window) {
    throw CommandError("the material editor's window cannot be created (error " + std::to_string(GetLastError()) +
                       ")");
  }
  return window;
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

MaterialEditor::MaterialEditor() : window_(CreateEditorWindow(this, WindowProc)), panel_(window_) {}

MaterialEditor::~MaterialEditor() {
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
  if (!dialog_) throw CommandError("the texture gives no parameter dialog");
  FitWindowToPanel();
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
  host::RefHolder previous(holder_.Get());  // keeps the old texture until the dialog has left it
  holder_.Reset(tex);
  dialog_->SetThing(tex);
  if (dialog_->GetThing() != tex) {
    holder_.Reset(previous.Get());
    throw CommandError("the dialog does not take the new texture");
  }
}

void MaterialEditor::Close() {
  if (!dialog_) return;
  dialog_->DeleteThis();
  dialog_ = nullptr;
}

void MaterialEditor::SetTime(TimeValue t) {
  panel_.SetTime(t);
  if (dialog_) dialog_->SetTime(t);
}

bool MaterialEditor::Undo() { return theHold.Undo(); }
bool MaterialEditor::Redo() { return theHold.Redo(); }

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
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* editor = reinterpret_cast<MaterialEditor*>(GetWindowLongPtrA(window, GWLP_USERDATA));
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
  if (choice) tex->SetSubTexmap(slot, *choice);
}

}  // namespace texhost
