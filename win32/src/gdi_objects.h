// The GDI objects behind HBRUSH, HBITMAP and HDC values: solid brushes,
// bitmaps and device contexts. Handles carry a tag that no window handle has
// and are handed out once each, so that a stale handle, or a handle of
// another kind, designates nothing. What is drawn is not kept: a drawing call
// checks its handles and reports success.
#ifndef TRIHUE_WIN32_SRC_GDI_OBJECTS_H
#define TRIHUE_WIN32_SRC_GDI_OBJECTS_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <variant>
#include <vector>

namespace win32 {

struct SolidBrush {
  UINT style = BS_SOLID;
  COLORREF color = 0;
};

// A stock font: the system's, or the one of its user interface.
struct StockFont {
  int index = SYSTEM_FONT;
};

// A device-dependent bitmap in the display's format: 32 bits a pixel, as
// blue, green, red and an unused byte; rows from the top.
struct DeviceBitmap {
  int width = 0;
  int height = 0;
  std::vector<RGBQUAD> pixels;
};

// A window's client area (or, for a null window, the screen); a paint context
// is the one BeginPaint gave, which EndPaint releases. It starts as the
// platform's contexts start: the system font, opaque text backgrounds, black
// text.
struct DeviceContext {
  HWND window = nullptr;
  bool paint = false;
  HGDIOBJ font = nullptr;  // selected; null for the stock system font
  int background_mode = OPAQUE;
  COLORREF text_color = RGB(0, 0, 0);
};

using GdiObject = std::variant<SolidBrush, StockFont, DeviceBitmap, DeviceContext>;

class GdiObjects {
 public:
  static GdiObjects& Instance();

  HGDIOBJ Add(GdiObject object);
  // The stock object, or null for an index that names none.
  HGDIOBJ Stock(int index) const;
  bool IsStock(HGDIOBJ handle) const;
  // Ends the object; false for a stock object and a handle of nothing.
  bool Remove(HGDIOBJ handle);

  // Runs `read` on the object under the lock when the handle designates one
  // of type T; false otherwise.
  template <class T>
  bool Read(HGDIOBJ handle, const std::function<void(const T&)>& read) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(Key(handle));
    if (it == objects_.end() || !std::holds_alternative<T>(it->second.object)) return false;
    read(std::get<T>(it->second.object));
    return true;
  }
  // The same for a change of the object.
  template <class T>
  bool Write(HGDIOBJ handle, const std::function<void(T&)>& write) {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(Key(handle));
    if (it == objects_.end() || !std::holds_alternative<T>(it->second.object)) return false;
    write(std::get<T>(it->second.object));
    return true;
  }
  template <class T>
  bool Holds(HGDIOBJ handle) const {
    return Read<T>(handle, [](const T&) {});
  }

 private:
  struct Entry {
    GdiObject object;
    bool stock = false;
  };
  GdiObjects();
  static std::uint64_t Key(HGDIOBJ handle) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(handle)); }
  HGDIOBJ AddLocked(Entry entry);

  mutable std::mutex mutex_;
  std::uint64_t last_serial_ = 0;
  std::map<std::uint64_t, Entry> objects_;
  std::map<int, HGDIOBJ> stock_;
};

}  // namespace win32

#endif
