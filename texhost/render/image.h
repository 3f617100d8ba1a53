// Rendered images: the renderer's colours with coverage as alpha, and the
// 8-bit RGBA pixels that go into a file.
#ifndef TRIHUE_TEXHOST_RENDER_IMAGE_H
#define TRIHUE_TEXHOST_RENDER_IMAGE_H

#include <cstdint>
#include <vector>

#include "host/types.h"

namespace render {

// Rows from the top, pixels from the left; channels on the 0..1 scale.
struct FloatImage {
  int width = 0, height = 0;
  std::vector<AColor> pixels;

  FloatImage() = default;
  FloatImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h)) {}
  const AColor& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Four bytes a pixel, red, green, blue, alpha; rows from the top.
struct Rgba8Image {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;

  Rgba8Image() = default;
  Rgba8Image(int w, int h) : width(w), height(h), bytes(size_t(w) * size_t(h) * 4) {}
  const uint8_t* At(int x, int y) const { return &bytes[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// round(255 × v) of each channel clamped to 0..1; with `srgb` the colour
// channels (not alpha) pass through the sRGB transfer curve first.
uint8_t ToByte(float v, bool srgb);
// `count` pixels as bytes, four a pixel.
void ToRgba8(const AColor* pixels, size_t count, bool srgb, uint8_t* bytes);
Rgba8Image ToRgba8(const FloatImage& image, bool srgb);

}  // namespace render

#endif
