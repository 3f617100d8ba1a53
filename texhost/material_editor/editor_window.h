// texhost's material editor: its window, the rollup panel with the pages of
// the open parameter dialog, the current time, undo and redo through theHold,
// and the dialog's lifetime. The window receives the map buttons' message,
// which it answers by offering the choice of sub-map for that slot. It tells a
// listener whenever what a sample of the texture shows may have changed.
#ifndef TRIHUE_TEXHOST_EDITOR_WINDOW_H
#define TRIHUE_TEXHOST_EDITOR_WINDOW_H

#include <functional>
#include <optional>

#include "commands/cli.h"
#include "host/mtlbase.h"
#include "host/reference.h"
#include "host/rollup_panel.h"

namespace texhost {

// The message that a map button posts: wParam the slot, lParam the texture.
constexpr UINT kMapButtonMessage = 0x4402;
// What shows of the window around and between the pages.
constexpr COLORREF kEditorBackground = RGB(0xA0, 0xA0, 0xA0);

// Open's error for a texture that gives no parameter dialog to show.
struct NoParameterDialog : CommandError {
  explicit NoParameterDialog(const std::string& className)
      : CommandError("the texture, a " + className + ", gives no parameter dialog to edit"), className(className) {}
  std::string className;
};

class MaterialEditor {
 public:
  // What the person chooses for a slot: a map (null to empty the slot), or
  // nothing to leave it as it is.
  using SubMapChooser = std::function<std::optional<Texmap*>(Texmap* tex, int slot)>;

  // A window of its own that fits the panel or, given a parent, a child
  // window of it that the parent places and sizes.
  explicit MaterialEditor(HWND parent = nullptr);
  // Ends the dialog, the pages and the texture, in that order.
  ~MaterialEditor();
  MaterialEditor(const MaterialEditor&) = delete;
  MaterialEditor& operator=(const MaterialEditor&) = delete;

  // Shows `tex` (the editor holds it from now on) and opens its dialog, with
  // the window's client area made the size of the panel; throws
  // NoParameterDialog when the texture gives none.
  void Open(Texmap* tex);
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
  Texmap* Texture() const { return static_cast<Texmap*>(holder_.Get()); }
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
  static void RefuseDuringADrag(const char* action);
  void ChooseSubMap(int slot, LPARAM texture);
  void Changed() const;
  void Edited();

  HWND window_ = nullptr;
  host::RollupPanel panel_;
  TextureHolder holder_{*this};
  ParamDlg* dialog_ = nullptr;
  SubMapChooser chooser_;
  std::function<void()> changed_;
  bool modified_ = false;
};

}  // namespace texhost

#endif
