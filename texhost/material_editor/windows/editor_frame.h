// The material editor as a window a person uses: the sample slot at the top,
// the choice of sample object and the Animate box under it, the time slider,
// and the rollup panel below, with a scroll bar when the window is shorter
// than the pages; File and Edit menus and their keys; Tab moves between the
// controls, into the pages too, as in any dialog.
//
// Every change to what the sample shows is only noted where it happens; a
// posted message then asks the slot for one picture of the newest state, so a
// burst of changes costs one copy of the texture, and the window never waits
// for a render.
#ifndef TRIHUE_TEXHOST_WINDOWS_EDITOR_FRAME_H
#define TRIHUE_TEXHOST_WINDOWS_EDITOR_FRAME_H

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "material_editor/editor_window.h"
#include "models/axis_turn.h"
#include "material_editor/sample_slot.h"
#include "material_editor/slot_log.h"
#include "material_editor/windows/editor_prompts.h"
#include "material_editor/windows/sample_slot_view.h"

namespace texhost {

class EditorFrame {
 public:
  // Shows `tex`, which the editor holds from now on, in a new window. `log`,
  // when given, outlives the frame.
  EditorFrame(Texmap* tex, EditorPrompts prompts, SlotLog* log = nullptr, SampleSlotOptions slotOptions = {});
  ~EditorFrame();
  EditorFrame(const EditorFrame&) = delete;
  EditorFrame& operator=(const EditorFrame&) = delete;

  HWND Window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  HMENU Menu() const { return GetMenu(window_); }
  HACCEL Accelerators() const { return accelerators_; }
  MaterialEditor& Editor() { return *editor_; }
  const SampleSlot& Slot() const { return *slot_; }
  const SampleSlotView& SlotView() const { return *view_; }

  // The newest change is in the picture that the slot shows.
  bool Settled() const { return !changePending_ && !changePosted_ && slot_->Settled(); }
  // Called after each new picture is shown, and when a change cannot be
  // shown (the texture cannot be copied): either may settle the frame.
  void SetPictureListener(std::function<void()> listener) { picture_ = std::move(listener); }
  // Called when the person closes the window, or Close is called; the window
  // is hidden then, and ends with the frame.
  void SetClosedListener(std::function<void()> listener) { closed_ = std::move(listener); }

  // What the File menu does. A failure is shown to the person and leaves the
  // editor as it was; false then. These replace the texture as they are
  // told, after cancelling a drag under way; the menu asks first what becomes
  // of unsaved edits.
  void New();
  bool Open(const std::string& path);
  bool SaveAs(const std::string& path);
  bool SaveSnapshot(const std::string& path);
  // The whole client area as it is on screen, made active again
  // (RegainActivation) and painted first.
  render::Rgba8Image Capture();

  // A name of render::SampleObjectNames(), or the model's shown last; false
  // for another.
  bool SetObject(const std::string& name);
  // Reads the model in the file at `path` and shows it in the sample slot,
  // in the Object choice by its file's name. Throws CommandError, and
  // changes nothing, when the file cannot be read.
  void ShowModel(const std::string& path);
  // Which axis of an OBJ file is up (+Y unless said).
  void SetModelUpAxis(models::UpAxis up) { modelUp_ = up; }
  // Moves the time slider and the Animate box to the editor's time and the
  // host's animate mode, as a script may have changed them.
  void ShowEditorState();
  // The keys of an open colour picker, of the menus and the dialog keys (Tab
  // and the like); true when the message was taken for them.
  bool TranslateInput(MSG& msg);
  // Keeps the open picker above the window, as an owned window stays above
  // its owner. Wine's X11 driver without a window manager raises a window
  // above everything on the screen each time the focus moves into it or
  // within it, and then sets the Win32 order to match, with no message to
  // say so; so the message loop calls this before each message, and when
  // the focus has moved into the window the picker goes back on top.
  void KeepPickerAbove();
  void Close();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void FitWindow();
  void Layout();
  int TopHeight() const;
  int PanelWidth() const;
  void ShowTexture(Texmap* tex, const std::string& path);
  // Whether the texture may be replaced or the window closed: true when
  // nothing is unsaved, or the person has the edits saved or dropped. A drag
  // under way is cancelled first, so that what is saved is what the panel
  // then shows.
  bool SettleUnsavedChanges();
  // Runs `action`; a failure is shown to the person after `failure`.
  bool Attempt(const char* failure, const std::function<void()>& action);
  void PrepareTabbing();
  void SyncScrollBar();
  void Scroll(WORD request);
  void Wheel(int delta);
  POINT SmallestWindow() const;
  void Command(int id, int code);
  void ObjectChosen();
  // The Object choice's item of what the slot shows.
  void ShowObjectChoice();
  void TimeSliderMoved();
  void ShowTime();
  void UpdateEditMenu();
  // A drag (the picker's sliders) holds its change open until it is kept or
  // cancelled; Undo and Redo wait for its end.
  bool DragOpen() const;
  void Changed();
  void RequestPicture();
  void CollectPicture();
  std::optional<Texmap*> ChooseMap(const RECT& anchor);

  EditorPrompts prompts_;
  SlotLog* log_;
  std::string path_;  // the scene file of the texture, empty for a new one
  models::UpAxis modelUp_ = models::UpAxis::kY;
  std::string modelPath_;  // the model's file, which the Object choice has an item for; empty before one
  HWND window_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::unique_ptr<SampleSlotView> view_;
  std::unique_ptr<MaterialEditor> editor_;
  std::unique_ptr<SampleSlot> slot_;  // after the editor: its render threads stop first
  bool changePending_ = false;  // a change that no picture has been asked for yet
  bool changePosted_ = false;   // the message that asks for it is on its way
  HWND focusSeen_ = nullptr;    // where KeepPickerAbove last found the focus
  std::function<void()> picture_;
  std::function<void()> closed_;
};

}  // namespace texhost

#endif
