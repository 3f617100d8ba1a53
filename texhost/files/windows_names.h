// Text and paths at the boundary of the wide Win32 calls. texhost keeps every
// name and message in UTF-8, on Windows as on Linux, and hands the system
// UTF-16 only where it calls it; the ...A calls would pass names through the
// ANSI code page, which has no room for most of them. Windows only.
#ifndef TRIHUE_TEXHOST_FILES_WINDOWS_NAMES_H
#define TRIHUE_TEXHOST_FILES_WINDOWS_NAMES_H

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The UTF-16 of `utf8`, or nothing when it is not valid UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);

// The UTF-8 of `wide`, or nothing when it holds a surrogate without its pair.
std::optional<std::string> Utf8FromWide(std::wstring_view wide);

// Text to show a person: what is not valid UTF-8 shows as U+FFFD.
std::wstring WideForDisplay(std::string_view utf8);

// `path` as the wide file calls take it: as it is while its full path fits in
// the MAX_PATH that they take plainly, else that full path in its \\?\ form,
// which has room for 32,767 UTF-16 units. ERROR_NO_UNICODE_TRANSLATION when
// the path is not valid UTF-8, ERROR_INVALID_NAME when it holds a NUL (either
// would name another file), or the system's error.
DWORD WidePath(const std::string& path, std::wstring& wide);

// The full path of `path` (GetFullPathNameW, of any length); nothing when
// the system has none for it.
std::optional<std::wstring> FullPath(const std::wstring& path);

}  // namespace files

#endif
