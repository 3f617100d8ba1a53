// texhost's material editor: its window, the rollup panel with the pages of
// the open parameter dialog, the current time, undo and redo through theHold,
// and the dialog's lifetime. The panel shows one level of the texture at a
// time: the texture, or a sub-map below it at any depth, each with the pages
// of its own dialog, under a bar that says where it stands (level_bar.h). The
// window receives the map buttons' message: a slot that holds a map opens
// that map's level, an empty one offers the choice of a sub-map. Choosing,
// replacing or emptying a map and renaming are each one undo step, undone in
// order wherever the panel stands; after an undo or redo the panel shows the
// deepest level of its path that is still there. It tells a listener whenever
// what a sample of the level shown may have changed.
#ifndef TRIHUE_TEXHOST_EDITOR_WINDOW_H
#define TRIHUE_TEXHOST_EDITOR_WINDOW_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/mtlbase.h"
#include "host/reference.h"
#include "host/rollup_panel.h"
#include "text/errors.h"

namespace texhost {

// The message that a map button posts: wParam the slot, lParam the texture.
constexpr UINT kMapButtonMessage = 0x4402;
// What shows of the window around and between the pages.
constexpr COLORREF kEditorBackground = RGB(0xA0, 0xA0, 0xA0);

class LevelBar;

// Open's error for a texture that gives no parameter dialog to show.
struct NoParameterDialog : CommandError {
  explicit NoParameterDialog(const std::string& className)
      : CommandError("the texture, a " + className + ", gives no parameter dialog to edit"), className(className) {}
  std::string className;
};

class MaterialEditor {
 public:
  // What the person chooses for a slot of `tex`, from a menu at `anchor` (the
  // screen's rectangle of the button pressed): a map (null to empty the
  // slot), or nothing to leave it as it is.
  using SubMapChooser = std::function<std::optional<Texmap*>(Texmap* tex, int slot, const RECT& anchor)>;
  // A level of the panel: its texture and the slot of the level above that
  // holds it (-1 for the top).
  struct Level {
    Texmap* tex;
    int slot;
  };

  // A window of its own that fits the panel or, given a parent, a child
  // window of it that the parent places and sizes.
  explicit MaterialEditor(HWND parent = nullptr);
  // Ends the dialog, the pages and the texture, in that order.
  ~MaterialEditor();
  MaterialEditor(const MaterialEditor&) = delete;
  MaterialEditor& operator=(const MaterialEditor&) = delete;

  // Shows `tex` (the editor holds it from now on) at the top level and opens
  // its dialog, with the window's client area made the size of the panel;
  // throws NoParameterDialog when the texture gives none.
  void Open(Texmap* tex);

  // The levels from the top down to the one shown.
  std::vector<Level> Path() const;
  // "Map #1 > X Color: Checker": the top's name (its class's without one),
  // then for each level below the slot's name and the map's.
  std::string PathText() const;
  // Opens the sub-map of `slot` at the level shown at its own level; throws
  // CommandError when no dialog is open, the slot holds no map or the map
  // gives no dialog.
  void OpenSubMap(int slot);
  // Goes back to the level above; throws CommandError at the top.
  void OpenParent();
  // Puts `map` (null: none), which the editor takes, in `slot` of the level
  // shown, as one undo step "Map Change". Throws CommandError, and ends the
  // map, when no dialog is open, a drag is under way, the map would take a
  // sample of the top texture past the bound of its cost, or the texture
  // refuses it.
  void ChangeSubMap(int slot, Texmap* map);
  // The same for the map of the level shown, in its slot of the level above;
  // the panel then shows the new map, or the level above when emptied.
  void ReplaceCurrent(Texmap* map);
  // Renames the texture of the level shown, as one undo step "Rename".
  void RenameCurrent(const std::string& name);
  // Points the open dialog at another texture of its class, which the editor
  // then holds instead.
  void Retarget(Texmap* tex);
  // Ends the dialog, and first a colour picker left open on its page; the
  // pages stay on the panel until the editor ends.
  void Close();
  // Cancels a drag under way, as Escape in its colour picker does. Whatever
  // replaces the texture calls this before it makes the new one: the cancel
  // takes back every change made since the press, a new texture's own
  // settings included.
  static void CancelDrag();

  void SetTime(TimeValue t);
  TimeValue Time() { return panel_.GetTime(); }
  // The host's undo and redo; false when there is nothing to take back or do
  // again. Throws CommandError during a drag, whose step is still open.
  bool Undo();
  bool Redo();
  // Dispatches posted messages, then paints, until nothing is left; throws
  // CommandError if that never happens.
  void RunUntilIdle();
  // Dispatches the posted messages only, not the paints.
  void DispatchPosted();

  void SetSubMapChooser(SubMapChooser chooser) { chooser_ = std::move(chooser); }
  const SubMapChooser& Chooser() const { return chooser_; }
  // Called once the pages of another level (or of another texture) are made.
  void SetLevelListener(std::function<void()> listener) { levelShown_ = std::move(listener); }
  // Told why an action that a person took on a window (a map button, the
  // level bar) failed and changed nothing.
  void SetFailureListener(std::function<void(const std::string& why)> listener) { failed_ = std::move(listener); }
  // Called when the texture reports a change (its own or one of its parts',
  // through the reference it is held by), the panel hears MtlChanged, a sub-map
  // is chosen, the time moves or another texture is shown. The listener runs
  // in the middle of the change: it must only take note of it.
  void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }
  // Whether the texture has been edited since it was shown or last saved: a
  // change that it reports, MtlChanged or a sub-map chosen; not the time.
  bool Modified() const { return modified_; }
  void MarkSaved() { modified_ = false; }

  HWND Window() const { return window_; }
  const host::RollupPanel& Panel() const { return panel_; }
  host::RollupPanel& Panel() { return panel_; }
  // The top texture, the one the editor edits and saves.
  Texmap* Texture() const { return static_cast<Texmap*>(holder_.Get()); }
  // The texture of the level shown, whose pages the panel has.
  Texmap* Current() const { return shown_ ? shown_ : Texture(); }
  const LevelBar& Bar() const { return *bar_; }
  ParamDlg* Dialog() const { return dialog_; }

 private:
  // Holds the texture and hears the changes it passes on to its dependents.
  class TextureHolder : public host::RefHolder {
   public:
    explicit TextureHolder(MaterialEditor& editor) : editor_(editor) {}
    RefResult NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage message) override;

   private:
    MaterialEditor& editor_;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void FitWindowToPanel();
  void ChooseSubMap(int slot, LPARAM texture);
  // The texture that the slots of the path reach, as deep as they go.
  std::vector<Level> Resolve() const;
  // Opens the dialog of the deepest level of the path still there, when that
  // is not the one shown; a closed dialog stays closed.
  void FollowPath();
  // Ends the dialog and its pages and opens the dialog of `tex`.
  void ShowLevel(Texmap* tex);
  void ShowBar();
  void RequireOpenDialog(const char* what) const;
  void PutSubMap(Texmap* tex, int slot, Texmap* map);
  void ChooseWithKind(const RECT& button);
  void Attempt(const std::function<void()>& action);
  static void RefuseDuringADrag(const char* action);
  void Changed() const;
  void Edited();

  HWND window_ = nullptr;
  host::RollupPanel panel_;
  std::unique_ptr<LevelBar> bar_;
  TextureHolder holder_{*this};
  ParamDlg* dialog_ = nullptr;
  std::vector<int> slots_;   // of each level below the top, in turn
  Texmap* shown_ = nullptr;  // the texture whose dialog is (or was last) open
  SubMapChooser chooser_;
  std::function<void(const std::string&)> failed_;
  std::function<void()> levelShown_;
  std::function<void()> changed_;
  bool modified_ = false;
};

}  // namespace texhost

#endif
