// RunProcess with CreateProcessW and three pipes; the program and its
// arguments are UTF-8, as texhost takes them. A program that creates
// windows may start a process of the system's (Wine's desktop) that inherits
// its standard handles and keeps them open after it ends, so the output is
// read until the program has ended and the pipes are empty, not until they
// close.
#include <windows.h>

#include <thread>

#include "files/windows_names.h"
#include "support/run_process_windows.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr DWORD kPipeBuffer = 1 << 16;

// One argument as the C runtime's command-line parser reads it back:
// quoted where it holds blanks or quotes, backslashes doubled where a quote
// follows them.
void AppendQuoted(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::string line;
  AppendQuoted(line, program);
  for (const std::string& arg : args) {
    line += ' ';
    AppendQuoted(line, arg);
  }
  return line;
}

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;

  // The child inherits only its own end.
  bool Open(bool childReads) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inheritable, kPipeBuffer)) return false;
    return SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  }
  static void Close(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
  }
  ~Pipe() {
    Close(read);
    Close(write);
  }
};

// Takes what the pipe holds now, without waiting; false once it is empty
// and no writer is left.
bool TakeAvailable(HANDLE pipe, std::string& out, bool& took) {
  DWORD available = 0;
  if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
  if (available == 0) return true;
  const size_t start = out.size();
  out.resize(start + available);
  DWORD read = 0;
  if (!ReadFile(pipe, out.data() + start, available, &read, nullptr)) read = 0;
  out.resize(start + read);
  took = took || read > 0;
  return true;
}

void WriteAll(HANDLE pipe, const std::string& input) {
  size_t written = 0;
  while (written < input.size()) {
    DWORD n = 0;
    if (!WriteFile(pipe, input.data() + written, DWORD(input.size() - written), &n, nullptr)) break;
    written += n;
  }
}

// An exception code (0xC0000005 and its kind) is no exit status.
int ExitStatus(HANDLE process) {
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code) || code >= 0xC0000000u) return -1;
  return int(code);
}

}  // namespace

// The C runtime's errno for ERROR_NO_DATA, a pipe nobody reads, is EINVAL.
std::string OutputSinkError(OutputSink sink) {
  return std::strerror(sink == OutputSink::kClosed ? EBADF : EINVAL);
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, OutputSink sink) {
  const std::optional<std::wstring> file = files::WideFromUtf8(program);
  const std::optional<std::wstring> line = files::WideFromUtf8(CommandLine(program, args));
  if (!file || !line) return {};
  return RunCommandLine(*file, *line, input, sink);
}

ProcessResult RunCommandLine(const std::wstring& program, std::wstring line, const std::string& input,
                             OutputSink sink) {
  Pipe in, out, err;
  if (!in.Open(true) || !out.Open(false) || !err.Open(false)) return {};
  // A pipe whose reading end is closed fails every write (ERROR_NO_DATA).
  if (sink != OutputSink::kPipe) Pipe::Close(out.read);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read;
  startup.hStdOutput = sink == OutputSink::kClosed ? nullptr : out.write;
  startup.hStdError = err.write;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return {};
  }
  CloseHandle(process.hThread);
  Pipe::Close(in.read);
  Pipe::Close(out.write);
  Pipe::Close(err.write);

  std::thread feeder([&] {
    WriteAll(in.write, input);
    Pipe::Close(in.write);
  });
  ProcessResult result;
  bool outOpen = sink == OutputSink::kPipe, errOpen = true, ended = false;
  while (outOpen || errOpen) {
    bool took = false;
    if (outOpen) outOpen = TakeAvailable(out.read, result.out, took);
    if (errOpen) errOpen = TakeAvailable(err.read, result.err, took);
    if (took) continue;
    // Everything the program wrote is in the pipes once it has ended.
    if (ended) break;
    ended = WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  feeder.join();
  result.status = ExitStatus(process.hProcess);
  CloseHandle(process.hProcess);
  return result;
}
