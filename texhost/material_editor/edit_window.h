// texhost edit --window: the material editor as a top-level window that a
// person uses, with a live sample slot, menus and keys (edit_window_windows.cpp
// and windows/). The Linux build has no windows to show
// (edit_window_linux.cpp).
#ifndef TRIHUE_TEXHOST_EDIT_WINDOW_H
#define TRIHUE_TEXHOST_EDIT_WINDOW_H

#include <string>

#include "models/axis_turn.h"
#include "plugin_host/texture_setup.h"

namespace texhost {

struct EditOptions {
  std::string pluginPath;
  std::string scriptPath;  // empty: standard input
  TextureOptions texture;
  bool window = false;
  std::string slotLogPath;  // --slot-log: when the sample slot hears of changes and shows pictures
  std::string object = "sphere";  // --object: the sample slot's object, a built-in one or a model file
  models::UpAxis up = models::UpAxis::kY;  // --up: which axis of an OBJ file is up
};

// The help lines of the window's options, and of what its commands add.
extern const char kEditWindowHelp[];
extern const char kEditWindowCommandsHelp[];

// Runs the session in the window until the window is closed or the script
// ends; the exit status. Throws UsageError or CommandError as the scripted
// editor does.
int RunEditWindow(const EditOptions& options);

}  // namespace texhost

#endif
