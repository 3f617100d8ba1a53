// What every one of libhost's custom controls shares: its window class, and
// the interfaces to it that dialogs hold.
#ifndef TRIHUE_HOST_SRC_CONTROL_CLASS_H
#define TRIHUE_HOST_SRC_CONTROL_CLASS_H

#include <windows.h>

#include <mutex>
#include <set>
#include <string>

#include "host/diagnostics.h"

namespace host {

// Registers `name` as a global class of libhost's module, so that the dialogs
// of every plug-in's module find it; later calls do nothing, and a failure is
// reported.
void RegisterControlClass(const char* name, WNDPROC procedure);

// The interfaces of one kind handed out and not yet given back.
template <class Interface, class Implementation>
class HandedOutInterfaces {
 public:
  Interface* Add(Implementation* made) {
    std::lock_guard lock(mutex_);
    live_.insert(made);
    return made;
  }
  // Ends the interface; one that is not held is reported under the name of
  // the call that gave it back, and left alone.
  void Release(Interface* given, const char* call) {
    if (!given) return;
    {
      std::lock_guard lock(mutex_);
      if (!live_.erase(given)) {
        Diagnostics::Report(DiagnosticKind::kMisuse,
                            std::string(call) + " of an interface that is not held (released twice?)");
        return;
      }
    }
    delete static_cast<Implementation*>(given);
  }

 private:
  std::mutex mutex_;
  std::set<Interface*> live_;
};

}  // namespace host

#endif
