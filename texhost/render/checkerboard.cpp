/*
 * Blends a coverage-weighted image over two alternating greys in one pass, the output pointer
 * advancing in step with the pixels.
 */
#include "render/checkerboard.h"

namespace render {

Rgba8Image OverCheckerboard(const FloatImage& image, const Checkerboard& board) {
  Rgba8Image out(image.width, image.height);
  uint8_t* byte = out.bytes.data();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x, byte += 4) {
      const AColor& c = image.At(x, y);
      // Even sums are light: with 16-pixel squares, (20, 5) gives 1 + 0, so dark.
      const bool light = (x / board.square + y / board.square) % 2 == 0;
      const float uncovered = (1.0f - c.a) * (light ? board.light : board.dark);
      byte[0] = ToByte(c.r + uncovered, false);
      byte[1] = ToByte(c.g + uncovered, false);
      byte[2] = ToByte(c.b + uncovered, false);
      byte[3] = 255;
    }
  }
  return out;
}

}  // namespace render
