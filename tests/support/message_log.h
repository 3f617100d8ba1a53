// Messages as windows hear them, for tests of the order in which the platform
// sends them. A real platform sends more messages than any one test is about,
// so a check reads the log filtered to the messages it concerns.
#ifndef TRIHUE_TESTS_SUPPORT_MESSAGE_LOG_H
#define TRIHUE_TESTS_SUPPORT_MESSAGE_LOG_H

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

struct LoggedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const LoggedMessage& other) const {
    return window == other.window && message == other.message;
  }
};

inline std::ostream& operator<<(std::ostream& out, const LoggedMessage& m) {
  return out << "{window " << m.window << ", message 0x" << std::hex << m.message << std::dec << "}";
}

class MessageLog {
 public:
  static void Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Entries().push_back({window, message, wParam, lParam});
  }
  static void Clear() { Entries().clear(); }
  // The logged messages of the given kinds (to `window` alone, if given), in
  // the order they came.
  static std::vector<LoggedMessage> Only(std::initializer_list<UINT> messages, HWND window = nullptr) {
    std::vector<LoggedMessage> kept;
    for (const LoggedMessage& m : Entries()) {
      if (window && m.window != window) continue;
      if (std::find(messages.begin(), messages.end(), m.message) != messages.end()) kept.push_back(m);
    }
    return kept;
  }
  // How many times the window heard the message.
  static int Count(HWND window, UINT message) {
    return int(std::count_if(Entries().begin(), Entries().end(),
                             [&](const LoggedMessage& m) { return m.window == window && m.message == message; }));
  }

 private:
  static std::vector<LoggedMessage>& Entries() {
    static std::vector<LoggedMessage> entries;
    return entries;
  }
};

// A window procedure that logs every message and leaves it to DefWindowProcA.
inline LRESULT CALLBACK LoggingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::Add(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

#endif
