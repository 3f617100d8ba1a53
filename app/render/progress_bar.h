// A one-line progress bar on standard error, drawn only when standard error
// is a terminal.
#ifndef TRIHUE_APP_RENDER_PROGRESS_BAR_H
#define TRIHUE_APP_RENDER_PROGRESS_BAR_H

#include <cstdio>
#include <string>

namespace render {

class ProgressBar {
 public:
  ProgressBar(std::string label, long total);
  // Clears the bar's line.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `done` of the total are finished.
  void Show(long done);

 private:
  std::string label_;
  long total_;
  bool shown_;
};

}  // namespace render

#endif
