// Windows only: the COM bookkeeping around the Windows Imaging Component.
#ifndef TRIHUE_TEXHOST_RENDER_COM_REF_H
#define TRIHUE_TEXHOST_RENDER_COM_REF_H

#include <windows.h>

#include <cstdio>
#include <string>

namespace render {

// One reference to a COM object, released at the end of its scope.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (object_) object_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  // Where a call that hands out a reference puts it.
  T** Out() { return &object_; }
  void** OutAsVoid() { return reinterpret_cast<void**>(&object_); }
  T* Get() const { return object_; }
  T* operator->() const { return object_; }

 private:
  T* object_ = nullptr;
};

// COM on this thread for the scope's life; a thread that is in an apartment
// already stays in it. Declare it before the ComRefs it outlives.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  HRESULT Result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

 private:
  HRESULT result_;
};

// True, with `error` naming the step and its HRESULT, when the step failed.
inline bool ComFailed(HRESULT result, const char* step, std::string& error) {
  if (SUCCEEDED(result)) return false;
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  error = std::string(step) + " failed with HRESULT " + code;
  return true;
}

}  // namespace render

#endif
