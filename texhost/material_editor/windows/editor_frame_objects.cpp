// The editor window's Object choice: the built-in objects, the model read
// last (by its file's name) and "From File...", which asks for a model file
// with the system's file dialog. A model that cannot be read is shown to the
// person, and the slot goes on showing what it showed.
#include <windows.h>

#include "files/file_system.h"
#include "material_editor/windows/editor_frame.h"
#include "material_editor/windows/texhost_resource.h"
#include "models/model_file.h"

namespace texhost {

void EditorFrame::ShowModel(const std::string& path) {
  const HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  std::unique_ptr<models::ModelMesh> model;
  try {
    model = models::LoadModel(path, modelUp_);
  } catch (...) {
    SetCursor(previous);
    throw;
  }
  SetCursor(previous);
  HWND choice = Control(IDC_OBJECT_CHOICE);
  const WPARAM item = WPARAM(render::SampleObjectNames().size());
  if (!modelPath_.empty()) SendMessageA(choice, CB_DELETESTRING, item, 0);
  modelPath_ = path;
  SendMessageA(choice, CB_INSERTSTRING, item, reinterpret_cast<LPARAM>(files::SplitPath(path).name.c_str()));
  slot_->SetModel(std::move(model), path);
  ShowObjectChoice();
  Changed();
}

void EditorFrame::ShowObjectChoice() {
  const std::vector<std::string>& names = render::SampleObjectNames();
  const std::string& shown = slot_->ObjectName();
  WPARAM item = WPARAM(names.size());  // the model's, unless it is a built-in object
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == shown) item = WPARAM(i);
  }
  SendMessageA(Control(IDC_OBJECT_CHOICE), CB_SETCURSEL, item, 0);
}

// Until a model comes from the file dialog, the choice shows what the slot
// shows.
void EditorFrame::ObjectChosen() {
  const LRESULT chosen = SendMessageA(Control(IDC_OBJECT_CHOICE), CB_GETCURSEL, 0, 0);
  const std::vector<std::string>& names = render::SampleObjectNames();
  if (chosen < 0) return;
  if (size_t(chosen) < names.size()) {
    SetObject(names[size_t(chosen)]);
    return;
  }
  if (size_t(chosen) == names.size() && !modelPath_.empty()) {
    SetObject(modelPath_);
    return;
  }
  ShowObjectChoice();
  if (const std::optional<std::string> path = prompts_.openPath(window_, FileKind::kModel)) {
    Attempt("The model was not opened.", [&] { ShowModel(*path); });
  }
}

}  // namespace texhost
