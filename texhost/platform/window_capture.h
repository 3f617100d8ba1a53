// A picture of part of a window's client area as it is on screen, read from
// the window's own device context (window_capture_windows.cpp). libwin32
// keeps no pixels, so the Linux build has none to read
// (window_capture_linux.cpp).
#ifndef TRIHUE_TEXHOST_WINDOW_CAPTURE_H
#define TRIHUE_TEXHOST_WINDOW_CAPTURE_H

#include <windows.h>

#include "render/image.h"

namespace texhost {

// `area` in client coordinates; every pixel opaque. Throws CommandError
// saying why when there is no picture.
render::Rgba8Image CaptureClientArea(HWND window, const RECT& area);

}  // namespace texhost

#endif
