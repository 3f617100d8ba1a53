#include "control_class.h"

#include "host_module.h"

namespace host {

void RegisterControlClass(const char* name, WNDPROC procedure) {
  const HINSTANCE instance = HostModule();
  WNDCLASSA existing;
  if (GetClassInfoA(instance, name, &existing)) return;
  WNDCLASSA control{};
  control.style = CS_GLOBALCLASS;
  control.lpfnWndProc = procedure;
  control.hInstance = instance;
  control.lpszClassName = name;
  if (!RegisterClassA(&control)) {
    Diagnostics::Report(DiagnosticKind::kMisuse, std::string("the ") + name + " class cannot be registered (error " +
                                                     std::to_string(GetLastError()) + ")");
  }
}

}  // namespace host
