/*
 * Lays out the cells row by row, once, for Sample to index.
 */
#include "render/pixel_sampling.h"

#include <cmath>

namespace render {

PixelSampling::PixelSampling(int samples) {
  const int rows = int(std::sqrt(double(samples)));
  for (int row = 0; row < rows; ++row) {
    // The first rows take the remainder: 7 samples make rows of 4 and 3.
    const int columns = samples / rows + (row < samples % rows ? 1 : 0);
    for (int column = 0; column < columns; ++column) {
      cells_.push_back(Cell{float(column) / float(columns), float(row) / float(rows),
                            1.0f / float(columns), 1.0f / float(rows)});
    }
  }
}

}  // namespace render
