#include "render/pixel_sampling.h"

#include <cmath>

namespace render {
namespace {

// A well-mixed 32-bit hash (the finaliser of a common 32-bit hash).
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// A number in [0, 1) from the top 24 bits of a hash.
float Unit(uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }

}  // namespace

PixelSampling::PixelSampling(int samples) {
  const int rows = int(std::sqrt(double(samples)));
  for (int row = 0; row < rows; ++row) {
    // 5 samples make 2 rows, of 3 and 2 cells.
    const int columns = samples / rows + (row < samples % rows ? 1 : 0);
    for (int column = 0; column < columns; ++column) {
      cells_.push_back(Cell{float(column) / float(columns), float(row) / float(rows),
                            1.0f / float(columns), 1.0f / float(rows)});
    }
  }
}

PixelSample PixelSampling::Sample(uint32_t pixel, int index) const {
  const Cell& cell = cells_[size_t(index)];
  float jx = 0.5f, jy = 0.5f;
  if (cells_.size() > 1) {
    const uint32_t h = Mix(pixel * 0x9E3779B9u + uint32_t(index));
    jx = Unit(h);
    jy = Unit(Mix(h ^ 0x68E31DA4u));
  }
  return PixelSample{cell.x + jx * cell.width, cell.y + jy * cell.height, cell.width * cell.height,
                     cell.width, cell.height};
}

}  // namespace render
