/*
 * Passes paths as bytes to the narrow Win32 calls; a failed or truncated program path comes back
 * empty.
 */
#include "plugin_host/module_file.h"

namespace texhost {

HMODULE LoadModuleFile(const std::string& path) { return LoadLibraryA(path.c_str()); }

std::string ProgramFile() {
  char self[4096];
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
  return length == 0 || length >= sizeof self ? std::string() : std::string(self, length);
}

}  // namespace texhost
