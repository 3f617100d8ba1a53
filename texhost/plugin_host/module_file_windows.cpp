#include "plugin_host/module_file.h"

#include "files/windows_names.h"

namespace texhost {

HMODULE LoadModuleFile(const std::string& path) {
  std::wstring wide;
  if (const DWORD error = files::WidePath(path, wide)) {
    SetLastError(error);
    return nullptr;
  }
  return LoadLibraryW(wide.c_str());
}

// GetModuleFileNameW fills the whole buffer when the path does not fit;
// a path has at most 32,767 UTF-16 units.
std::string ProgramFile() {
  std::wstring self(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
    if (length == 0) return std::string();
    if (length < self.size()) return files::Utf8FromWide(std::wstring_view(self.data(), length)).value_or("");
    if (self.size() > 32768) return std::string();
    self.resize(self.size() * 2);
  }
}

}  // namespace texhost
