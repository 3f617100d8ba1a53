// Ctrl+C and Ctrl+Break reach a console handler, which records them and
// answers that they are handled; the last deferral to end removes it and,
// when one came, ends the process with the status that the system's own
// handler gives, STATUS_CONTROL_C_EXIT.
#include <windows.h>

#include <atomic>
#include <mutex>

#include "files/interrupt_deferral.h"

namespace files {
namespace {

std::atomic<bool> pendingInterrupt{false};

BOOL WINAPI RecordInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  pendingInterrupt.store(true);
  return TRUE;
}

std::mutex mutex;
int depth = 0;

}  // namespace

InterruptDeferral::InterruptDeferral() {
  const std::lock_guard<std::mutex> lock(mutex);
  if (depth++ == 0) SetConsoleCtrlHandler(RecordInterrupt, TRUE);
}

InterruptDeferral::~InterruptDeferral() {
  const std::lock_guard<std::mutex> lock(mutex);
  if (--depth != 0) return;
  SetConsoleCtrlHandler(RecordInterrupt, FALSE);
  if (pendingInterrupt.exchange(false)) ExitProcess(UINT(STATUS_CONTROL_C_EXIT));
}

bool InterruptDeferral::Requested() { return pendingInterrupt.load(); }

}  // namespace files
