/*
 * Redraws one terminal line in place, from its start, and erases it on destruction.
 */
#include "render/progress_bar.h"

#include <unistd.h>

namespace render {
namespace {

constexpr int kBarWidth = 30;

}  // namespace

// A total of 0 or less hides the bar, so Show never divides by zero.
ProgressBar::ProgressBar(std::string label, long total, std::string unit)
    : label_(std::move(label)), total_(total), unit_(std::move(unit)), shown_(total > 0 && isatty(STDERR_FILENO)) {}

ProgressBar::~ProgressBar() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
}

void ProgressBar::Show(long done) {
  if (!shown_) return;
  // Rounded down: 50 of 99 fills 15. `done` from 0 to total_ keeps both lengths below from going
  // negative.
  const int filled = int(done * kBarWidth / total_);
  const std::string bar = std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), ' ');
  std::fprintf(stderr, "\r%s [%s] %ld/%ld %s", label_.c_str(), bar.c_str(), done, total_, unit_.c_str());
  std::fflush(stderr);
}

}  // namespace render
