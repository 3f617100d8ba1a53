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

// The ...A calls take names in the ANSI code page: a double-byte character
// is not cut in two, nor one of UTF-8 where that is the code page.
std::string LeadingBytes(const std::string& name, size_t size) {
  if (name.size() <= size) return name;
  size_t end = 0;
  if (GetACP() == CP_UTF8) {
    end = size;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  } else {
    for (size_t next = 0; next <= size; next += IsDBCSLeadByte(BYTE(name[next])) ? 2 : 1) end = next;
  }
  return name.substr(0, end);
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

// The full path, or the path as it is when that fails.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

// Six letters or digits that differ from call to call and from process to
// process.
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  unsigned long long seed = (GetTickCount64() << 20) ^ GetCurrentProcessId() * 2654435761ull ^ counter++ * 40503ull;
  std::string suffix;
  for (int i = 0; i < 6; ++i, seed /= 36) suffix += "0123456789abcdefghijklmnopqrstuvwxyz"[seed % 36];
  return suffix;
}

// No name on the file systems of Windows has more than 255 characters, and
// no path passed to the ...A calls more than MAX_PATH - 1.
constexpr size_t kNameLimit = 255;

class WindowsFileSystem : public FileSystem {
 public:
  // Device names (NUL, CON, COM1, ...) and the device namespace (\\.\...)
  // name no file to replace. Symbolic links and other reparse points are
  // not followed: the rename replaces the link itself.
  std::error_code Locate(const std::string& path, Destination& destination) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    destination = {path, FullPath(path).rfind("\\\\.\\", 0) == 0,
                   attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)};
    return {};
  }

  // Names are tried until one is new; CREATE_NEW makes the check and the
  // creation one step. The file inherits the folder's permissions. The name
  // is cut so that it fits both the file system and MAX_PATH.
  std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) override {
    const size_t folderLength = FullPath(target.folder).size() + 1;
    const size_t pathRoom = folderLength < MAX_PATH - 1 ? MAX_PATH - 1 - folderLength : 0;
    const size_t nameLimit = pathRoom < kNameLimit ? pathRoom : kNameLimit;
    const size_t suffixLength = 7;  // a dot and UniqueSuffix()
    const size_t room = nameLimit > suffixLength + 1 ? nameLimit - suffixLength - 1 : 0;
    const std::string stem = Join(target.folder, "." + LeadingBytes(target.name, room) + ".");
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = stem + UniqueSuffix();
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

  std::error_code OpenInPlace(const std::string& path, NativeFile& file) override {
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    file = reinterpret_cast<NativeFile>(handle);
    return {};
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
