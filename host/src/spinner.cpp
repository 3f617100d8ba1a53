// The spinner control: a window of class "SpinnerControl" with an up and a
// down arrow. A press on an arrow and a drag up or down changes the value by
// the scale for each pixel; a press and release without a drag steps it by the
// scale; the right button or a lost mouse capture cancels a drag. The
// interface that dialogs drive it through.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control_class.h"
#include "entry_states.h"
#include "host/notifications.h"
#include "host/number_text.h"

namespace host {
namespace {

// The pointer moves this many pixels before a press becomes a drag, so that a
// click with a shaking hand still steps.
constexpr int kDragThreshold = 2;

// A triangle of rows of pixels, pointing up or down, centred in `r`.
void PaintArrowHead(HDC dc, const RECT& r, bool up, HBRUSH brush) {
  // The width is made odd so that the tip is one pixel. A half 16 wide and 10 high gives min(12,
  // 16) | 1 = 13, hence 7 rows, whose insets run from 6 down to 0 when pointing up. With a
  // negative width there are no rows and nothing is drawn.
  const int width = std::min<int>(r.right - r.left - 4, 2 * (r.bottom - r.top - 2)) | 1;
  const int rows = (width + 1) / 2;
  const int left = (r.left + r.right - width) / 2, top = (r.top + r.bottom - rows) / 2;
  for (int row = 0; row < rows; ++row) {
    const int inset = up ? rows - 1 - row : row;
    const RECT line{left + inset, top + row, left + width - inset, top + row + 1};
    FillRect(dc, &line, brush);
  }
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const std::optional<SpinnerState> state = Spinners().Copy(window);
  RECT client{};
  GetClientRect(window, &client);
  // MousePress splits the client area at the same middle, so the half drawn is the half hit. A
  // height of 21 gives 10 rows above and 11 below.
  const LONG middle = (client.top + client.bottom) / 2;
  const RECT halves[2] = {{client.left, client.top, client.right, middle},
                          {client.left, middle, client.right, client.bottom}};
  HBRUSH frame = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  for (int i = 0; i < 2; ++i) {
    const bool held = state && state->view.pressed && (state->arrow == SpinnerArrow::kUp) == (i == 0);
    FillRect(dc, &halves[i], static_cast<HBRUSH>(GetStockObject(held ? GRAY_BRUSH : LTGRAY_BRUSH)));
    FrameRect(dc, &halves[i], frame);
    const bool active = state && state->view.active;
    PaintArrowHead(dc, halves[i], i == 0, static_cast<HBRUSH>(GetStockObject(active ? BLACK_BRUSH : GRAY_BRUSH)));
  }
  EndPaint(window, &paint);
}

int PointerY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

void MousePress(HWND window, LPARAM lParam) {
  RECT client{};
  GetClientRect(window, &client);
  const SpinnerArrow arrow = PointerY(lParam) < (client.top + client.bottom) / 2 ? SpinnerArrow::kUp : SpinnerArrow::kDown;
  if (!SpinnerPerson::Press(window, arrow)) return;
  // Press leaves byMouse alone, so it is set here, once the press is accepted. It sets this press
  // apart from one made by SpinnerPerson::Step, which the mouse handlers must not move or end.
  Spinners().With(window, [&](SpinnerState& s) {
    s.byMouse = true;
    s.pressY = PointerY(lParam);
    s.dragging = false;
  });
  SetCapture(window);
}

void MouseMove(HWND window, LPARAM lParam) {
  bool follow = false;
  float value = 0;
  Spinners().With(window, [&](SpinnerState& s) {
    if (!s.view.pressed || !s.byMouse) return;
    const int rise = s.pressY - PointerY(lParam);
    if (!s.dragging && std::abs(rise) < kDragThreshold) return;
    s.dragging = true;
    follow = true;
    // Counted from the press and not from the last move, so that rounding and limits do not add
    // up: pressed at 10 with a scale of 0.5, a rise of 6 pixels gives 13.
    value = s.valueAtPress + float(rise) * s.view.scale;
  });
  if (follow) SpinnerPerson::Drag(window, value);
}

// A release without a drag is a click: one step in the arrow's direction.
void MouseRelease(HWND window) {
  bool click = false, held = false;
  float value = 0;
  Spinners().With(window, [&](SpinnerState& s) {
    held = s.view.pressed && s.byMouse;
    click = held && !s.dragging;
    // A whole-number spinner must move by at least 1, or a scale of 0.1 would round to a step of
    // 0.
    const float step = s.view.integer ? std::max(1.0f, std::round(s.view.scale)) : s.view.scale;
    value = s.valueAtPress + (s.arrow == SpinnerArrow::kUp ? step : -step);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window;
    // MouseCancel then finds no mouse press and does not put the old value back.
    s.byMouse = false;
  });
  if (!held) return;
  if (click) SpinnerPerson::Drag(window, value);
  if (GetCapture() == window) ReleaseCapture();
  SpinnerPerson::Release(window, true);
}

// The right button, or the capture taken by another window, during a drag.
void MouseCancel(HWND window) {
  bool held = false;
  Spinners().With(window, [&](SpinnerState& s) {
    held = s.view.pressed && s.byMouse;
    s.byMouse = false;
  });
  if (!held) return;
  if (GetCapture() == window) ReleaseCapture();
  SpinnerPerson::Release(window, false);
}

void Create(HWND window, const CREATESTRUCTA& create) {
  SpinnerState state;
  state.view.active = !(create.style & WS_DISABLED);
  Spinners().Add(window, state);
}

void Destroy(HWND window) {
  // Release needs the state, so it runs before Remove. A press still open is cancelled, and the
  // parent gets its button-up message.
  SpinnerPerson::Release(window, false);
  Spinners().Remove(window);
}

LRESULT CALLBACK SpinnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: Create(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_DESTROY: Destroy(window); return 0;
    case WM_LBUTTONDOWN: MousePress(window, lParam); return 0;
    case WM_MOUSEMOVE: MouseMove(window, lParam); return 0;
    case WM_LBUTTONUP: MouseRelease(window); return 0;
    case WM_RBUTTONDOWN: MouseCancel(window); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window) MouseCancel(window);
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
    case WM_PAINT: Paint(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Holds only the window handle and looks the state up in each call. Once the control has lost its
// state, the readers return 0 and the setters do nothing.
class SpinnerInterface final : public ISpinner {
 public:
  explicit SpinnerInterface(HWND control) : control_(control) {}

  float GetFVal() override {
    const std::optional<SpinnerView> view = DescribeSpinner(control_);
    return view ? view->value : 0.0f;
  }
  int GetIVal() override { return int(std::lround(GetFVal())); }
  void SetValue(float v, int notify) override {
    if (!DescribeSpinner(control_)) return;
    SetSpinnerValue(control_, v);
    // Sent even if the value stayed the same. The 0 in the high word tells it from a change during
    // a press, which Drag sends with 1.
    if (notify) NotifySpinnerParent(control_, kSpinnerValueChanged, 0);
  }
  void SetLimits(float minimum, float maximum, int limitCurrent) override {
    float value = 0;
    if (!Spinners().With(control_, [&](SpinnerState& s) {
          // Limits given in reverse are swapped. Unless limitCurrent is set, a value now outside
          // them stays until the next SetSpinnerValue.
          s.view.minimum = std::min(minimum, maximum);
          s.view.maximum = std::max(minimum, maximum);
          value = s.view.value;
        })) {
      return;
    }
    if (limitCurrent) SetSpinnerValue(control_, value);
  }
  void SetScale(float scale) override {
    Spinners().With(control_, [&](SpinnerState& s) { s.view.scale = scale; });
  }
  void LinkToEdit(HWND edit, SpinnerValueType type) override {
    float value = 0;
    if (!Spinners().With(control_, [&](SpinnerState& s) {
          s.view.edit = edit;
          s.view.integer = type == kSpinnerInt;
          value = s.view.value;
        })) {
      return;
    }
    Edits().With(edit, [&](EditState& e) { e.view.spinner = control_; });
    SetSpinnerValue(control_, value);  // rounded for a whole number, and shown in the field
  }
  void Enable(int onOff) override {
    HWND edit = nullptr;
    if (!Spinners().With(control_, [&](SpinnerState& s) {
          s.view.active = onOff != 0;
          edit = s.view.edit;
        })) {
      return;
    }
    const LONG style = GetWindowLongA(control_, GWL_STYLE);
    // Only the style bit changes, as EnableWindow is not called; painting and presses go by
    // view.active.
    SetWindowLongA(control_, GWL_STYLE, onOff ? style & ~LONG(WS_DISABLED) : style | LONG(WS_DISABLED));
    InvalidateRect(control_, nullptr, FALSE);
    // Release looks at pressed and not at active, so it can still cancel a press after active was
    // cleared above.
    if (!onOff) SpinnerPerson::Release(control_, false);
    if (ICustomEdit* field = edit ? GetICustomEdit(edit) : nullptr) {
      field->Enable(onOff);
      ReleaseICustomEdit(field);
    }
  }
  int IsEnabled() override {
    const std::optional<SpinnerView> view = DescribeSpinner(control_);
    return view && view->active;
  }

 private:
  HWND control_;
};

HandedOutInterfaces<ISpinner, SpinnerInterface> interfaces;

}  // namespace

std::string SpinnerValueText(float v, bool integer) {
  // Adding 0.0f turns negative zero into zero, so the field does not show a minus sign before it.
  return integer ? std::to_string(std::lround(v)) : NumberText(v + 0.0f, 6);
}

// Returns whether the held value changed: with limits 0 to 10, a first 12 is held as 10 and gives
// true, and a second 12 gives false. The linked field is rewritten either way, which lets
// EnterIntoSpinner replace a bad entry. The parent is not told; that is left to the caller. NaN is
// refused at once, as it cannot be ordered against the limits.
bool SetSpinnerValue(HWND control, float v) {
  if (std::isnan(v)) return false;
  bool changed = false, integer = false;
  HWND edit = nullptr;
  float shown = 0;
  Spinners().With(control, [&](SpinnerState& s) {
    float held = std::clamp(v, s.view.minimum, s.view.maximum);
    if (s.view.integer) held = std::round(held);
    changed = held != s.view.value;
    s.view.value = shown = held;
    edit = s.view.edit;
    integer = s.view.integer;
  });
  if (edit) ShowEditText(edit, SpinnerValueText(shown, integer));
  return changed;
}

// SendMessage returns only after the parent has handled the message, so the parent may have
// changed the spinner by the time the caller goes on.
void NotifySpinnerParent(HWND control, UINT code, WORD high) {
  SendMessageA(GetParent(control), code, MAKEWPARAM(GetDlgCtrlID(control), high), reinterpret_cast<LPARAM>(control));
}

void RegisterSpinnerClass() { RegisterControlClass(kSpinnerClassName, SpinnerProc); }

std::optional<SpinnerView> DescribeSpinner(HWND control) {
  const std::optional<SpinnerState> state = Spinners().Copy(control);
  return state ? std::optional<SpinnerView>(state->view) : std::nullopt;
}

}  // namespace host

// Null for a window with no spinner state. Each call makes a new object over the same state, to be
// given back through ReleaseISpinner.
ISpinner* GetISpinner(HWND control) {
  return host::DescribeSpinner(control) ? host::interfaces.Add(new host::SpinnerInterface(control)) : nullptr;
}

void ReleaseISpinner(ISpinner* spinner) { host::interfaces.Release(spinner, "ReleaseISpinner"); }
