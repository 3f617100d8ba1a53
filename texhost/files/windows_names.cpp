#include "files/windows_names.h"

#include <climits>

namespace files {
namespace {

// The longest full path that every plain wide call takes: CreateDirectoryW
// keeps room for a file name of 8.3 characters within MAX_PATH.
constexpr size_t kPlainPathLimit = MAX_PATH - 12;

bool StartsWith(std::wstring_view text, std::wstring_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  if (utf8.size() > size_t(INT_MAX)) return std::nullopt;
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), length);
  return wide;
}

std::optional<std::string> Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (wide.size() > size_t(INT_MAX) / 3) return std::nullopt;
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string utf8(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                      nullptr);
  return utf8;
}

std::wstring WideForDisplay(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > size_t(INT_MAX)) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
  return wide;
}

// GetFullPathNameW answers the size it needs when the buffer is too small;
// the folder it works from can change between two calls, hence the loop.
std::optional<std::wstring> FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

// The \\?\ form is taken as it is written, so it is made from the full path,
// whose separators and dots the system has resolved already.
DWORD WidePath(const std::string& path, std::wstring& wide) {
  if (path.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
  std::optional<std::wstring> converted = WideFromUtf8(path);
  if (!converted) return ERROR_NO_UNICODE_TRANSLATION;
  wide = std::move(*converted);
  if (wide.empty() || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) return ERROR_SUCCESS;
  const std::optional<std::wstring> full = FullPath(wide);
  if (!full) return GetLastError();
  if (full->size() < kPlainPathLimit || StartsWith(*full, L"\\\\.\\") || StartsWith(*full, L"\\\\?\\")) {
    return ERROR_SUCCESS;
  }
  wide = StartsWith(*full, L"\\\\") ? L"\\\\?\\UNC\\" + full->substr(2) : L"\\\\?\\" + *full;
  return ERROR_SUCCESS;
}

}  // namespace files
