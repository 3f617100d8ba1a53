// The custom edit control: a window of class "CustomEdit" that shows one line
// of text and takes what a person types while it has the keyboard; and the
// interface that dialogs drive it through.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "control_class.h"
#include "entry_states.h"
#include "host/notifications.h"

namespace host {
namespace {

constexpr int kTextInset = 3;  // pixels between the frame and the text
constexpr COLORREF kFieldColor = RGB(255, 255, 255);
constexpr COLORREF kSelectionColor = RGB(0, 84, 166);

void FillWith(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The text in the field's font; while the field has the keyboard, either all
// of it selected or a caret after it.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const std::optional<EditState> state = Edits().Copy(window);
  RECT client{};
  GetClientRect(window, &client);
  const bool active = state && state->view.active;
  FillWith(dc, client, active ? kFieldColor : RGB(240, 240, 240));
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
  if (state) {
    if (state->font) SelectObject(dc, state->font);
    SetBkMode(dc, TRANSPARENT);
    const std::string& text = state->view.text;
    RECT area{client.left + kTextInset, client.top, client.right - kTextInset, client.bottom};
    RECT extent = area;
    DrawTextA(dc, text.c_str(), int(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int right = std::min<int>(extent.right, area.right);
    const LONG lineTop = (area.top + area.bottom - (extent.bottom - extent.top)) / 2;
    if (state->view.focused && state->allSelected && !text.empty()) {
      FillWith(dc, RECT{area.left, lineTop, right, lineTop + (extent.bottom - extent.top)}, kSelectionColor);
      SetTextColor(dc, RGB(255, 255, 255));
    } else {
      SetTextColor(dc, active ? RGB(0, 0, 0) : RGB(128, 128, 128));
    }
    DrawTextA(dc, text.c_str(), int(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    if (state->view.focused && !state->allSelected) {
      FillWith(dc, RECT{right, lineTop, right + 1, lineTop + (extent.bottom - extent.top)}, RGB(0, 0, 0));
    }
  }
  EndPaint(window, &paint);
}

HWND SpinnerOf(HWND window) {
  HWND spinner = nullptr;
  Edits().With(window, [&](EditState& e) { spinner = e.view.spinner; });
  return DescribeSpinner(spinner) ? spinner : nullptr;
}

// Enter, or the keyboard leaving typed text: a linked spinner takes it first.
EntryResult Commit(HWND window, bool focusLost) {
  std::string text;
  bool active = false;
  Edits().With(window, [&](EditState& e) {
    active = e.view.active;
    text = e.view.text;
    e.typed = false;
    e.allSelected = true;
    e.textAtFocus = e.view.text;
  });
  if (!active) return EntryResult::kInactive;
  InvalidateRect(window, nullptr, FALSE);
  if (HWND spinner = SpinnerOf(window); spinner && !EnterIntoSpinner(spinner, text)) return EntryResult::kRefused;
  SendMessageA(GetParent(window), kCustomEditEnter, MAKEWPARAM(GetDlgCtrlID(window), focusLost ? 1 : 0),
               reinterpret_cast<LPARAM>(window));
  return EntryResult::kEntered;
}

// What is typed next replaces the whole text.
void SelectAll(HWND window) {
  Edits().With(window, [&](EditState& e) {
    e.allSelected = true;
    e.typed = false;
    e.textAtFocus = e.view.text;
  });
  InvalidateRect(window, nullptr, FALSE);
}

void TakeFocus(HWND window) {
  Edits().With(window, [&](EditState& e) { e.view.focused = true; });
  SelectAll(window);
}

void LoseFocus(HWND window) {
  bool typed = false;
  Edits().With(window, [&](EditState& e) { typed = e.typed && e.view.active; });
  if (typed) Commit(window, true);
  Edits().With(window, [&](EditState& e) {
    e.view.focused = false;
    e.allSelected = false;
  });
  InvalidateRect(window, nullptr, FALSE);
}

// A printable character replaces a selected text or follows it; Backspace
// takes the last one back.
void Type(HWND window, char c) {
  if ((c != '\b' && static_cast<unsigned char>(c) < 0x20) || c == 0x7F) return;
  Edits().With(window, [&](EditState& e) {
    if (!e.view.active) return;
    if (e.allSelected) e.view.text.clear();
    if (c == '\b') {
      if (!e.view.text.empty()) e.view.text.pop_back();
    } else {
      e.view.text += c;
    }
    e.allSelected = false;
    e.typed = true;
  });
  InvalidateRect(window, nullptr, FALSE);
}

void Escape(HWND window) {
  Edits().With(window, [&](EditState& e) {
    e.view.text = e.textAtFocus;
    e.allSelected = true;
    e.typed = false;
  });
  InvalidateRect(window, nullptr, FALSE);
}

void StepSpinner(HWND window, int steps) {
  if (HWND spinner = SpinnerOf(window)) SpinnerPerson::Step(spinner, steps);
}

LRESULT KeyDown(HWND window, WPARAM key) {
  switch (key) {
    case VK_RETURN: Commit(window, false); return 0;
    case VK_ESCAPE: Escape(window); return 0;
    case VK_UP: StepSpinner(window, 1); return 0;
    case VK_DOWN: StepSpinner(window, -1); return 0;
    default: return 0;
  }
}

// Characters and arrows always; Enter and Escape too, which a dialog would
// otherwise take for its default and Cancel buttons.
LRESULT DialogCode(LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  const bool ownKey = msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
  return DLGC_WANTCHARS | DLGC_WANTARROWS | (ownKey ? DLGC_WANTALLKEYS : 0);
}

void Create(HWND window, const CREATESTRUCTA& create) {
  EditState state;
  state.view.active = !(create.style & WS_DISABLED);
  state.view.text = create.lpszName ? create.lpszName : "";
  Edits().Add(window, state);
}

bool IsActive(HWND window) {
  const std::optional<CustomEditView> view = DescribeCustomEdit(window);
  return view && view->active;
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: Create(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_DESTROY: Edits().Remove(window); return 0;
    case WM_SETFONT:
      Edits().With(window, [&](EditState& e) { e.font = reinterpret_cast<HFONT>(wParam); });
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      if (!IsActive(window)) return 0;
      if (GetFocus() == window) SelectAll(window);
      else SetFocus(window);
      return 0;
    case WM_SETFOCUS: TakeFocus(window); return 0;
    case WM_KILLFOCUS: LoseFocus(window); return 0;
    case WM_CHAR: Type(window, char(wParam)); return 0;
    case WM_KEYDOWN: return KeyDown(window, wParam);
    case WM_MOUSEWHEEL: StepSpinner(window, GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA); return 0;
    case WM_GETDLGCODE: return DialogCode(lParam);
    case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
    case WM_PAINT: Paint(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

class EditInterface final : public ICustomEdit {
 public:
  explicit EditInterface(HWND control) : control_(control) {}

  void GetText(TCHAR* buffer, int capacity) override {
    if (!buffer || capacity <= 0) return;
    const std::optional<CustomEditView> view = DescribeCustomEdit(control_);
    const std::string text = view ? view->text : "";
    const size_t copied = std::min(text.size(), size_t(capacity - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
  }
  void SetText(const TCHAR* text) override { ShowEditText(control_, text ? text : ""); }
  void Enable(int onOff) override {
    if (!Edits().With(control_, [&](EditState& e) { e.view.active = onOff != 0; })) return;
    const LONG style = GetWindowLongA(control_, GWL_STYLE);
    SetWindowLongA(control_, GWL_STYLE, onOff ? style & ~LONG(WS_DISABLED) : style | LONG(WS_DISABLED));
    InvalidateRect(control_, nullptr, FALSE);
  }
  int IsEnabled() override { return IsActive(control_); }

 private:
  HWND control_;
};

HandedOutInterfaces<ICustomEdit, EditInterface> interfaces;

}  // namespace

void ShowEditText(HWND control, const std::string& text) {
  bool changed = false;
  Edits().With(control, [&](EditState& e) {
    changed = e.view.text != text;
    e.view.text = text;
    e.typed = false;
    e.textAtFocus = text;
  });
  if (changed) InvalidateRect(control, nullptr, FALSE);
}

void RegisterCustomEditClass() { RegisterControlClass(kCustomEditClassName, EditProc); }

std::optional<CustomEditView> DescribeCustomEdit(HWND control) {
  const std::optional<EditState> state = Edits().Copy(control);
  return state ? std::optional<CustomEditView>(state->view) : std::nullopt;
}

EntryResult EditPerson::Enter(HWND control, const std::string& text) {
  if (!IsActive(control)) return EntryResult::kInactive;
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageA(control, WM_LBUTTONUP, 0, 0);
  // A press on the field that has the keyboard already selects its text too.
  SelectAll(control);
  for (char c : text) SendMessageA(control, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
  if (text.empty()) Type(control, '\b');
  return Commit(control, false);
}

}  // namespace host

ICustomEdit* GetICustomEdit(HWND control) {
  return host::DescribeCustomEdit(control) ? host::interfaces.Add(new host::EditInterface(control)) : nullptr;
}

void ReleaseICustomEdit(ICustomEdit* edit) { host::interfaces.Release(edit, "ReleaseICustomEdit"); }
