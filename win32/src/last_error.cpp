/*
 * Keeps the last error code and the loader's code with its text in two thread-local records, and
 * gives the text out only while both codes agree.
 */
#include "last_error.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

struct LoaderError {
  DWORD code = ERROR_SUCCESS;
  std::string detail;
};
thread_local LoaderError lastLoaderError;

}  // namespace

namespace win32 {

void SetLoaderError(DWORD error, std::string detail) {
  lastError = error;
  lastLoaderError = LoaderError{error, std::move(detail)};
}

std::string LoaderDetailOf(DWORD error) {
  if (error == ERROR_SUCCESS || error != lastError || error != lastLoaderError.code) return {};
  return lastLoaderError.detail;
}

}  // namespace win32

extern "C" WIN32_API DWORD WINAPI GetLastError(void) { return lastError; }

// An error set from elsewhere is no longer the loader's.
extern "C" WIN32_API void WINAPI SetLastError(DWORD error) {
  lastError = error;
  // Without this, setting the same code again from elsewhere would bring back the loader's old
  // text.
  lastLoaderError = LoaderError{};
}
