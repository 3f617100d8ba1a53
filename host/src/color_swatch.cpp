// The colour swatch custom control: a window of class "ColorSwatch" that shows
// one colour and opens the colour picker when it is pressed, and the
// interfaces that dialogs drive it through.
#include "color_swatch.h"

#include <windows.h>

#include <string>

#include "color_picker.h"
#include "control_class.h"
#include "host/colorswatch.h"
#include "host/colorswatch_control.h"
#include "host/diagnostics.h"
#include "host/notifications.h"
#include "host_module.h"
#include "swatch_states.h"

namespace host {
namespace {

// The colour, framed in the dark grey of the platform's stock brush.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  COLORREF color = 0;
  States().With(window, [&](SwatchState& s) { color = s.view.color; });
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH fill = CreateSolidBrush(color);
  FillRect(dc, &client, fill);
  DeleteObject(fill);
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
  EndPaint(window, &paint);
}

// A swatch made disabled, as the picker's sample is, takes no presses.
void Create(HWND window, const CREATESTRUCTA& create) {
  SwatchState state;
  state.view.active = !(create.style & WS_DISABLED);
  States().Add(window, state);
}

// A press on a swatch whose picker is open brings the picker to the top.
void Press(HWND window) {
  if (!SwatchPerson::Press(window)) RaiseColorPicker(window);
}

// A drag under way ends as a cancelled one, with its picker.
void Destroy(HWND window) {
  SwatchPerson::Release(window, false);
  States().Remove(window);
}

LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: Create(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_DESTROY: Destroy(window); return 0;
    case WM_LBUTTONDOWN: Press(window); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
    case WM_PAINT: Paint(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

class SwatchInterface final : public IColorSwatch {
 public:
  explicit SwatchInterface(HWND control) : control_(control) {}

  COLORREF SetColor(COLORREF c, int notify) override {
    if (!DescribeSwatch(control_)) return 0;
    const COLORREF previous = ShowOnSwatch(control_, c);
    if (notify) NotifySwatchParent(control_, kSwatchColorChanged, 1);
    return previous;
  }
  COLORREF GetColor() override {
    const std::optional<SwatchView> view = DescribeSwatch(control_);
    return view ? view->color : 0;
  }
  // Deactivating cancels a drag under way and closes its picker.
  void Activate(int onOff) override {
    if (!States().With(control_, [&](SwatchState& s) { s.view.active = onOff != 0; })) return;
    const LONG style = GetWindowLongA(control_, GWL_STYLE);
    SetWindowLongA(control_, GWL_STYLE, onOff ? style & ~LONG(WS_DISABLED) : style | LONG(WS_DISABLED));
    InvalidateRect(control_, nullptr, FALSE);
    if (!onOff) SwatchPerson::Release(control_, false);
  }

 private:
  HWND control_;
};

HandedOutInterfaces<IColorSwatch, SwatchInterface> interfaces;

}  // namespace

void RegisterColorSwatchClass() { RegisterControlClass(kColorSwatchClassName, SwatchProc); }

std::optional<SwatchView> DescribeSwatch(HWND control) {
  std::optional<SwatchView> view;
  States().With(control, [&](SwatchState& s) { view = s.view; });
  return view;
}

}  // namespace host

IColorSwatch* GetIColorSwatch(HWND control, COLORREF c, const TCHAR* title) {
  if (!host::States().With(control, [&](host::SwatchState& s) { s.view.title = title ? title : ""; })) return nullptr;
  host::ShowOnSwatch(control, c);
  return host::interfaces.Add(new host::SwatchInterface(control));
}

void ReleaseIColorSwatch(IColorSwatch* swatch) { host::interfaces.Release(swatch, "ReleaseIColorSwatch"); }
