// Where the material editor's rollup panel puts its pages: stacked from the
// top, each under a title bar of its own as wide as the page, inside a margin,
// a gap between one page and the next title bar. Pure arithmetic, so that a
// scroll offset or a panel below other controls only moves the origin.
#ifndef TRIHUE_HOST_ROLLUP_LAYOUT_H
#define TRIHUE_HOST_ROLLUP_LAYOUT_H

#include <vector>

#include "host/types.h"

namespace host {

inline constexpr int kRollupMargin = 4;
inline constexpr int kRollupTitleHeight = 18;
inline constexpr int kRollupGap = 4;

struct RollupPageSize {
  int width = 0;
  int height = 0;
};

struct RollupPlace {
  RECT title;
  RECT page;
};

struct RollupLayout {
  std::vector<RollupPlace> places;  // in the pages' order
  RECT bounds;                      // the whole panel, margins included
};

// The places of pages of the given sizes, in the coordinates in which the
// panel's top-left corner is `origin`.
HOST_API RollupLayout LayOutRollup(const std::vector<RollupPageSize>& pages, POINT origin);

}  // namespace host

#endif
