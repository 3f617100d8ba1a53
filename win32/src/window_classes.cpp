// The predefined classes "BUTTON" and "STATIC", the class registry and the
// default window procedure.
#include "window_classes.h"

#include <win32/text.h>
#include <win32/window.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "window_registry.h"

namespace win32 {
namespace {

class ClassRegistry {
 public:
  static ClassRegistry& Instance();

  bool Add(std::string_view name, WNDPROC procedure) {
    if (name.empty() || !procedure) return false;
    std::lock_guard lock(mutex_);
    return classes_.emplace(FoldCase(FromAnsi(name)), WindowClass{std::string(name), procedure}).second;
  }
  std::optional<WindowClass> Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(FoldCase(FromAnsi(name)));
    if (it == classes_.end()) return std::nullopt;
    return it->second;
  }

 private:
  ClassRegistry();
  mutable std::mutex mutex_;
  std::map<std::u16string, WindowClass> classes_;
};

// Buttons that a left press went down on and that have not seen the release.
std::mutex pressedMutex;
std::set<HWND> pressedButtons;

bool TakePressed(HWND button) {
  std::lock_guard lock(pressedMutex);
  return pressedButtons.erase(button) > 0;
}

// A push button: a press and a release over it make a click, which it reports
// to its parent as WM_COMMAND with BN_CLICKED. A disabled button ignores the
// mouse.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (!(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED)) {
        std::lock_guard lock(pressedMutex);
        pressedButtons.insert(window);
      }
      return 0;
    case WM_LBUTTONUP:
      if (TakePressed(window)) {
        SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
      }
      return 0;
    case WM_DESTROY:
      TakePressed(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Static text and pictures do nothing of their own.
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

ClassRegistry::ClassRegistry() {
  classes_.emplace(FoldCase(u"BUTTON"), WindowClass{"BUTTON", ButtonProc});
  classes_.emplace(FoldCase(u"STATIC"), WindowClass{"STATIC", StaticProc});
}

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

}  // namespace

std::optional<WindowClass> FindWindowClass(std::string_view name) { return ClassRegistry::Instance().Find(name); }

bool RegisterWindowClass(std::string_view name, WNDPROC procedure) {
  return ClassRegistry::Instance().Add(name, procedure);
}

bool IsWindowClassRegistered(std::string_view name) { return FindWindowClass(name).has_value(); }

}  // namespace win32

using win32::WindowData;
using win32::WindowRegistry;

// Texts are kept by the window; a changed text means the window must be drawn again.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      return WindowRegistry::Instance().With(window, [&](WindowData& data) {
        data.text = text ? text : "";
        data.needs_paint = (data.style & WS_VISIBLE) != 0 || data.needs_paint;
      });
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      const auto capacity = size_t(wParam);
      if (!buffer || capacity == 0) return 0;
      size_t copied = 0;
      WindowRegistry::Instance().With(window, [&](WindowData& data) {
        copied = std::min(data.text.size(), capacity - 1);
        std::memcpy(buffer, data.text.data(), copied);
      });
      buffer[copied] = '\0';
      return LRESULT(copied);
    }
    default:
      return 0;
  }
}
