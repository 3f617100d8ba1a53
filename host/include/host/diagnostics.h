// The host's diagnostics: consistency reports from plug-ins (assert1) and the
// host's own reports of misuse. Nothing here stops the caller.
#ifndef TRIHUE_HOST_DIAGNOSTICS_H
#define TRIHUE_HOST_DIAGNOSTICS_H

#include <functional>
#include <string>
#include <vector>

#include "host/api.h"

// Reports a failed consistency check at `line` of source `file`; returns 0.
HOST_API int assert1(int line, const char* file);

namespace host {

enum class DiagnosticKind { kAssertion, kMisuse };

struct Diagnostic {
  DiagnosticKind kind;
  std::string text;
};

// Where diagnostics go. Without a listener they are printed on standard error.
class HOST_API Diagnostics {
 public:
  using Listener = std::function<void(const Diagnostic&)>;
  static void Report(DiagnosticKind kind, std::string text);
  // Installs a listener and returns the one it replaces.
  static Listener SetListener(Listener listener);
};

// Collects the diagnostics reported during its lifetime instead of printing them.
class HOST_API DiagnosticsCapture {
 public:
  DiagnosticsCapture();
  ~DiagnosticsCapture();
  DiagnosticsCapture(const DiagnosticsCapture&) = delete;
  DiagnosticsCapture& operator=(const DiagnosticsCapture&) = delete;
  const std::vector<Diagnostic>& Reports() const { return reports_; }
  size_t Count(DiagnosticKind kind) const;

 private:
  std::vector<Diagnostic> reports_;
  Diagnostics::Listener previous_;
};

}  // namespace host

#endif
