// libwin32 draws no windows that a person could see or use: the windowed
// editor is the Windows build's, which Wine runs on Linux.
#include "text/errors.h"
#include "material_editor/edit_window.h"

namespace texhost {

const char kEditWindowHelp[] =
    "  --window                   the editor as a window a person uses: only in\n"
    "                             texhost.exe, the Windows build (on Linux, under\n"
    "                             Wine: tools/wine/run-on-wine)\n"
    "  --slot-log FILE            with --window: write when the sample slot hears\n"
    "                             of changes and shows pictures (see the README)\n";

const char kEditWindowCommandsHelp[] = "";

int RunEditWindow(const EditOptions&) {
  throw CommandError(
      "--window: this texhost edits from scripts only; the windowed editor is texhost.exe edit --window, the Windows "
      "build, on Windows or on Linux under Wine (tools/wine/run-on-wine PREFIX texhost.exe edit --window)");
}

}  // namespace texhost
