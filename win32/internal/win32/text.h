// Text as the A functions see it, in Windows-1252, the single-byte code page
// of the user interface; resources hold UTF-16. Names of resources and window
// classes compare without regard to case.
#ifndef TRIHUE_WIN32_TEXT_H
#define TRIHUE_WIN32_TEXT_H

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace win32 {

// Each UTF-16 unit becomes one byte, as the platform's ANSI calls convert; a
// unit that Windows-1252 lacks (each half of a surrogate pair among them)
// becomes '?'.
WIN32_API std::string ToAnsi(std::u16string_view text);
WIN32_API std::u16string FromAnsi(std::string_view text);

// Case folding covers the letters of Windows-1252: ASCII, the accented Latin
// letters and the few in 0x80 to 0x9F (S, Z, OE and Y with diaeresis).
WIN32_API bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
WIN32_API bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Copies as much of `text` as fits in `buffer` (capacity at least 1) before a
// NUL, as the A calls that fill a buffer cut what does not fit; the count of
// characters copied.
WIN32_API std::size_t CopyCutToFit(std::string_view text, char* buffer, std::size_t capacity);

// The form in which names compare: equal for two names exactly when
// EqualsIgnoringCase holds, so that it can key a map.
WIN32_API std::u16string FoldCase(std::u16string_view name);

}  // namespace win32

#endif
