// Where in a pixel its samples fall. N samples split the pixel into
// floor(sqrt(N)) rows of equal height, each row into as equal a number of
// cells as N allows, and each sample falls at a spot within its own cell that
// depends only on the pixel and the sample's number, so that an image does not
// depend on which thread shades which pixel. A single sample is the centre.
#ifndef TRIHUE_TEXHOST_RENDER_PIXEL_SAMPLING_H
#define TRIHUE_TEXHOST_RENDER_PIXEL_SAMPLING_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

struct PixelSample {
  float dx, dy;  // offset from the pixel's top-left corner, 0..1
  float weight;  // the cell's share of the pixel's area
  float spacingX, spacingY;  // the cell's width and height
};

class PixelSampling {
 public:
  explicit PixelSampling(int samples);

  int Count() const { return int(cells_.size()); }
  // Inline: the renderer finds a chunk of samples at a time.
  PixelSample Sample(uint32_t pixel, int index) const {
    const Cell& cell = cells_[std::size_t(index)];
    float jx = 0.5f, jy = 0.5f;
    if (cells_.size() > 1) {
      const uint32_t h = Mix(pixel * 0x9E3779B9u + uint32_t(index));
      jx = Unit(h);
      jy = Unit(Mix(h ^ 0x68E31DA4u));
    }
    return PixelSample{cell.x + jx * cell.width, cell.y + jy * cell.height, cell.width * cell.height,
                       cell.width, cell.height};
  }

 private:
  struct Cell {
    float x, y, width, height;
  };
  // A well-mixed 32-bit hash (the finaliser of a common 32-bit hash).
  static uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
  }
  // A number in [0, 1) from the top 24 bits of a hash.
  static float Unit(uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }

  std::vector<Cell> cells_;
};

}  // namespace render

#endif
