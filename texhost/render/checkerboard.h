// A rendered view laid over a checkerboard, so that what the object leaves
// uncovered (alpha below 1) shows as such.
#ifndef TRIHUE_TEXHOST_RENDER_CHECKERBOARD_H
#define TRIHUE_TEXHOST_RENDER_CHECKERBOARD_H

#include "render/image.h"

namespace render {

struct Checkerboard {
  int square = 16;     // pixels a side; the top-left square is light
  float light = 0.8f;  // the two greys, 0..1
  float dark = 0.55f;
};

// `image` as a renderer with a black background makes it, its colours weighted
// by coverage already: each channel becomes c + (1 - alpha) × the square's
// grey, as a byte (ToByte). Every pixel is opaque.
Rgba8Image OverCheckerboard(const FloatImage& image, const Checkerboard& board);

}  // namespace render

#endif
