#include "host_module.h"

#include <win32/module.h>

#include "host/diagnostics.h"

namespace host {

HINSTANCE HostModule() {
  static HINSTANCE module = [] {
    const std::optional<std::string> path = win32::SharedObjectPathContaining(reinterpret_cast<const void*>(&HostModule));
    std::string error = "the file of libhost is not known";
    HINSTANCE made = path ? win32::CreateModuleFromFile(*path, &error) : nullptr;
    if (!made) Diagnostics::Report(DiagnosticKind::kMisuse, "libhost's resources: " + error);
    return made;
  }();
  return module;
}

}  // namespace host
