/*
 * Puts the editor's questions to the person in modal Windows dialogs and returns plain answers.
 * PlatformPrompts bundles the functions for the editor window to call through. Cancelling comes
 * back as no path, a null kind or the choice to keep editing. The map menu's identifiers join two
 * functions: CreateMapMenu numbers the items in MapKinds order and AskMapKind turns the number
 * back into an entry.
 */
#include "material_editor/windows/editor_prompts.h"

#include <commdlg.h>

#include <vector>

#include "files/windows_names.h"
#include "plugin_host/map_description.h"

namespace texhost {
namespace {

constexpr wchar_t kTitle[] = L"Material Editor";

// Both point to string literals, which outlive FilterOf. A literal's own final null is the second
// one that ends the list.
struct FileFilter {
  const wchar_t* filter;  // pairs of a description and a pattern, each ended by a null
  const wchar_t* extension;
};

FileFilter FilterOf(FileKind kind) {
  if (kind == FileKind::kSnapshot) return {L"PNG pictures (*.png)\0*.png\0All files\0*.*\0", L"png"};
  if (kind == FileKind::kModel) {
    // Three formats are possible, so no extension is added to a name typed without one.
    return {L"Models (*.obj, *.gltf, *.glb)\0*.obj;*.gltf;*.glb\0All files\0*.*\0", nullptr};
  }
  return {L"Scenes (*.txs)\0*.txs\0All files\0*.*\0", L"txs"};
}

void ShowError(HWND owner, const std::string& message) {
  MessageBoxW(owner, files::WideForDisplay(message).c_str(), kTitle, MB_OK | MB_ICONERROR);
}

// The wide dialogs, with room for a path as long as the system takes: a
// name in any script reaches the program as the person chose it.
std::optional<std::string> AskPath(HWND owner, FileKind kind, bool save) {
  // The zero fill matters: the dialog reads this buffer as the name to start with.
  std::vector<wchar_t> path(32768, L'\0');
  const FileFilter filter = FilterOf(kind);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.filter;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = DWORD(path.size());
  dialog.lpstrDefExt = filter.extension;
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // Zero stands for a cancelled dialog and for one that failed; both count as no choice.
  if (!chosen) return std::nullopt;
  std::optional<std::string> utf8 = files::Utf8FromWide(path.data());
  // The person sees why, and the caller gets the same empty result as for a cancel.
  if (!utf8) ShowError(owner, "The name chosen is not valid Unicode (it has half of a surrogate pair).");
  return utf8;
}

// The menu tracks the pointer only while its owner is the foreground window.
const MapKind* AskMapKind(HWND owner, const RECT& button) {
  HMENU menu = CreateMapMenu();
  SetForegroundWindow(owner);
  const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                          button.left, button.bottom, 0, owner, nullptr));
  DestroyMenu(menu);
  const std::vector<MapKind>& kinds = MapKinds();
  // 0 means the menu was closed without a choice; 1 stands for kinds[0].
  if (chosen == 0 || chosen > kinds.size()) return nullptr;
  return &kinds[chosen - 1];
}

UnsavedChanges AskAboutUnsavedChanges(HWND owner, const std::string& document) {
  const std::wstring question = files::WideForDisplay("Save the changes to " + document + "?");
  switch (MessageBoxW(owner, question.c_str(), kTitle, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES: return UnsavedChanges::kSave;
    case IDNO: return UnsavedChanges::kDiscard;
    // Cancel, Escape and a box that could not be shown all end here, so edits are discarded only
    // on a plain No.
    default: return UnsavedChanges::kKeepEditing;
  }
}

}  // namespace

HMENU CreateMapMenu() {
  HMENU menu = CreatePopupMenu();
  // Starts at 1 because TrackPopupMenu returns 0 for no choice.
  UINT id = 1;
  for (const MapKind& kind : MapKinds()) AppendMenuA(menu, MF_STRING, id++, kind.label);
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
