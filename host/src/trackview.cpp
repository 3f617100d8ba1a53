/*
 * Visits the tree below a root depth first, parents before children, with direct children at depth
 * 1. Empty sub-slots are visited too, with a null anim and no class name.
 */
#include "host/trackview.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

void WalkBelow(Animatable* parent, int depth, std::vector<Animatable*>& path,
               const std::function<void(const TrackViewItem&)>& visit) {
  path.push_back(parent);
  for (int i = 0; i < parent->NumSubs(); ++i) {
    TrackViewItem item{depth, i, std::string(parent->SubAnimName(i).data()), parent->SubAnim(i), {}};
    if (item.anim) {
      TSTR className;
      item.anim->GetClassName(className);
      item.className = className.data();
    }
    visit(item);
    // Only ancestors are checked: a shared object is opened under each parent, while a loop is
    // shown once more and not entered.
    const bool onPath = std::find(path.begin(), path.end(), item.anim) != path.end();
    if (item.anim && !onPath) WalkBelow(item.anim, depth + 1, path, visit);
  }
  path.pop_back();
}

}  // namespace

void WalkTrackView(Animatable* root, const std::function<void(const TrackViewItem&)>& visit) {
  if (!root) return;
  std::vector<Animatable*> path;
  WalkBelow(root, 1, path, visit);
}

}  // namespace host
