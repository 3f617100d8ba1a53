// The message loop of tests: dispatches what is queued, posted messages first
// and then paints, until nothing is left.
#ifndef TRIHUE_TESTS_SUPPORT_MESSAGE_LOOP_H
#define TRIHUE_TESTS_SUPPORT_MESSAGE_LOOP_H

#include <windows.h>

// The number of messages dispatched.
inline int DispatchUntilIdle() {
  int count = 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
    ++count;
  }
  return count;
}

#endif
