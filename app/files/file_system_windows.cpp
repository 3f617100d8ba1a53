// The atomic write's steps on Windows: a new file made with CREATE_NEW,
// WriteFile, FlushFileBuffers, CloseHandle, then MoveFileExA with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which replaces the target
// in one rename and returns only once that is on the disk. (ReplaceFileA is
// no such single step: Wine renames the target away, removes it, and renames
// the new file in.)
#include <windows.h>

#include <atomic>

#include "files/file_system.h"

namespace files {

PathParts SplitPath(const std::string& path) {
  // Either slash separates, and a drive's colon ends the folder part too.
  const size_t end = path.find_last_of("/\\:");
  if (end == std::string::npos) return {".", path};
  const bool keepSeparator = end == 0 || path[end] == ':' || (end == 2 && path[1] == ':');
  return {path.substr(0, keepSeparator ? end + 1 : end), path.substr(end + 1)};
}

namespace {

// Windows error codes with the system's own text for each.
class WindowsErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int code) const override {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, DWORD(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message(text ? text : "", length);
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.')) {
      message.pop_back();
    }
    const std::string number = "error " + std::to_string(unsigned(code));
    return message.empty() ? number : message + ", " + number;
  }
};

std::error_code LastError() {
  static const WindowsErrorCategory category;
  return {int(GetLastError()), category};
}

HANDLE HandleOf(NativeFile file) { return reinterpret_cast<HANDLE>(file); }

// The folder part joined to a name, with no separator doubled.
std::string Join(const std::string& folder, const std::string& name) {
  const char last = folder.back();
  return last == '/' || last == '\\' || last == ':' ? folder + name : folder + "\\" + name;
}

class WindowsFileSystem : public FileSystem {
 public:
  // Names are tried until one is new; CREATE_NEW makes the check and the
  // creation one step. The file inherits the folder's permissions.
  std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) override {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = Join(target.folder, "." + target.name + "." + std::to_string(GetCurrentProcessId()) + "-" +
                                     std::to_string(counter++) + ".tmp");
      const HANDLE handle =
          CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        file = reinterpret_cast<NativeFile>(handle);
        return {};
      }
      if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return LastError();
    }
    return LastError();
  }

  std::error_code Write(NativeFile file, const void* data, size_t size, size_t& written) override {
    // WriteFile takes at most a DWORD's worth at a time.
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
    DWORD done = 0;
    if (!WriteFile(HandleOf(file), data, chunk, &done, nullptr)) return LastError();
    written = done;
    return {};
  }

  std::error_code Flush(NativeFile file) override {
    return FlushFileBuffers(HandleOf(file)) ? std::error_code() : LastError();
  }
  std::error_code Close(NativeFile file) override {
    return CloseHandle(HandleOf(file)) ? std::error_code() : LastError();
  }
  std::error_code Replace(const std::string& from, const std::string& to) override {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? std::error_code()
                                                                                                     : LastError();
  }
  std::error_code Remove(const std::string& path) override {
    return DeleteFileA(path.c_str()) ? std::error_code() : LastError();
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem fs;
  return fs;
}

}  // namespace files
