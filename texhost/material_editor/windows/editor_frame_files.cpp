// What the editor window's File menu does: scenes opened all or nothing and
// saved atomically, snapshots of the window, edits not yet saved settled
// before they could be lost; failures shown to the person, with the editor
// left as it was.
#include <string>

#include "files/windows_names.h"
#include "material_editor/edit_session.h"
#include "render/png_file.h"
#include "scene/file.h"
#include "plugin_host/texture_setup.h"
#include "platform/window_activation.h"
#include "platform/window_capture.h"
#include "material_editor/windows/editor_frame.h"

namespace texhost {
namespace {

constexpr char kTitle[] = "Material Editor";

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TitleFor(const std::string& path) {
  return path.empty() ? kTitle : std::string(kTitle) + " - " + FileNameOf(path);
}

// The frame's class is an ANSI one, as every window of the program's, and
// SetWindowTextW would pass the caption to it through the ANSI code page.
// DefWindowProcW keeps it as it is, in Unicode, for the title bar to show.
void ShowTitle(HWND window, const std::string& path) {
  const std::wstring title = files::WideForDisplay(TitleFor(path));
  DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

}  // namespace

// `path` the scene's file, empty for a new texture.
void EditorFrame::ShowTexture(Texmap* tex, const std::string& path) {
  host::RefHolder previous(editor_->Texture());  // comes back if the new one shows no dialog
  try {
    editor_->Open(tex);
  } catch (const std::exception&) {
    if (previous.Get()) editor_->Open(static_cast<Texmap*>(previous.Get()));
    PrepareTabbing();
    throw;
  }
  path_ = path;
  ShowTitle(window_, path);
  PrepareTabbing();
  Layout();
}

// A drag under way ends before the new texture is made or read, so that its
// cancel cannot take back the new texture's own settings.
void EditorFrame::New() {
  MaterialEditor::CancelDrag();
  ShowTexture(BuildEditedTexture(TextureOptions{}), "");
}

bool EditorFrame::Open(const std::string& path) {
  MaterialEditor::CancelDrag();
  return Attempt("The scene was not opened.", [&] { ShowTexture(LoadSceneTexture(path), path); });
}

bool EditorFrame::SaveAs(const std::string& path) {
  return Attempt("The scene was not saved.", [&] {
    SaveEditedTexture(*editor_, path);
    editor_->MarkSaved();
    path_ = path;
    ShowTitle(window_, path);
  });
}

bool EditorFrame::SettleUnsavedChanges() {
  MaterialEditor::CancelDrag();
  if (!editor_->Modified()) return true;
  switch (prompts_.unsavedChanges(window_, path_.empty() ? "the new texture" : FileNameOf(path_))) {
    case UnsavedChanges::kDiscard: return true;
    case UnsavedChanges::kKeepEditing: return false;
    case UnsavedChanges::kSave: break;
  }
  const std::optional<std::string> path = path_.empty() ? prompts_.savePath(window_, FileKind::kScene) : path_;
  return path && SaveAs(*path);
}

bool EditorFrame::SaveSnapshot(const std::string& path) {
  return Attempt("The snapshot was not saved.", [&] { render::WritePngAtomically(path, Capture()); });
}

bool EditorFrame::Attempt(const char* failure, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    prompts_.error(window_, std::string(failure) + "\n\n" + e.what());
    return false;
  }
}

render::Rgba8Image EditorFrame::Capture() {
  RegainActivation(window_);
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(window_, &client);
  return CaptureClientArea(window_, client);
}

}  // namespace texhost
