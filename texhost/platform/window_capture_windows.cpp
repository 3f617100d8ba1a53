// BitBlt from the window's device context into a DIB section: measured on
// Wine, this sees every child's pixels, where PrintWindow gave a blank
// picture and WM_PRINT missed the bitmap statics.
#include <string>

#include "text/errors.h"
#include "platform/window_capture.h"

namespace texhost {
namespace {

[[noreturn]] void Fail(const char* step) {
  throw CommandError(std::string("cannot capture the window: ") + step + " failed (error " +
                     std::to_string(GetLastError()) + ")");
}

class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {
    if (!dc_) Fail("GetDC");
  }
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A top-down 32-bit DIB section selected into a memory context of its own.
class DibCanvas {
 public:
  DibCanvas(HDC compatible, int width, int height) : dc_(CreateCompatibleDC(compatible)) {
    if (!dc_) Fail("CreateCompatibleDC");
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!bitmap_) {
      DeleteDC(dc_);
      Fail("CreateDIBSection");
    }
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;
  HDC Dc() const { return dc_; }
  // Blue, green, red and an unused byte a pixel, rows from the top.
  const BYTE* Bits() const { return static_cast<const BYTE*>(bits_); }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

render::Rgba8Image ToRgba(const BYTE* bgrx, int width, int height) {
  render::Rgba8Image image(width, height);
  for (size_t i = 0; i < image.bytes.size(); i += 4) {
    image.bytes[i] = bgrx[i + 2];
    image.bytes[i + 1] = bgrx[i + 1];
    image.bytes[i + 2] = bgrx[i];
    image.bytes[i + 3] = 255;
  }
  return image;
}

}  // namespace

render::Rgba8Image CaptureClientArea(HWND window, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) throw CommandError("cannot capture the window: the area is empty");
  // What is still to be painted, the children included, is painted first.
  if (!UpdateWindow(window)) Fail("UpdateWindow");
  const WindowDc screen(window);
  const DibCanvas canvas(screen.Get(), width, height);
  if (!BitBlt(canvas.Dc(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY)) Fail("BitBlt");
  GdiFlush();
  return ToRgba(canvas.Bits(), width, height);
}

}  // namespace texhost
