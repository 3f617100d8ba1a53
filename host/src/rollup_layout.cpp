/*
 * Computes where rollup pages go, without touching windows: one column from the origin, each title
 * bar directly above its page and as wide as that page.
 */
#include "host/rollup_layout.h"

#include <algorithm>

namespace host {

RollupLayout LayOutRollup(const std::vector<RollupPageSize>& pages, POINT origin) {
  RollupLayout layout;
  const LONG left = origin.x + kRollupMargin;
  LONG y = origin.y + kRollupMargin;
  LONG widest = 0;
  for (const RollupPageSize& size : pages) {
    RollupPlace place;
    place.title = RECT{left, y, left + size.width, y + kRollupTitleHeight};
    y += kRollupTitleHeight;
    place.page = RECT{left, y, left + size.width, y + size.height};
    // y now stands where the next title starts, one gap below this page.
    y += size.height + kRollupGap;
    widest = std::max<LONG>(widest, size.width);
    layout.places.push_back(place);
  }
  // The last page has no gap below it, only the margin.
  layout.bounds = RECT{origin.x, origin.y, left + widest + kRollupMargin, y - kRollupGap + kRollupMargin};
  return layout;
}

}  // namespace host
