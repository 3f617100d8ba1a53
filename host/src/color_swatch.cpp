// The colour swatch custom control: a window of class "ColorSwatch" that shows
// one colour, the interfaces that dialogs drive it through, and a person's
// actions on it.
#include "color_swatch.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "host/colorswatch.h"
#include "host/colorswatch_control.h"
#include "host/diagnostics.h"
#include "host/notifications.h"
#include "host_module.h"

namespace host {
namespace {

struct SwatchState {
  SwatchView view;
  COLORREF colorAtPress = 0;  // shown again when a drag is cancelled
};

// The state of every swatch window, made at WM_CREATE and dropped at WM_DESTROY.
class SwatchStates {
 public:
  static SwatchStates& Instance() {
    static SwatchStates* states = new SwatchStates;
    return *states;
  }
  void Add(HWND control) {
    std::lock_guard lock(mutex_);
    states_[control] = SwatchState{};
  }
  void Remove(HWND control) {
    std::lock_guard lock(mutex_);
    states_.erase(control);
  }
  // Runs `access` on the state under the lock; false for a window that is no swatch.
  template <class Access>
  bool With(HWND control, Access access) {
    std::lock_guard lock(mutex_);
    auto it = states_.find(control);
    if (it == states_.end()) return false;
    access(it->second);
    return true;
  }

 private:
  std::mutex mutex_;
  std::map<HWND, SwatchState> states_;
};

SwatchStates& States() { return SwatchStates::Instance(); }

void Notify(HWND control, UINT code, WORD high) {
  SendMessageA(GetParent(control), code, MAKEWPARAM(GetDlgCtrlID(control), high),
               reinterpret_cast<LPARAM>(control));
}

// Shows c; the control is drawn again.
COLORREF Show(HWND control, COLORREF c) {
  COLORREF previous = 0;
  States().With(control, [&](SwatchState& s) {
    previous = s.view.color;
    s.view.color = c;
  });
  InvalidateRect(control, nullptr, FALSE);
  return previous;
}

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

LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: States().Add(window); return 0;
    case WM_DESTROY: States().Remove(window); return 0;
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
    const COLORREF previous = Show(control_, c);
    if (notify) Notify(control_, kSwatchColorChanged, 1);
    return previous;
  }
  COLORREF GetColor() override {
    const std::optional<SwatchView> view = DescribeSwatch(control_);
    return view ? view->color : 0;
  }
  void Activate(int onOff) override {
    if (!States().With(control_, [&](SwatchState& s) { s.view.active = onOff != 0; })) return;
    const LONG style = GetWindowLongA(control_, GWL_STYLE);
    SetWindowLongA(control_, GWL_STYLE, onOff ? style & ~LONG(WS_DISABLED) : style | LONG(WS_DISABLED));
    InvalidateRect(control_, nullptr, FALSE);
  }

 private:
  HWND control_;
};

// The interfaces handed out and not yet given back.
std::mutex interfacesMutex;
std::set<IColorSwatch*> liveInterfaces;

bool Usable(const SwatchState& s) { return s.view.active; }

}  // namespace

// A global class of libhost's module, so that the dialogs of every plug-in's
// module find it.
void RegisterColorSwatchClass() {
  const HINSTANCE instance = HostModule();
  WNDCLASSA existing;
  if (GetClassInfoA(instance, kColorSwatchClassName, &existing)) return;
  WNDCLASSA swatch{};
  swatch.style = CS_GLOBALCLASS;
  swatch.lpfnWndProc = SwatchProc;
  swatch.hInstance = instance;
  swatch.lpszClassName = kColorSwatchClassName;
  if (!RegisterClassA(&swatch)) {
    Diagnostics::Report(DiagnosticKind::kMisuse,
                        "the ColorSwatch class cannot be registered (error " + std::to_string(GetLastError()) + ")");
  }
}

std::optional<SwatchView> DescribeSwatch(HWND control) {
  std::optional<SwatchView> view;
  States().With(control, [&](SwatchState& s) { view = s.view; });
  return view;
}

bool SwatchPerson::Press(HWND control) {
  bool ok = false;
  States().With(control, [&](SwatchState& s) {
    ok = Usable(s) && !s.view.pressed;
    if (!ok) return;
    s.view.pressed = true;
    s.colorAtPress = s.view.color;
  });
  if (ok) Notify(control, kSwatchButtonDown, 0);
  return ok;
}

bool SwatchPerson::Drag(HWND control, COLORREF c) {
  bool ok = false;
  States().With(control, [&](SwatchState& s) { ok = Usable(s) && s.view.pressed; });
  if (!ok) return false;
  Show(control, c);
  Notify(control, kSwatchColorChanged, 0);
  return true;
}

bool SwatchPerson::Release(HWND control, bool keep) {
  bool ok = false;
  COLORREF atPress = 0;
  States().With(control, [&](SwatchState& s) {
    ok = s.view.pressed;
    s.view.pressed = false;
    atPress = s.colorAtPress;
  });
  if (!ok) return false;
  if (!keep) Show(control, atPress);
  Notify(control, kSwatchButtonUp, keep ? 1 : 0);
  return true;
}

bool SwatchPerson::Pick(HWND control, COLORREF c) {
  bool ok = false;
  States().With(control, [&](SwatchState& s) { ok = Usable(s) && !s.view.pressed; });
  if (!ok) return false;
  Show(control, c);
  Notify(control, kSwatchColorChanged, 1);
  return true;
}

}  // namespace host

IColorSwatch* GetIColorSwatch(HWND control, COLORREF c, const TCHAR* title) {
  if (!host::States().With(control, [&](host::SwatchState& s) { s.view.title = title ? title : ""; })) return nullptr;
  host::Show(control, c);
  auto* swatch = new host::SwatchInterface(control);
  std::lock_guard lock(host::interfacesMutex);
  host::liveInterfaces.insert(swatch);
  return swatch;
}

void ReleaseIColorSwatch(IColorSwatch* swatch) {
  if (!swatch) return;
  {
    std::lock_guard lock(host::interfacesMutex);
    if (!host::liveInterfaces.erase(swatch)) {
      host::Diagnostics::Report(host::DiagnosticKind::kMisuse,
                                "ReleaseIColorSwatch of an interface that is not held (released twice?)");
      return;
    }
  }
  delete static_cast<host::SwatchInterface*>(swatch);
}
