// The trackbar, horizontal, as the platform's behaves when a person uses it:
// - a press on the thumb takes the capture and drags it: each move that
//   changes the position sends TB_THUMBTRACK, the release TB_THUMBPOSITION;
// - a press on the channel beside the thumb moves a page towards the press
//   (TB_PAGEUP or TB_PAGEDOWN) and takes the capture until the release; it
//   does not repeat while held, for libwin32 has no timers;
// - the arrow, page, Home and End keys move by a line, a page or to an end
//   (TB_LINEUP ... TB_BOTTOM), and each key's release sends TB_ENDTRACK;
// - a release sends TB_ENDTRACK, gives the capture back (whose loss sends
//   TB_ENDTRACK again, as any loss of the capture does) and ends with the
//   WM_NOTIFY NM_RELEASEDCAPTURE.
// Each WM_HSCROLL goes to the parent with the scroll code in the low word, the
// position in the high word for the thumb's codes, and the trackbar as lParam.
// Moves that leave the position as it was send nothing. TBM_SETPOS and the
// range messages move the position silently. The page is a fifth of the range
// (at least 1) until TBM_SETPAGESIZE sets it.
#include <commctrl.h>

#include <algorithm>
#include <new>
#include <optional>

#include "system_classes.h"
#include "trackbar_geometry.h"

namespace win32 {
namespace {

constexpr int kStateOffset = 0;

enum class Pressed { kNothing, kThumb, kChannel };

struct Trackbar {
  TrackbarRange range;
  LONG position = 0;
  LONG page = 20;
  LONG line = 1;
  bool pageChosen = false;
  Pressed pressed = Pressed::kNothing;
};

struct Step {
  WORD code;
  LONG target;
};

Trackbar* StateOf(HWND window) { return reinterpret_cast<Trackbar*>(GetWindowLongPtrA(window, kStateOffset)); }

TrackbarGeometry GeometryOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return TrackbarGeometry(client);
}

LONG Clamped(const Trackbar& t, LONG position) { return std::max(t.range.min, std::min(position, t.range.max)); }

void Notify(HWND window, WORD code, WORD position = 0) {
  SendMessageA(GetParent(window), WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(window));
}

void NotifyReleasedCapture(HWND window) {
  NMHDR header{window, UINT_PTR(GetDlgCtrlID(window)), NM_RELEASEDCAPTURE};
  SendMessageA(GetParent(window), WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

// False when the position stays as it was.
bool MoveTo(HWND window, Trackbar& t, LONG position, bool redraw = true) {
  position = Clamped(t, position);
  if (position == t.position) return false;
  t.position = position;
  if (redraw) InvalidateRect(window, nullptr, TRUE);
  return true;
}

void TakeStep(HWND window, Trackbar& t, const Step& step) {
  if (MoveTo(window, t, step.target)) Notify(window, step.code);
}

void SetRange(HWND window, Trackbar& t, TrackbarRange range, bool redraw) {
  t.range = range;
  if (!t.pageChosen) t.page = std::max<LONG>(1, (range.max - range.min) / 5);
  MoveTo(window, t, t.position, false);
  if (redraw) InvalidateRect(window, nullptr, TRUE);
}

LRESULT Exchange(LONG& value, LPARAM replacement) {
  const LONG previous = value;
  value = LONG(replacement);
  return previous;
}

std::optional<Step> StepForKey(const Trackbar& t, WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: return Step{TB_LINEUP, t.position - t.line};
    case VK_RIGHT:
    case VK_DOWN: return Step{TB_LINEDOWN, t.position + t.line};
    case VK_PRIOR: return Step{TB_PAGEUP, t.position - t.page};
    case VK_NEXT: return Step{TB_PAGEDOWN, t.position + t.page};
    case VK_HOME: return Step{TB_TOP, t.range.min};
    case VK_END: return Step{TB_BOTTOM, t.range.max};
    default: return std::nullopt;
  }
}

int XOf(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int YOf(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A press while one holds, or outside the press area, does nothing.
void Press(HWND window, Trackbar& t, LPARAM lParam) {
  const int x = XOf(lParam), y = YOf(lParam);
  const TrackbarGeometry geometry = GeometryOf(window);
  if (t.pressed != Pressed::kNothing || !geometry.InPressArea(x, y)) return;
  const RECT thumb = geometry.Thumb(t.range, t.position);
  SetCapture(window);
  if (Contains(thumb, x, y)) {
    t.pressed = Pressed::kThumb;
    return;
  }
  t.pressed = Pressed::kChannel;
  TakeStep(window, t, x < thumb.left ? Step{TB_PAGEUP, t.position - t.page} : Step{TB_PAGEDOWN, t.position + t.page});
}

// The thumb follows the mouse for as long as its press lasts, capture or not.
void Move(HWND window, Trackbar& t, LPARAM lParam) {
  if (t.pressed != Pressed::kThumb) return;
  if (MoveTo(window, t, GeometryOf(window).PositionAt(XOf(lParam), t.range))) {
    Notify(window, TB_THUMBTRACK, WORD(t.position));
  }
}

void Release(HWND window, Trackbar& t) {
  if (t.pressed == Pressed::kNothing) return;
  if (t.pressed == Pressed::kThumb) Notify(window, TB_THUMBPOSITION, WORD(t.position));
  t.pressed = Pressed::kNothing;
  Notify(window, TB_ENDTRACK);
  if (GetCapture() == window) ReleaseCapture();
  NotifyReleasedCapture(window);
}

LRESULT CopyRect(const RECT& from, LPARAM to) {
  if (to) *reinterpret_cast<RECT*>(to) = from;
  return 0;
}

LRESULT Answer(HWND window, Trackbar& t, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TBM_GETPOS: return t.position;
    case TBM_GETRANGEMIN: return t.range.min;
    case TBM_GETRANGEMAX: return t.range.max;
    case TBM_SETPOS: MoveTo(window, t, LONG(lParam), wParam != 0); return 0;
    case TBM_SETRANGE:
      SetRange(window, t, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, wParam != 0);
      return 0;
    case TBM_SETRANGEMIN: SetRange(window, t, {LONG(lParam), t.range.max}, wParam != 0); return 0;
    case TBM_SETRANGEMAX: SetRange(window, t, {t.range.min, LONG(lParam)}, wParam != 0); return 0;
    case TBM_SETPAGESIZE: t.pageChosen = true; return Exchange(t.page, lParam);
    case TBM_GETPAGESIZE: return t.page;
    case TBM_SETLINESIZE: return Exchange(t.line, lParam);
    case TBM_GETLINESIZE: return t.line;
    case TBM_GETTHUMBRECT: return CopyRect(GeometryOf(window).Thumb(t.range, t.position), lParam);
    case TBM_GETCHANNELRECT: return CopyRect(GeometryOf(window).Channel(), lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: Press(window, t, lParam); return 0;
    case WM_MOUSEMOVE: Move(window, t, lParam); return 0;
    case WM_LBUTTONUP: Release(window, t); return 0;
    case WM_CAPTURECHANGED: Notify(window, TB_ENDTRACK); return 0;
    case WM_KEYDOWN:
      if (const std::optional<Step> step = StepForKey(t, wParam)) {
        TakeStep(window, t, *step);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (StepForKey(t, wParam)) {
        Notify(window, TB_ENDTRACK);
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* state = new (std::nothrow) Trackbar;
    if (!state) return FALSE;
    SetWindowLongPtrA(window, kStateOffset, reinterpret_cast<LONG_PTR>(state));
  }
  Trackbar* state = StateOf(window);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, kStateOffset, 0);
    delete state;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  return Answer(window, *state, message, wParam, lParam);
}

}  // namespace win32
