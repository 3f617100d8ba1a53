// The main of the Windows test programs: the tests run on a desktop of their
// own. All the programs of a Wine prefix share its default desktop, so any
// other program there (a test run beside this one, a person's program) that
// shows a window takes the activation from the fixtures' windows: the focused
// control loses the focus and repaints, and the test finds a WM_PAINT or an
// update region that its own code never caused. A desktop of its own keeps
// the activation, the focus and the windows' stacking to this program and the
// programs it starts, which inherit the desktop.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view kDesktopPrefix = L"trihue-tests-";

bool OnADesktopOfItsOwn() {
  wchar_t name[256] = L"";
  DWORD length = 0;
  if (!GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, &length)) {
    return false;
  }
  return std::wstring_view(name).starts_with(kDesktopPrefix);
}

// A job that ends the process in it when the job's last handle closes, as it
// does when this program is ended by a timeout: no test run is left behind.
HANDLE JobEndingWithItsHandle() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

// Runs this program again with the same command line on a new desktop; the
// exit code of that run, or -1 with a message if it could not start.
int RunAgainOnADesktopOfItsOwn() {
  std::wstring desktopName(kDesktopPrefix);
  desktopName += std::to_wstring(GetCurrentProcessId());
  HDESK desktop = CreateDesktopW(desktopName.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desktop) {
    std::fprintf(stderr, "test main: cannot create the desktop for the tests (error %lu)\n", GetLastError());
    return -1;
  }
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring commandLine = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktopName.data();
  PROCESS_INFORMATION run{};
  HANDLE job = JobEndingWithItsHandle();
  if (length == 0 || length == MAX_PATH || !job ||
      !CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &run)) {
    std::fprintf(stderr, "test main: cannot run the tests on a desktop of their own (error %lu)\n", GetLastError());
    if (job) CloseHandle(job);
    CloseDesktop(desktop);
    return -1;
  }
  DWORD code = DWORD(-1);
  if (AssignProcessToJobObject(job, run.hProcess) && ResumeThread(run.hThread) != DWORD(-1)) {
    WaitForSingleObject(run.hProcess, INFINITE);
    GetExitCodeProcess(run.hProcess, &code);
  } else {
    std::fprintf(stderr, "test main: cannot start the tests' run (error %lu)\n", GetLastError());
    TerminateProcess(run.hProcess, code);
  }
  CloseHandle(run.hThread);
  CloseHandle(run.hProcess);
  CloseHandle(job);
  CloseDesktop(desktop);
  return int(code);
}

}  // namespace

int main(int argc, char** argv) {
  if (!OnADesktopOfItsOwn()) return RunAgainOnADesktopOfItsOwn();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
