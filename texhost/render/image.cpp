#include "render/image.h"

#include <cmath>
#include <cstring>

namespace render {
namespace {

float EncodeSrgb(float v) {
  return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// Half away from zero, by the processor's truncating conversion alone, for x
// in 0..255: MinGW-w64's lround and round take the float just below one half
// to 1, where glibc's give 0.
uint8_t RoundToByte(float x) {
  const int whole = int(x);
  return uint8_t(x - float(whole) >= 0.5f ? whole + 1 : whole);
}

}  // namespace

uint8_t ToByte(float v, bool srgb) {
  if (!(v > 0.0f)) return 0;  // NaN too
  if (v >= 1.0f) return 255;
  if (srgb) v = EncodeSrgb(v);
  return RoundToByte(255.0f * v);
}

Rgba8Image ToRgba8(const FloatImage& image, bool srgb) {
  Rgba8Image out(image.width, image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const AColor& c = image.pixels[i];
    out.bytes[4 * i + 0] = ToByte(c.r, srgb);
    out.bytes[4 * i + 1] = ToByte(c.g, srgb);
    out.bytes[4 * i + 2] = ToByte(c.b, srgb);
    out.bytes[4 * i + 3] = ToByte(c.a, false);
  }
  return out;
}

void Paste(const Rgba8Image& cell, int x, int y, Rgba8Image& sheet) {
  for (int row = 0; row < cell.height; ++row) {
    std::memcpy(&sheet.bytes[(size_t(y + row) * size_t(sheet.width) + size_t(x)) * 4], cell.At(0, row),
                size_t(cell.width) * 4);
  }
}

}  // namespace render
