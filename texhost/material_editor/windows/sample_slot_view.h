// The window that shows the sample slot's pictures: a child control that
// paints the newest picture it was given, or a message where there is none to
// give.
#ifndef TRIHUE_TEXHOST_WINDOWS_SAMPLE_SLOT_VIEW_H
#define TRIHUE_TEXHOST_WINDOWS_SAMPLE_SLOT_VIEW_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/image.h"

namespace texhost {

class SampleSlotView {
 public:
  // A child of `parent` with the control identifier `id`, the size of a
  // picture of the sample slot.
  SampleSlotView(HWND parent, int id);
  ~SampleSlotView();
  SampleSlotView(const SampleSlotView&) = delete;
  SampleSlotView& operator=(const SampleSlotView&) = delete;

  // Paints `picture` (of the slot's size) now.
  void Show(const render::Rgba8Image& picture, unsigned long generation);
  // Paints `message` in place of a picture now.
  void ShowError(const std::string& message);
  // Called after the first paint of each picture, with its generation.
  void SetPaintedListener(std::function<void(unsigned long)> listener) { painted_ = std::move(listener); }

  HWND Window() const { return window_; }
  // The picture on screen: 0 before the first.
  unsigned long PaintedGeneration() const { return paintedGeneration_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND window_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bgrx_;  // rows from the top, as a top-down DIB takes them
  unsigned long generation_ = 0;
  unsigned long paintedGeneration_ = 0;
  std::string error_;
  std::function<void(unsigned long)> painted_;
};

}  // namespace texhost

#endif
