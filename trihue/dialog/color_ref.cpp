#include "dialog/color_ref.h"

namespace {

BYTE ChannelByte(float x) {
  const double v = double(x) * 255.0 + 0.5;
  if (!(v >= 1.0)) return 0;  // below the first step, and NaN
  if (v >= 255.0) return 255;
  return BYTE(v);  // truncation toward zero
}

}  // namespace

COLORREF ColorToColorRef(Color c) {
  return COLORREF(ChannelByte(c.r)) | COLORREF(ChannelByte(c.g)) << 8 | COLORREF(ChannelByte(c.b)) << 16;
}
