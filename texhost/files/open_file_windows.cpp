#include "files/open_file.h"

#include <cerrno>

#include "files/windows_names.h"

namespace files {

// A path that cannot be written in UTF-16 names no file: EILSEQ says so.
std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::wstring widePath;
  if (const DWORD error = WidePath(path, widePath)) {
    errno = error == ERROR_NO_UNICODE_TRANSLATION ? EILSEQ : EINVAL;
    return nullptr;
  }
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(widePath.c_str(), wideMode.c_str());
}

std::filesystem::path FileSystemPath(const std::string& path) {
  std::wstring widePath;
  if (WidePath(path, widePath)) return {};
  return widePath;
}

}  // namespace files
