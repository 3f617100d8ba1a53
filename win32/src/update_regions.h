// What each window has left to paint. Only a visible window (it and every
// ancestor with WS_VISIBLE) collects an update region; invalidating a window
// that lacks WS_CLIPCHILDREN invalidates the children under the area too.
#ifndef TRIHUE_WIN32_SRC_UPDATE_REGIONS_H
#define TRIHUE_WIN32_SRC_UPDATE_REGIONS_H

#include <windows.h>

#include <functional>

#include "window_registry.h"

namespace win32 {

// Adds `area` (client coordinates; null for the whole client area) to the
// window's update region, marked for erasing when `erase` is set.
void Invalidate(HWND window, const RECT* area, bool erase);
// Empties the update regions of the window and its descendants.
void DiscardUpdates(HWND window);
// The window's update region, which is empty from then on.
UpdateRegion TakeUpdate(HWND window);
// The first window in creation order that is visible, has something to
// paint and is accepted.
HWND FirstWindowToPaint(const std::function<bool(HWND)>& accepts);

}  // namespace win32

#endif
