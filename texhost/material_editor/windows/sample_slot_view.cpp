/*
 * Paints the latest picture, or a message on a plain ground, in a child window. Show and ShowError
 * store what is wanted and have it painted at once; WindowProc passes the paint message to Paint.
 * Paint reports each new generation to the listener after its pixels are drawn.
 */
#include "material_editor/windows/sample_slot_view.h"

#include <string>

#include "material_editor/program_window.h"
#include "material_editor/sample_slot.h"

namespace texhost {
namespace {

constexpr char kViewClass[] = "TexhostSampleSlot";
constexpr COLORREF kErrorBackground = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kErrorText = RGB(0xFF, 0xFF, 0xFF);

}  // namespace

// window_ is the first member, so messages sent during creation arrive before the others are
// initialised; WindowProc must not use them then.
SampleSlotView::SampleSlotView(HWND parent, int id)
    : window_(CreateProgramWindow({kViewClass, WindowProc, nullptr, LoadCursorA(nullptr, IDC_ARROW)},
                                  {0, WS_CHILD | WS_VISIBLE, "", 0, 0, SampleSlot::kSize, SampleSlot::kSize, parent,
                                   reinterpret_cast<HMENU>(INT_PTR(id)), this},
                                  "sample slot's window")) {}

SampleSlotView::~SampleSlotView() {
  // Detaches the object first, so messages sent during the destruction do not reach it.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void SampleSlotView::Show(const render::Rgba8Image& picture, unsigned long generation) {
  width_ = picture.width;
  height_ = picture.height;
  bgrx_.resize(picture.bytes.size());
  // Swaps red and blue for the DIB's order: 10 20 30 255 becomes 30 20 10 0. The bytes are copied,
  // so the picture need not outlive the call.
  for (size_t i = 0; i < bgrx_.size(); i += 4) {
    bgrx_[i] = picture.bytes[i + 2];
    bgrx_[i + 1] = picture.bytes[i + 1];
    bgrx_[i + 2] = picture.bytes[i];
    bgrx_[i + 3] = 0;
  }
  generation_ = generation;
  error_.clear();
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

// The old picture and generation stay, but Paint prefers a message until Show clears it.
void SampleSlotView::ShowError(const std::string& message) {
  error_ = message;
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

LRESULT CALLBACK SampleSlotView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = OwnerOf<SampleSlotView>(window, message, lParam);
  switch (message) {
    case WM_ERASEBKGND: return 1;  // every pixel is painted
    case WM_PAINT:
      if (!view) break;
      view->Paint();
      return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void SampleSlotView::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  // Before the first picture the message may be empty, which leaves the plain ground.
  if (!error_.empty() || bgrx_.empty()) {
    HBRUSH brush = CreateSolidBrush(kErrorBackground);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kErrorText);
    RECT text = client;
    InflateRect(&text, -8, -8);
    DrawTextA(dc, error_.c_str(), int(error_.size()), &text, DT_WORDBREAK | DT_CENTER);
    EndPaint(window_, &paint);
    return;
  }
  BITMAPINFO info{};
  // The negative height says that the rows run from the top.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  SetDIBitsToDevice(dc, 0, 0, DWORD(width_), DWORD(height_), 0, 0, 0, UINT(height_), bgrx_.data(), &info,
                    DIB_RGB_COLORS);
  // GDI may batch its calls; this finishes them before the listener hears of the picture.
  GdiFlush();
  EndPaint(window_, &paint);
  if (generation_ == paintedGeneration_) return;
  // Set before the call, so the listener already reads the new value from PaintedGeneration, and a
  // repaint it causes does not report the same picture twice.
  paintedGeneration_ = generation_;
  if (painted_) painted_(generation_);
}

}  // namespace texhost
