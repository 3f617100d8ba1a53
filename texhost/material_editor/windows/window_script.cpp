/*
 * Runs a script's lines against the editor's window, on the thread of its message loop. A notice
 * from the inbox arrives as a message to a hidden window, and one from the frame as a direct call;
 * both lead to RunArrived, which takes lines and hands their words to Run. A command that needs a
 * newer picture returns false, and its line stays in line_ until a later notice tries it again. An
 * error, or the end of the script, sets finished_ and closes the frame, and the error stays in
 * failure_.
 */
#include "material_editor/windows/window_script.h"

#include <iostream>
#include <vector>

#include "text/errors.h"
#include "text/input_excerpt.h"
#include "material_editor/edit_window.h"
#include "material_editor/editor_view.h"
#include "material_editor/level_bar.h"
#include "material_editor/panel_controls.h"
#include "files/atomic_file.h"
#include "material_editor/program_window.h"
#include "material_editor/windows/screen_places.h"
#include "platform/window_activation.h"
#include "material_editor/windows/texhost_resource.h"
#include "models/model_file.h"
#include "models/object_choice.h"
#include "render/png_file.h"
#include "plugin_host/texture_setup.h"

namespace texhost {
namespace {

constexpr char kScriptClass[] = "TexhostScript";
constexpr UINT kScriptMessage = WM_APP + 1;

}  // namespace

// Nothing ties this text to the code: a change to what Run, Snapshot or Locate accepts or prints
// needs its entry here changed by hand.
const char kEditWindowCommandsHelp[] =
    "\n"
    "In the window (--window) the commands run in the window's message loop as\n"
    "their lines arrive, and these differ or are the window's own:\n"
    "  paint                      once the newest change is in the sample slot's\n"
    "                             picture, run the message loop until idle\n"
    "  snapshot FILE.png          the window's whole client area (sample slot and\n"
    "                             panel) as it is on screen, once the newest change\n"
    "                             is in the picture and everything is painted\n"
    "  snapshot FILE.svg          draw the panel as an SVG picture\n"
    "  locate SWATCH              print where on the screen the swatch, its map\n"
    "                             button (if it has one) and the sample slot are,\n"
    "                             a line each: 'swatch L T R B', 'map-button L T R\n"
    "                             B' and 'sample-slot L T R B' (left, top, right,\n"
    "                             bottom)\n"
    "  locate SPINNER             the same for a spinner's arrows and field:\n"
    "                             'spinner-up', 'spinner-down', 'field', then\n"
    "                             'sample-slot'\n"
    "  locate bar                 the level bar's 'path', 'name' (its field), 'up'\n"
    "                             and 'kind'\n"
    "  locate picker              print where the open colour picker's parts are:\n"
    "                             'picker', then 'red-channel' and 'red-thumb' (a\n"
    "                             slider's track and thumb), the same for green and\n"
    "                             blue, 'ok' and 'cancel', each with L T R B\n"
    "  locate menu                print where the open menu's items are (the menu\n"
    "                             bar's or a map button's), a line\n"
    "                             'menu-item \"LABEL\" L T R B' each, then the menu\n"
    "                             bar's titles, 'menu \"TITLE\" L T R B' each\n"
    "  locate window              print where the window is and where its client\n"
    "                             area (what snapshot FILE.png captures) is:\n"
    "                             'window L T R B' and 'client L T R B'\n"
    "  locate object              print where the Object choice is (closed):\n"
    "                             'object-choice L T R B'\n"
    "  object NAME|FILE           the sample object: sphere, box, cylinder, torus\n"
    "                             or teapot, or a model file (.obj, .gltf, .glb),\n"
    "                             which the Object choice then offers by its name\n"
    "The program ends when the window is closed or when the script ends (the\n"
    "end of FILE, or of standard input); a failing line ends it with its error.\n"
    "An open menu, picker or dialog then ends with the window.\n";

// The initializer list makes window_ before either callback is set, since the inbox's callback
// needs its handle. Attach comes last: if lines are already waiting it calls back at once, which
// only posts, so no line runs inside the constructor.
WindowScript::WindowScript(EditorFrame& frame, std::string source, std::shared_ptr<ScriptInbox> inbox)
    : frame_(frame), session_(frame.Editor()), source_(std::move(source)), inbox_(std::move(inbox)),
      window_(CreateProgramWindow({kScriptClass, WindowProc}, {0, 0, "", 0, 0, 0, 0, HWND_MESSAGE, nullptr, this},
                                  "script's window")) {
  frame_.SetPictureListener([this] { RunArrived(); });
  // Copies the handle and not `this`, because the callback runs on whichever thread adds a line;
  // posting moves the work to the thread that owns the window.
  inbox_->Attach([window = window_] { PostMessageA(window, kScriptMessage, 0, 0); });
}

// Both callbacks go before the window does, so that neither starts work on an object half gone.
// The user data is zeroed before DestroyWindow, which itself sends messages to WindowProc.
WindowScript::~WindowScript() {
  inbox_->Attach(nullptr);
  frame_.SetPictureListener(nullptr);
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK WindowScript::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* script = OwnerOf<WindowScript>(window, message, lParam);
  // The owner can be null, so it is tested first. One message may run many lines; the later
  // messages posted for those lines then find the inbox empty and do no harm.
  if (script && message == kScriptMessage) {
    script->RunArrived();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A command that runs the message loop may bring the next notice here while
// it runs: that one returns at once, and this loop takes the line.
void WindowScript::RunArrived() {
  if (running_ || finished_) return;
  running_ = true;
  while (true) {
    if (!line_) {
      line_ = inbox_->Take();
      if (!line_) {
        // Take and Ended lock separately. A line added between the two makes Ended false, and that
        // line's own notice brings this loop back for it.
        if (inbox_->Ended()) EndOfScript();
        break;
      }
      ++number_;
    }
    try {
      // Checked inside the try, so that a line too long is reported with its number like any other
      // error. Lines that hold no command are passed over below, but have been counted, which
      // keeps the numbers those of the source.
      CheckScriptLineLength(*line_);
      const Words words = SplitWords(*line_);
      if (IsCommand(words)) {
        RegainActivation(frame_.Window());  // a person acts on an active window
        // This break skips the reset below, and so keeps line_ for the next try.
        if (!Run(words)) break;  // the frame calls again with the picture
      }
    } catch (const std::exception& e) {
      // Whatever was thrown becomes a CommandError that names the source and line. It is stored,
      // not rethrown, because this may be running under a window procedure, which an exception
      // must not leave.
      failure_ = std::make_exception_ptr(CommandError(ScriptLineError(source_, number_, e.what())));
      Finish();
      break;
    }
    line_.reset();
    std::cout.flush();
  }
  running_ = false;
}

// A command that returns false is run again from its first step, so it must not have done anything
// by then that would be wrong to do twice.
bool WindowScript::Run(const Words& w) {
  const std::string& command = w[0];
  if (command == "paint") {
    ExpectWords(w, 1, "paint");
    if (!frame_.Settled()) return false;
    frame_.Editor().RunUntilIdle();
    return true;
  }
  if (command == "snapshot") return ExpectWords(w, 2, "snapshot FILE.svg|FILE.png"), Snapshot(w[1]);
  if (command == "locate") return Locate(w), true;
  if (command == "object") {
    ExpectWords(w, 2, "object NAME|FILE");
    // A name with a model file's format is taken as a file before the built-in objects are tried;
    // only other names reach SetObject.
    if (models::ModelFormatOf(w[1]) != models::ModelFormat::kNone) return frame_.ShowModel(w[1]), true;
    if (!frame_.SetObject(w[1])) {
      throw models::NoSuchObject("object " + InputExcerpt(w[1]));
    }
    return true;
  }
  // Words that are not the window's own go to the session under the line's number. The frame is
  // then refreshed, since the session works on the editor and not on the frame around it.
  if (!session_.Run(w, number_)) throw UsageError("unknown command '" + InputExcerpt(command) + "' (see 'texhost edit --help')");
  frame_.ShowEditorState();
  return true;
}

// What is on screen once the newest change is in the picture and every
// window has painted; painting may itself bring a change, which is waited for.
bool WindowScript::Snapshot(const std::string& path) {
  // The SVG is drawn from the editor's panel and not from the screen, so it does not wait for the
  // picture.
  if (HasExtension(path, ".svg")) {
    const std::string svg = PanelSvg(frame_.Editor());
    files::WriteFileAtomically(path, std::vector<unsigned char>(svg.begin(), svg.end()));
    return true;
  }
  if (!HasExtension(path, ".png")) {
    throw UsageError("snapshot " + InputExcerpt(path) + ": the file's name must end in .svg or .png");
  }
  if (!frame_.Settled()) return false;
  frame_.Editor().RunUntilIdle();
  // Nothing has been written yet, so giving up here only means that the whole command is tried
  // again.
  if (!frame_.Settled()) return false;
  render::WritePngAtomically(path, frame_.Capture());
  return true;
}

// The fixed words are compared before the names of controls, so a spinner or swatch with the same
// name as one of them would not be reached.
void WindowScript::Locate(const Words& w) {
  ExpectWords(w, 2, "locate SWATCH|SPINNER|bar|object|picker|menu|window");
  if (w[1] == "picker") {
    if (!PrintColorPickerPlaces(std::cout)) throw CommandError("locate picker: no colour picker is open");
    return;
  }
  if (w[1] == "menu") return PrintMenuPlaces(std::cout, frame_.Window());
  if (w[1] == "window") return PrintWindowPlaces(std::cout, frame_.Window());
  if (w[1] == "object") return PrintWindowPlace(std::cout, "object-choice", frame_.Control(IDC_OBJECT_CHOICE));
  if (w[1] == "bar") return PrintLevelBarPlaces(std::cout, frame_.Editor().Bar());
  const MaterialEditor& editor = frame_.Editor();
  if (IsSpinnerName(editor, w[1])) {
    PrintSpinnerPlaces(std::cout, FindSpinner(editor, w[1], "locate"));
  } else {
    const HWND swatch = FindSwatch(editor, w[1], "locate");
    PrintWindowPlace(std::cout, "swatch", swatch);
    // A swatch without a map button prints no line for it; the sample slot's line follows in
    // either case.
    if (HWND button = ButtonBeside(GetParent(swatch), RectInParent(swatch))) {
      PrintWindowPlace(std::cout, "map-button", button);
    }
  }
  PrintWindowPlace(std::cout, "sample-slot", frame_.SlotView().Window());
}

// A drag that the script's press left open fails the script, as without
// the window.
void WindowScript::EndOfScript() {
  try {
    session_.EndScript(source_);
  } catch (const std::exception&) {
    failure_ = std::current_exception();
  }
  Finish();
}

void WindowScript::Finish() {
  // Set before Close, so that a notice arriving while the frame closes runs no further line.
  finished_ = true;
  frame_.Close();
}

}  // namespace texhost
