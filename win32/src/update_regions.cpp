/*
 * Keeps what is left to paint as one bounding rectangle in each window's registry entry.
 * Invalidate grows it through AddToRegion, then calls WakeForPaint. FirstWindowToPaint only looks
 * for a pending region, so a window stays a candidate until TakeUpdate or DiscardUpdates resets
 * it.
 */
#include "update_regions.h"

#include <algorithm>
#include <utility>

#include "message_queue.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that don't overlap give an inverted one, so callers test the result with IsEmpty.
RECT Intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void AddToRegion(HWND window, const RECT* area, bool erase) {
  if (!Registry().IsVisible(window)) return;
  const std::optional<RECT> unclipped = Registry().UnclippedClientArea(window);
  if (!unclipped) return;
  const RECT added = area ? Intersection(*area, *unclipped) : *unclipped;
  if (IsEmpty(added)) return;
  bool clipsChildren = true;
  std::vector<HWND> children;
  Registry().With(window, [&](WindowData& d) {
    // Old bounds count only while pending. The union also covers the gap between: (0,0,10,10) and
    // (20,20,30,30) give (0,0,30,30).
    d.update.bounds = d.update.pending ? Union(d.update.bounds, added) : added;
    d.update.pending = true;
    // One request to erase holds for the whole region, even if later ones don't ask for it.
    d.update.erase = d.update.erase || erase;
    clipsChildren = (d.style & WS_CLIPCHILDREN) != 0;
    children = d.children;
  });
  if (clipsChildren) return;
  for (HWND child : children) {
    std::optional<WindowData> c = Registry().Copy(child);
    if (!c) continue;
    const RECT under = Intersection(added, c->rect);
    if (IsEmpty(under)) continue;
    // Moves the overlap into the child's coordinates: (10,10,50,50) over a child at (30,20,90,60)
    // overlaps in (30,20,50,50), which becomes (0,0,20,30).
    const RECT inChild{under.left - c->rect.left, under.top - c->rect.top, under.right - c->rect.left,
                       under.bottom - c->rect.top};
    AddToRegion(child, &inChild, erase);
  }
}

}  // namespace

void Invalidate(HWND window, const RECT* area, bool erase) {
  AddToRegion(window, area, erase);
  WakeForPaint(window);
}

void DiscardUpdates(HWND window) {
  Registry().With(window, [](WindowData& d) { d.update = UpdateRegion{}; });
  for (HWND descendant : Registry().Descendants(window)) {
    Registry().With(descendant, [](WindowData& d) { d.update = UpdateRegion{}; });
  }
}

UpdateRegion TakeUpdate(HWND window) {
  UpdateRegion taken;
  // Reading and resetting in one With call leaves no gap in which a new invalidation could be
  // lost.
  Registry().With(window, [&](WindowData& d) { taken = std::exchange(d.update, UpdateRegion{}); });
  return taken;
}

HWND FirstWindowToPaint(const std::function<bool(HWND)>& accepts) {
  for (HWND window : Registry().All()) {
    bool pending = false;
    Registry().With(window, [&](WindowData& d) { pending = d.update.pending; });
    // A pending window that has since been hidden is skipped, and its region is kept.
    if (pending && Registry().IsVisible(window) && accepts(window)) return window;
  }
  return nullptr;
}

}  // namespace win32
