#include "trackbar_geometry.h"

#include <algorithm>

namespace win32 {
namespace {

constexpr LONG kThumbTop = 2;
constexpr LONG kFullThumbLength = 21;
constexpr LONG kMinThumbLength = 4;
constexpr LONG kChannelHeight = 4;
constexpr LONG kChannelInset = 3;  // beyond half the thumb, at either end

// The thumb takes its full length once the client area is 21 pixels high,
// and is shorter in a lower one.
LONG ThumbLengthFor(LONG clientHeight) {
  if (clientHeight >= kFullThumbLength) return kFullThumbLength;
  return std::max(kMinThumbLength, clientHeight - 5);
}

}  // namespace

TrackbarGeometry::TrackbarGeometry(const RECT& client)
    : thumb_length_(ThumbLengthFor(client.bottom - client.top)), thumb_width_((thumb_length_ / 2) | 1) {
  const LONG inset = thumb_width_ / 2 + kChannelInset;
  const LONG top = thumb_length_ / 2 - 1;
  channel_ = RECT{client.left + inset, top, client.right - inset, top + kChannelHeight};
}

RECT TrackbarGeometry::Thumb(const TrackbarRange& range, LONG position) const {
  const LONG span = range.max - range.min;
  const LONG offset = span > 0 ? LONG(static_cast<long long>(position - range.min) * Travel() / span) : 0;
  const LONG left = channel_.left + offset;
  return RECT{left, kThumbTop, left + thumb_width_, kThumbTop + thumb_length_};
}

LONG TrackbarGeometry::PositionAt(int x, const TrackbarRange& range) const {
  const LONG travel = Travel();
  const long long along = x - (channel_.left + thumb_width_ / 2);
  if (travel <= 0 || along <= 0) return range.min;
  const long long span = range.max - range.min;
  const long long steps = (2 * along * span + travel) / (2 * travel);  // rounded to the nearest
  return LONG(std::min<long long>(range.min + steps, range.max));
}

bool TrackbarGeometry::InPressArea(int x, int y) const {
  return x >= channel_.left && x < channel_.right && y >= kThumbTop && y < kThumbTop + thumb_length_;
}

}  // namespace win32
