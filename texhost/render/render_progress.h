// The progress of a render on a terminal, row by row, so that a long single
// frame shows it as a sequence does.
#ifndef TRIHUE_TEXHOST_RENDER_RENDER_PROGRESS_H
#define TRIHUE_TEXHOST_RENDER_RENDER_PROGRESS_H

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "render/progress_bar.h"

namespace render {

// The render threads count the rows they finish (one relaxed atomic add a
// row, no lock); a thread of its own draws the bar from the count a few
// times a second, so that drawing never holds a render thread up. Nothing
// runs when standard error is no terminal.
class RenderProgress {
 public:
  RenderProgress(std::string label, long totalRows);
  // Draws the last count, then clears the bar.
  ~RenderProgress();
  RenderProgress(const RenderProgress&) = delete;
  RenderProgress& operator=(const RenderProgress&) = delete;

  // The count for Renderer::CountRowsIn; null when no bar is drawn.
  std::atomic<long>* RowCounter() { return drawer_.joinable() ? &rows_ : nullptr; }

 private:
  void Draw();

  ProgressBar bar_;
  alignas(64) std::atomic<long> rows_{0};  // a cache line of its own: every render thread writes it
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread drawer_;  // last: it starts once everything it uses is made
};

}  // namespace render

#endif
