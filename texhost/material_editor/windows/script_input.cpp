#include "material_editor/windows/script_input.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "text/errors.h"

namespace texhost {
namespace {

// Lines end with a line feed, and a carriage return before it goes too.
void AddCompleteLines(std::string& pending, ScriptInbox& inbox) {
  for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    std::string line = pending.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    inbox.Add(std::move(line));
    pending.erase(0, end + 1);
  }
}

}  // namespace

void ReadScriptFile(const std::string& path, ScriptInbox& inbox) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandError("cannot read the script " + path + ": " + std::strerror(errno));
  std::string pending((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  AddCompleteLines(pending, inbox);
  if (!pending.empty()) inbox.Add(pending);
  inbox.End();
}

// ReadFile on the handle itself: the C library's stream would be left locked
// by a thread that still waits when the program ends.
void ReadStandardInputInBackground(std::shared_ptr<ScriptInbox> inbox) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::thread([inbox, input] {
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    while (input && input != INVALID_HANDLE_VALUE && ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      pending.append(buffer, got);
      AddCompleteLines(pending, *inbox);
    }
    if (!pending.empty()) inbox->Add(pending);
    inbox->End();
  }).detach();
}

}  // namespace texhost
