#include "render/render_progress.h"

#include <chrono>
#include <new>
#include <system_error>

namespace render {
namespace {

constexpr std::chrono::milliseconds kRedrawInterval{200};

}  // namespace

// A thread that will not start costs the bar, not the render.
RenderProgress::RenderProgress(std::string label, long totalRows) : bar_(std::move(label), totalRows, "rows") {
  if (!bar_.Shown()) return;
  try {
    drawer_ = std::thread([this] { Draw(); });
  } catch (const std::system_error&) {
  }
}

RenderProgress::~RenderProgress() {
  if (!drawer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  drawer_.join();
}

// A bar that cannot be drawn (no memory left for its line) is no longer
// drawn, and nothing leaves the thread.
void RenderProgress::Draw() {
  std::unique_lock<std::mutex> lock(mutex_);
  try {
    do {
      bar_.Show(rows_.load(std::memory_order_relaxed));
    } while (!wake_.wait_for(lock, kRedrawInterval, [this] { return stopping_; }));
    bar_.Show(rows_.load(std::memory_order_relaxed));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace render
