// The library's process entry, its four exported entry points and its class
// table.
#include <windows.h>
#include <commctrl.h>

#include "host/customcontrols.h"
#include "host/plugin.h"
#include "resource.h"
#include "trihue_plugin.h"

HINSTANCE hInstance = nullptr;

namespace {

// True once the custom controls and the common controls are initialised.
bool controlsInit = false;

constexpr size_t kTextCapacity = 256;

// "Trihue", a comma, a blank and the copyright notice.
const char description[kTextCapacity] = "Trihue, " TRIHUE_COPYRIGHT;

struct ClassTableEntry {
  ClassDesc* (*getter)();
};

const ClassTableEntry classTable[] = {
    {GetTrihueDesc},
};
constexpr int classCount = sizeof classTable / sizeof classTable[0];

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, ULONG reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      if (hInstance) return FALSE;
      hInstance = module;
      if (!controlsInit) {
        controlsInit = true;
        InitCustomControls(hInstance);
        InitCommonControls();
      }
      return TRUE;
    case DLL_PROCESS_DETACH:
      hInstance = nullptr;
      controlsInit = false;
      return TRUE;
    default:
      return TRUE;
  }
}

const TCHAR* LibDescription() { return description; }

int LibNumberClasses() { return classCount; }

ClassDesc* LibClassDesc(int i) { return i >= 0 && i < classCount ? classTable[i].getter() : nullptr; }

ULONG LibVersion() { return kPluginInterfaceVersion; }

const TCHAR* GetString(int id) {
  static TCHAR buffer[kTextCapacity];
  if (!hInstance) return nullptr;
  return LoadStringA(hInstance, id, buffer, sizeof buffer) ? buffer : nullptr;
}
