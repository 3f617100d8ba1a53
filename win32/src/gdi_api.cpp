// Brushes, the stock objects, the objects' descriptions and filling.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "gdi_objects.h"
#include "window_registry.h"

namespace win32 {
namespace {

GdiObjects& Objects() { return GdiObjects::Instance(); }

// COLOR_* + 1 stands for the brush of that system colour.
constexpr std::uintptr_t kLastSystemColorBrush = 31;

bool IsSystemColorBrush(HBRUSH brush) {
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  return value >= 1 && value <= kLastSystemColorBrush;
}

bool IsUsableBrush(HBRUSH brush) { return IsSystemColorBrush(brush) || Objects().Holds<SolidBrush>(brush); }

// A context whose window still exists (or the screen's).
bool IsUsableContext(HDC dc) {
  bool usable = false;
  Objects().Read<DeviceContext>(dc, [&](const DeviceContext& c) { usable = !c.window || win32::WindowExists(c.window); });
  return usable;
}

template <class Description>
int Describe(const Description& description, int size, LPVOID buffer, bool allowsPart) {
  if (!buffer) return int(sizeof description);
  if (size <= 0 || (!allowsPart && std::size_t(size) < sizeof description)) return 0;
  const std::size_t copied = std::min(std::size_t(size), sizeof description);
  std::memcpy(buffer, &description, copied);
  return int(copied);
}

}  // namespace
}  // namespace win32

using win32::DeviceBitmap;
using win32::SolidBrush;

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(win32::Objects().Add(SolidBrush{BS_SOLID, color & 0x00FFFFFF}));
}

HGDIOBJ WINAPI GetStockObject(int object) { return win32::Objects().Stock(object); }

// Stock objects stay, as the platform keeps them; a device context is not an
// object that DeleteObject ends.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
  if (win32::Objects().Holds<win32::DeviceContext>(object)) return FALSE;
  if (win32::Objects().IsStock(object)) return TRUE;
  return win32::Objects().Remove(object) ? TRUE : FALSE;
}

// A bitmap as BITMAP (the whole structure or nothing), a brush as LOGBRUSH (as
// much of it as fits); with a null buffer, the size of the description.
int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer) {
  int result = 0;
  if (win32::Objects().Read<DeviceBitmap>(object, [&](const DeviceBitmap& b) {
        const BITMAP description{0, b.width, b.height, b.width * 4, 1, 32, nullptr};
        result = win32::Describe(description, size, buffer, false);
      })) {
    return result;
  }
  win32::Objects().Read<SolidBrush>(object, [&](const SolidBrush& b) {
    const LOGBRUSH description{b.style, b.color, 0};
    result = win32::Describe(description, size, buffer, true);
  });
  return result;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return rect && win32::IsUsableContext(dc) && win32::IsUsableBrush(brush) ? 1 : 0;
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return rect && win32::IsUsableContext(dc) && win32::IsUsableBrush(brush) ? 1 : 0;
}
