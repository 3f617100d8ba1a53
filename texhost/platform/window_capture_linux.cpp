/*
 * Always throws, without looking at the window or the area, and points to the ways that give a
 * picture.
 */
#include "text/errors.h"
#include "platform/window_capture.h"

namespace texhost {

render::Rgba8Image CaptureClientArea(HWND, const RECT&) {
  throw CommandError(
      "the Linux build's windows keep no pixels: PNG snapshots are made by texhost.exe, the Windows build, on "
      "Windows or on Wine (snapshot FILE.svg draws the panel here)");
}

}  // namespace texhost
