// What the editor's window asks a person in the platform's modal windows: a
// file to open or to save to, a sub-map from the map button's menu, what to do
// with edits not yet saved, and the acknowledgement of an error. Each runs a modal loop that only a person (or
// real input) ends, so tests put answers of their own in their place.
#ifndef TRIHUE_TEXHOST_WINDOWS_EDITOR_PROMPTS_H
#define TRIHUE_TEXHOST_WINDOWS_EDITOR_PROMPTS_H

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "plugin_host/map_description.h"

namespace texhost {

enum class FileKind { kScene, kSnapshot, kModel };
// What becomes of edits that were not saved, before the texture is replaced
// or the window closes.
enum class UnsavedChanges { kSave, kDiscard, kKeepEditing };

struct EditorPrompts {
  // The file to open, or nothing when the person cancels.
  std::function<std::optional<std::string>(HWND owner, FileKind kind)> openPath;
  // The file to save to; an existing one only once the person agrees.
  std::function<std::optional<std::string>(HWND owner, FileKind kind)> savePath;
  // The kind of sub-map chosen from a menu that opens under `button` (screen
  // coordinates), or null.
  std::function<const MapKind*(HWND owner, const RECT& button)> mapKind;
  std::function<void(HWND owner, const std::string& message)> error;
  // Asked when the texture that `document` names has edits that were not saved.
  std::function<UnsavedChanges(HWND owner, const std::string& document)> unsavedChanges;
};

// The common file dialogs, the map menu as a pop-up menu, a message box.
EditorPrompts PlatformPrompts();

// The pop-up menu of the kinds of sub-map, in order, each item's identifier
// its position plus one. The caller destroys it.
HMENU CreateMapMenu();

}  // namespace texhost

#endif
