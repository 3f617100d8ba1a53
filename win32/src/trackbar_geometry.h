// Where a horizontal trackbar draws its channel and thumb, and which position
// a point of the channel stands for. The sizes are the platform's, measured
// for client areas from 8 to 40 pixels high: a program that places a slider
// and a test that presses its thumb find them where they are on Windows.
#ifndef TRIHUE_WIN32_SRC_TRACKBAR_GEOMETRY_H
#define TRIHUE_WIN32_SRC_TRACKBAR_GEOMETRY_H

#include <windows.h>

namespace win32 {

struct TrackbarRange {
  LONG min = 0;
  LONG max = 100;
};

class TrackbarGeometry {
 public:
  explicit TrackbarGeometry(const RECT& client);

  RECT Channel() const { return channel_; }
  RECT Thumb(const TrackbarRange& range, LONG position) const;
  // The position whose thumb is centred nearest x, within the range.
  LONG PositionAt(int x, const TrackbarRange& range) const;
  // Where a press counts: across the channel, as high as the thumb.
  bool InPressArea(int x, int y) const;

 private:
  // How far the thumb's left edge travels from one end of the range to the other.
  LONG Travel() const { return channel_.right - channel_.left - thumb_width_; }

  LONG thumb_length_;
  LONG thumb_width_;
  RECT channel_;
};

}  // namespace win32

#endif
