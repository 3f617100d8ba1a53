#include "material_editor/windows/script_input.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "files/open_file.h"
#include "material_editor/edit_session.h"
#include "text/errors.h"

namespace texhost {
namespace {

// A line longer than the script's limit is kept only as far as it takes to
// see that (the script refuses it), with room for a carriage return.
constexpr size_t kLongestKept = kMaxScriptLineLength + 2;

// Lines end with a line feed, and a carriage return before it goes too. A
// line that outgrows the limit goes at once, cut, and the rest of it is
// dropped (`dropping`) up to its end.
void AddCompleteLines(std::string& pending, ScriptInbox& inbox, bool& dropping) {
  for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    std::string line = pending.substr(0, std::min(end, kLongestKept));
    if (line.size() < kLongestKept && !line.empty() && line.back() == '\r') line.pop_back();
    if (!dropping) inbox.Add(std::move(line));
    dropping = false;
    pending.erase(0, end + 1);
  }
  if (dropping) {
    pending.clear();
  } else if (pending.size() >= kLongestKept) {
    inbox.Add(pending.substr(0, kLongestKept));
    pending.clear();
    dropping = true;
  }
}

}  // namespace

void ReadScriptFile(const std::string& path, ScriptInbox& inbox) {
  const std::unique_ptr<FILE, int (*)(FILE*)> in(files::OpenFile(path, "rb"), std::fclose);
  if (!in) throw CommandError("cannot read the script " + path + ": " + std::strerror(errno));
  std::string pending;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) pending.append(buffer, got);
  if (std::ferror(in.get())) throw CommandError("cannot read the script " + path + ": " + std::strerror(errno));
  bool dropping = false;
  AddCompleteLines(pending, inbox, dropping);
  if (!pending.empty()) inbox.Add(pending);
  inbox.End();
}

// ReadFile on the handle itself: the C library's stream would be left locked
// by a thread that still waits when the program ends.
void ReadStandardInputInBackground(std::shared_ptr<ScriptInbox> inbox) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::thread([inbox, input] {
    std::string pending;
    bool dropping = false;
    char buffer[4096];
    DWORD got = 0;
    while (input && input != INVALID_HANDLE_VALUE && ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      pending.append(buffer, got);
      AddCompleteLines(pending, *inbox, dropping);
    }
    if (!pending.empty()) inbox->Add(pending);
    inbox->End();
  }).detach();
}

}  // namespace texhost
