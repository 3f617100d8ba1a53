#include "host_module.h"

#include <string>

#include "host/diagnostics.h"
#include "host/host_pages.h"

namespace host {

HINSTANCE HostModule() {
  static HINSTANCE module = [] {
    HMODULE found = nullptr;
    // The reference count is left alone, so the handle needs no FreeLibrary.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&HostModule), &found)) {
      Diagnostics::Report(DiagnosticKind::kMisuse,
                          "libhost's own module is not known (error " + std::to_string(GetLastError()) + ")");
    }
    return found;
  }();
  return module;
}

HINSTANCE HostResources() { return HostModule(); }

}  // namespace host
