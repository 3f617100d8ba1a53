#include "render/sheet_writer.h"

#include <algorithm>

#include "files/interrupt_deferral.h"
#include "render/png_file.h"

namespace render {
namespace {

// A band holds at least this much of a cell's floats, and, to give every
// thread several rows, up to the most.
constexpr size_t kLeastBandBytes = size_t(4) << 20;
constexpr size_t kMostBandBytes = size_t(32) << 20;
constexpr int kRowsPerThread = 8;

int RowsOfBand(int cellWidth, int cellHeight, int threads) {
  const size_t rowBytes = size_t(cellWidth) * sizeof(AColor);
  const size_t least = kLeastBandBytes / rowBytes, most = kMostBandBytes / rowBytes;
  const size_t rows = std::max(least, std::min(size_t(threads) * kRowsPerThread, most));
  return int(std::clamp<size_t>(rows, 1, size_t(cellHeight)));
}

}  // namespace

SheetWriter::SheetWriter(Renderer& renderer, WorkerPool& pool, int cellWidth, int cellHeight, bool srgb)
    : renderer_(renderer),
      pool_(pool),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      srgb_(srgb),
      bandRows_(RowsOfBand(cellWidth, cellHeight, pool.Threads())) {
  // The file's temporary is there while the picture is rendered, and
  // interrupts are held off meanwhile: one that comes stops the render, so
  // that the program ends as soon as the temporary is gone.
  renderer_.StopWhen(&files::InterruptDeferral::Requested);
}

void SheetWriter::Write(const std::string& path, Texmap& tex, const std::vector<SheetView>& views, TimeValue time) {
  const int width = cellWidth_ * int(views.size());
  PngFileWriter file(path, width, cellHeight_);
  Renderer::UpdateForFrame(tex, time);
  for (int top = 0; top < cellHeight_; top += bandRows_) {
    const int rows = std::min(bandRows_, cellHeight_ - top);
    band_.width = width;
    band_.height = rows;
    band_.bytes.resize(size_t(width) * size_t(rows) * 4);
    for (size_t v = 0; v < views.size(); ++v) {
      renderer_.ShadeRows(tex, *views[v].object, *views[v].camera, time, top, rows, cell_);
      auto convert = [&](size_t row) {
        ToRgba8(&cell_.pixels[row * size_t(cellWidth_)], size_t(cellWidth_), srgb_,
                &band_.bytes[(row * size_t(width) + v * size_t(cellWidth_)) * 4]);
      };
      pool_.ForEach(size_t(rows), convert);
    }
    file.AddRows(band_);
  }
  file.Commit();
}

}  // namespace render
