// Interrupts held off while a write has a temporary file, so that the
// temporary is always removed or in the target's place before the program
// ends. While one of these lives, SIGINT, SIGTERM and SIGHUP (Ctrl+C and
// Ctrl+Break on Windows) only ask for the end: the write sees Requested(),
// stops at its next step and cleans up, and when the last of these goes the
// program ends as the interrupt would have ended it, with the status that it
// gives. An interrupt that the program ignores stays ignored. The platform's
// own implementation is interrupt_deferral_posix.cpp or
// interrupt_deferral_windows.cpp.
#ifndef TRIHUE_TEXHOST_FILES_INTERRUPT_DEFERRAL_H
#define TRIHUE_TEXHOST_FILES_INTERRUPT_DEFERRAL_H

namespace files {

class InterruptDeferral {
 public:
  InterruptDeferral();
  ~InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;

  // Whether an interrupt has come since the first of these began.
  static bool Requested();
};

}  // namespace files

#endif
