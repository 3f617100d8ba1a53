#include "material_editor/windows/editor_prompts.h"

#include <commdlg.h>

#include <vector>

#include "plugin_host/map_options.h"

namespace texhost {
namespace {

constexpr char kTitle[] = "Material Editor";

struct FileFilter {
  const char* filter;  // pairs of a description and a pattern, each ended by a null
  const char* extension;
};

FileFilter FilterOf(FileKind kind) {
  if (kind == FileKind::kSnapshot) return {"PNG pictures (*.png)\0*.png\0All files\0*.*\0", "png"};
  if (kind == FileKind::kModel) {
    return {"Models (*.obj, *.gltf, *.glb)\0*.obj;*.gltf;*.glb\0All files\0*.*\0", nullptr};
  }
  return {"Scenes (*.txs)\0*.txs\0All files\0*.*\0", "txs"};
}

std::optional<std::string> AskPath(HWND owner, FileKind kind, bool save) {
  char path[MAX_PATH] = "";
  const FileFilter filter = FilterOf(kind);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.filter;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.lpstrDefExt = filter.extension;
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  if (!chosen) return std::nullopt;
  return std::string(path);
}

// The menu tracks the pointer only while its owner is the foreground window.
std::optional<std::string> AskMapKind(HWND owner, const RECT& button) {
  HMENU menu = CreateMapMenu();
  SetForegroundWindow(owner);
  const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                          button.left, button.bottom, 0, owner, nullptr));
  DestroyMenu(menu);
  const std::vector<MapKindLabel> kinds = MapKindLabels();
  if (chosen == 0 || chosen > kinds.size()) return std::nullopt;
  return std::string(kinds[chosen - 1].kind);
}

void ShowError(HWND owner, const std::string& message) {
  MessageBoxA(owner, message.c_str(), kTitle, MB_OK | MB_ICONERROR);
}

UnsavedChanges AskAboutUnsavedChanges(HWND owner, const std::string& document) {
  const std::string question = "Save the changes to " + document + "?";
  switch (MessageBoxA(owner, question.c_str(), kTitle, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES: return UnsavedChanges::kSave;
    case IDNO: return UnsavedChanges::kDiscard;
    default: return UnsavedChanges::kKeepEditing;
  }
}

}  // namespace

HMENU CreateMapMenu() {
  HMENU menu = CreatePopupMenu();
  UINT id = 1;
  for (const MapKindLabel& kind : MapKindLabels()) AppendMenuA(menu, MF_STRING, id++, kind.label);
  return menu;
}

EditorPrompts PlatformPrompts() {
  return EditorPrompts{
      [](HWND owner, FileKind kind) { return AskPath(owner, kind, false); },
      [](HWND owner, FileKind kind) { return AskPath(owner, kind, true); },
      AskMapKind,
      ShowError,
      AskAboutUnsavedChanges,
  };
}

}  // namespace texhost
