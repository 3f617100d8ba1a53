// Where in a pixel its samples fall. N samples split the pixel into
// floor(sqrt(N)) rows of equal height, each row into as equal a number of
// cells as N allows, and each sample falls at a spot within its own cell that
// depends only on the pixel and the sample's number, so that an image does not
// depend on which thread shades which pixel. A single sample is the centre.
#ifndef TRIHUE_APP_RENDER_PIXEL_SAMPLING_H
#define TRIHUE_APP_RENDER_PIXEL_SAMPLING_H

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
  PixelSample Sample(uint32_t pixel, int index) const;

 private:
  struct Cell {
    float x, y, width, height;
  };
  std::vector<Cell> cells_;
};

}  // namespace render

#endif
