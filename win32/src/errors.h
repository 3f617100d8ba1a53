// Failing a call the platform's way: the last error set, the call's "nothing"
// returned (0, FALSE or a null handle).
#ifndef TRIHUE_WIN32_SRC_ERRORS_H
#define TRIHUE_WIN32_SRC_ERRORS_H

#include <windows.h>

namespace win32 {

template <class Result = int>
Result Fail(DWORD error) {
  SetLastError(error);
  return Result{};
}

}  // namespace win32

#endif
