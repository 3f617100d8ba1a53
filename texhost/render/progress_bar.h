// A one-line progress bar on standard error, drawn only when standard error
// is a terminal.
#ifndef TRIHUE_TEXHOST_RENDER_PROGRESS_BAR_H
#define TRIHUE_TEXHOST_RENDER_PROGRESS_BAR_H

#include <cstdio>
#include <string>

namespace render {

class ProgressBar {
 public:
  // Drawn as "LABEL [####      ] DONE/TOTAL UNIT".
  ProgressBar(std::string label, long total, std::string unit);
  // Clears the bar's line.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  bool Shown() const { return shown_; }
  // `done` of the total are finished.
  void Show(long done);

 private:
  std::string label_;
  long total_;
  std::string unit_;
  bool shown_;
};

}  // namespace render

#endif
