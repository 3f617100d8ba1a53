#include "render/image.h"

#include <cmath>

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

void ToRgba8(const AColor* pixels, size_t count, bool srgb, uint8_t* bytes) {
  for (size_t i = 0; i < count; ++i) {
    bytes[4 * i + 0] = ToByte(pixels[i].r, srgb);
    bytes[4 * i + 1] = ToByte(pixels[i].g, srgb);
    bytes[4 * i + 2] = ToByte(pixels[i].b, srgb);
    bytes[4 * i + 3] = ToByte(pixels[i].a, false);
  }
}

Rgba8Image ToRgba8(const FloatImage& image, bool srgb) {
  Rgba8Image out(image.width, image.height);
  ToRgba8(image.pixels.data(), image.pixels.size(), srgb, out.bytes.data());
  return out;
}

}  // namespace render
