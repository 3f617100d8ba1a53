// texhost edit --window: the editor's window and the script beside it, in one
// message loop until the window closes.
#include <windows.h>

#include <memory>

#include "material_editor/edit_session.h"
#include "material_editor/edit_window.h"
#include "host/paramblock.h"
#include "plugin_host/plugin_session.h"
#include "material_editor/slot_log.h"
#include "material_editor/windows/editor_frame.h"
#include "material_editor/windows/script_input.h"
#include "material_editor/windows/window_script.h"
#include "models/model_file.h"

namespace texhost {
namespace {

void RunMessageLoop(EditorFrame& frame) {
  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error, so the test for more than 0 ends the loop
  // on both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    frame.KeepPickerAbove();
    // A message that the frame reports as taken goes no further: it is neither translated nor
    // dispatched.
    if (frame.TranslateInput(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

const char kEditWindowHelp[] =
    "  --window                   the editor as a window a person uses (below)\n"
    "  --slot-log FILE            with --window: write when the sample slot hears\n"
    "                             of changes and shows pictures (see the README)\n";

int RunEditWindow(const EditOptions& options) {
  // The inbox is shared: the script below takes it, and so does the background reader of standard
  // input, which starts only once the script exists.
  auto inbox = std::make_shared<ScriptInbox>();
  if (!options.scriptPath.empty()) ReadScriptFile(options.scriptPath, *inbox);
  std::unique_ptr<SlotLog> log;
  if (!options.slotLogPath.empty()) log = std::make_unique<SlotLog>(options.slotLogPath);
  auto lib = LoadPlugin(options.pluginPath);
  std::exception_ptr failure;
  {
    // The inner block ends the script and then the frame before a failure is rethrown. The library
    // and the log, declared outside it, outlive both, and the frame is given only a bare pointer
    // to the log, null without --slot-log.
    EditorFrame frame(BuildEditedTexture(options.texture), PlatformPrompts(), log.get());
    // Closing the frame posts WM_QUIT, which ends RunMessageLoop.
    frame.SetClosedListener([] { PostQuitMessage(0); });
    frame.SetModelUpAxis(options.up);
    if (models::ModelFormatOf(options.object) != models::ModelFormat::kNone) {
      frame.ShowModel(options.object);
    } else if (options.object != frame.Slot().ObjectName()) {
      frame.SetObject(options.object);
    }
    WindowScript script(frame, options.scriptPath.empty() ? "standard input" : options.scriptPath, inbox);
    if (options.scriptPath.empty()) ReadStandardInputInBackground(inbox);
    RunMessageLoop(frame);
    // Taken while the script still exists; null means that nothing failed.
    failure = script.Failure();
  }
  host::SetAnimateMode(false);
  if (failure) std::rethrow_exception(failure);
  return 0;
}

}  // namespace texhost
