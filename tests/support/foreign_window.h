// A window of another program, as far as activation goes: a window of a
// thread of its own, which has an input of its own as another program's
// has. Shown, it takes the activation from this thread's windows, which hear
// of it at their next turn of the message loop, as they hear of any window
// that another test shows on the desktop that the tests on Wine share.
#ifndef TRIHUE_TESTS_SUPPORT_FOREIGN_WINDOW_H
#define TRIHUE_TESTS_SUPPORT_FOREIGN_WINDOW_H

#include <windows.h>

#include <future>
#include <thread>

class ForeignWindow {
 public:
  // Returns once the window is shown.
  ForeignWindow() {
    std::promise<DWORD> shown;
    std::future<DWORD> thread = shown.get_future();
    thread_ = std::thread([shown = std::move(shown)]() mutable {
      MSG msg;
      PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue that WM_QUIT comes to
      const HWND window = CreateWindowExA(0, "Static", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                          nullptr, nullptr, nullptr, nullptr);
      shown.set_value(GetCurrentThreadId());
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
      DestroyWindow(window);
    });
    threadId_ = thread.get();
  }
  ~ForeignWindow() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

 private:
  std::thread thread_;
  DWORD threadId_ = 0;
};

#endif
