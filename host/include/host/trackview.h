// The host's track-view walk: an object's animation tree, depth first.
#ifndef TRIHUE_HOST_TRACKVIEW_H
#define TRIHUE_HOST_TRACKVIEW_H

#include <functional>
#include <string>

#include "host/reference.h"

namespace host {

struct TrackViewItem {
  int depth;              // 1 for the root's own sub-animations
  int number;             // the sub-animation's number within its parent
  std::string name;       // the parent's SubAnimName
  Animatable* anim;       // null for an empty sub-animation
  std::string className;  // empty when `anim` is null
};

// Calls `visit` for every sub-animation below `root`, each before its own
// sub-animations. An object met again on its own path (which the reference
// system never lets happen through references) is listed but not entered.
HOST_API void WalkTrackView(Animatable* root, const std::function<void(const TrackViewItem&)>& visit);

}  // namespace host

#endif
