// An editing session on the texture in the material editor: the commands a
// script gives, each acting on the panel as a person would, the same in the
// scripted editor and in the window.
#ifndef TRIHUE_TEXHOST_EDIT_SESSION_H
#define TRIHUE_TEXHOST_EDIT_SESSION_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "material_editor/editor_window.h"
#include "plugin_host/texture_setup.h"

namespace texhost {

using Words = std::vector<std::string>;

// The longest script line taken, without its line end, as eval takes its
// points: a command has no need of more, and a stream without line ends is
// refused before it fills memory.
constexpr size_t kMaxScriptLineLength = 4096;
// Throws UsageError quoting the start of a line longer than that (a carriage
// return at its end aside).
void CheckScriptLineLength(std::string_view line);
// The blank-separated words of a script line.
Words SplitWords(const std::string& line);
// Blank lines and lines whose first word starts with # are no commands.
bool IsCommand(const Words& words);
// Throws UsageError showing `form` unless there are `count` words.
void ExpectWords(const Words& words, size_t count, const char* form);
// Case aside, `path` ends in `extension`.
bool HasExtension(const std::string& path, const std::string& extension);
// The error of a script's line: "SOURCE line N: WHAT".
std::string ScriptLineError(const std::string& source, long number, const std::string& what);

// Saves the texture being edited as a scene file, atomically, in a slot with
// the texture's name or "Map #1".
void SaveEditedTexture(const MaterialEditor& editor, const std::string& path);

// A texture to edit, set up by the options: a new one is named "Map #1", as
// `scene new` names it; a scene's keeps its own name.
Texmap* BuildEditedTexture(const TextureOptions& options);

class EditSession {
 public:
  explicit EditSession(MaterialEditor& editor) : editor_(editor) {}

  // Runs the command of script line `line`; false when the words name none
  // of the session's own. Throws UsageError for a malformed command,
  // CommandError when it fails.
  bool Run(const Words& w, long line);

  // The end of the script from `source`: a drag that one of its presses
  // opened and nothing has ended is cancelled, as Escape in its picker would
  // cancel it, and a CommandError names the line of the press.
  void EndScript(const std::string& source);

  // The help lines of the session's commands.
  static const char* Help();

 private:
  HWND Swatch(const std::string& name, const std::string& command) const;
  void Pick(const Words& w);
  void Drag(const Words& w);
  void Press(const Words& w);
  void Move(const Words& w);
  void Release(const Words& w);
  void Spin(const Words& w);
  void Type(const Words& w);
  void Choose(const Words& w);
  void Map(const Words& w);
  void Kind(const Words& w);
  void Open(const Words& w);
  void Name(const Words& w);
  int SlotOf(const std::string& name, const std::string& command) const;
  void Set(const Words& w);
  void Animate(const Words& w);
  void Time(const Words& w);
  void Retarget();

  MaterialEditor& editor_;
  long line_ = 0;           // of the command running
  HWND pressed_ = nullptr;  // the swatch of the script's last press,
  long pressLine_ = 0;      // its line
  std::string pressSlot_;   // and the slot as it named it
};

}  // namespace texhost

#endif
