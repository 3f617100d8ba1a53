// The window longs: named fields at negative indices, the class's extra bytes
// at offsets from 0. The pointer-sized calls keep the whole value; the 32-bit
// ones keep and give back its low 32 bits, as on a 64-bit build of the
// platform. On success the last error is left as it was, so that a caller can
// tell a previous value of 0 from a failure.
#include <windows.h>

#include <cstring>
#include <optional>
#include <type_traits>

#include "errors.h"
#include "window_registry.h"

namespace win32 {
namespace {

// The value at `index` as `size` bytes of it are kept, and, with
// `replacement`, the new value stored; none for an index the window lacks.
std::optional<LONG_PTR> ExchangeLong(WindowData& d, int index, std::size_t size, const LONG_PTR* replacement) {
  if (index >= 0) {
    if (std::size_t(index) + size > d.extra.size()) return std::nullopt;
    LONG_PTR previous = 0;
    if (size == sizeof(LONG)) {
      LONG bits = 0;
      std::memcpy(&bits, d.extra.data() + index, sizeof bits);
      previous = bits;
    } else {
      std::memcpy(&previous, d.extra.data() + index, sizeof previous);
    }
    if (replacement) {
      const LONG narrow = LONG(*replacement);
      std::memcpy(d.extra.data() + index, size == sizeof(LONG) ? static_cast<const void*>(&narrow) : replacement, size);
    }
    return previous;
  }
  auto field = [&](auto& member) -> LONG_PTR {
    using Field = std::remove_reference_t<decltype(member)>;
    LONG_PTR previous = 0;
    if constexpr (std::is_pointer_v<Field>) previous = reinterpret_cast<LONG_PTR>(member);
    else previous = LONG_PTR(member);
    if (replacement) {
      if constexpr (std::is_pointer_v<Field>) member = reinterpret_cast<Field>(*replacement);
      else member = Field(*replacement);
    }
    return previous;
  };
  switch (index) {
    case GWL_STYLE: return LONG(field(d.style));
    case GWL_EXSTYLE: return LONG(field(d.ex_style));
    case GWLP_ID: return field(d.id);
    case GWLP_USERDATA: return field(d.user_data);
    case GWLP_HINSTANCE: return field(d.instance);
    case GWLP_WNDPROC: return field(d.procedure);
    default: return std::nullopt;
  }
}

LONG_PTR AccessLong(HWND window, int index, std::size_t size, const LONG_PTR* replacement) {
  std::optional<LONG_PTR> value;
  if (!WindowRegistry::Instance().With(window, [&](WindowData& d) { value = ExchangeLong(d, index, size, replacement); })) {
    return Fail<LONG_PTR>(ERROR_INVALID_WINDOW_HANDLE);
  }
  if (!value) return Fail<LONG_PTR>(ERROR_INVALID_INDEX);
  return size == sizeof(LONG) ? LONG(*value) : *value;
}

}  // namespace
}  // namespace win32

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  return win32::AccessLong(window, index, sizeof(LONG_PTR), &value);
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  return win32::AccessLong(window, index, sizeof(LONG_PTR), nullptr);
}

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
  const LONG_PTR widened = value;
  return LONG(win32::AccessLong(window, index, sizeof(LONG), &widened));
}

LONG WINAPI GetWindowLongA(HWND window, int index) {
  return LONG(win32::AccessLong(window, index, sizeof(LONG), nullptr));
}
