// A picture of views side by side, each a cell of the renderer's size (a
// contact sheet, or a single view), rendered and written to a PNG file a band
// of rows at a time: memory follows the band, not the picture.
#ifndef TRIHUE_TEXHOST_RENDER_SHEET_WRITER_H
#define TRIHUE_TEXHOST_RENDER_SHEET_WRITER_H

#include <string>
#include <vector>

#include "render/image.h"
#include "render/renderer.h"

namespace render {

struct SheetView {
  const SampleObject* object;
  const Camera* camera;
};

class SheetWriter {
 public:
  // Cells of `cellWidth` × `cellHeight` pixels, as `renderer` renders them
  // on `pool`; channels through the sRGB curve with `srgb`.
  SheetWriter(Renderer& renderer, WorkerPool& pool, int cellWidth, int cellHeight, bool srgb);

  // The views side by side at `time`, written atomically to `path` (throws
  // files::WriteError). Brings `tex` up to date for `time` first.
  void Write(const std::string& path, Texmap& tex, const std::vector<SheetView>& views, TimeValue time);

 private:
  Renderer& renderer_;
  WorkerPool& pool_;
  int cellWidth_, cellHeight_;
  bool srgb_;
  int bandRows_;      // enough for every thread to take several, within a few MiB of floats
  FloatImage cell_;   // one view's part of the band
  Rgba8Image band_;   // the band's bytes, every view side by side
};

}  // namespace render

#endif
