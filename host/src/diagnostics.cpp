#include "host/diagnostics.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

Diagnostics::Listener& CurrentListener() {
  static Diagnostics::Listener listener;
  return listener;
}

const char* KindName(DiagnosticKind kind) {
  return kind == DiagnosticKind::kAssertion ? "assertion" : "misuse";
}

}  // namespace

void Diagnostics::Report(DiagnosticKind kind, std::string text) {
  Diagnostic d{kind, std::move(text)};
  if (const Listener& listener = CurrentListener()) {
    listener(d);
  } else {
    std::fprintf(stderr, "host: %s: %s\n", KindName(kind), d.text.c_str());
    std::fflush(stderr);  // a host may buffer it
  }
}

Diagnostics::Listener Diagnostics::SetListener(Listener listener) {
  Listener previous = std::move(CurrentListener());
  CurrentListener() = std::move(listener);
  return previous;
}

// The listener holds this object's address, and the previous listener hears nothing while the
// capture lasts.
DiagnosticsCapture::DiagnosticsCapture()
    : previous_(Diagnostics::SetListener([this](const Diagnostic& d) { reports_.push_back(d); })) {}

DiagnosticsCapture::~DiagnosticsCapture() { Diagnostics::SetListener(std::move(previous_)); }

size_t DiagnosticsCapture::Count(DiagnosticKind kind) const {
  return std::count_if(reports_.begin(), reports_.end(),
                       [kind](const Diagnostic& d) { return d.kind == kind; });
}

}  // namespace host

// Reports and returns 0 without stopping the program, so the caller runs on after a failed check.
int assert1(int line, const char* file) {
  host::Diagnostics::Report(host::DiagnosticKind::kAssertion,
                            std::string("check failed at ") + (file ? file : "?") + ":" +
                                std::to_string(line));
  return 0;
}
