// The atomic write's steps on Windows: a new file made with CREATE_NEW,
// WriteFile, FlushFileBuffers, CloseHandle, then MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which replaces the target
// in one rename and returns only once that is on the disk. (ReplaceFileW is
// no such single step: Wine renames the target away, removes it, and renames
// the new file in.) Paths are UTF-8 and reach the wide calls as
// files/windows_names.h makes them, of any length.
#include <windows.h>

#include <atomic>

#include "files/file_system.h"
#include "files/windows_names.h"

namespace files {

namespace {

bool IsLaterByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

PathParts SplitPath(const std::string& path) {
  // Either slash separates, and a drive's colon ends the folder part too.
  const size_t end = path.find_last_of("/\\:");
  if (end == std::string::npos) return {".", path};
  const bool keepSeparator = end == 0 || path[end] == ':' || (end == 2 && path[1] == ':');
  return {path.substr(0, keepSeparator ? end + 1 : end), path.substr(end + 1)};
}

// Names are UTF-8 here as on POSIX systems: a character's later bytes are
// 10xxxxxx, and the cut goes back to its first.
std::string LeadingBytes(const std::string& name, size_t size) {
  if (name.size() <= size) return name;
  size_t end = size;
  while (end > 0 && IsLaterByte(name[end])) --end;
  return name.substr(0, end);
}

namespace {

// Windows error codes with the system's own text for each.
class WindowsErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = Utf8FromWide(std::wstring_view(text ? text : L"", length)).value_or("");
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.')) {
      message.pop_back();
    }
    const std::string number = "error " + std::to_string(unsigned(code));
    return message.empty() ? number : message + ", " + number;
  }
};

std::error_code ErrorOf(DWORD code) {
  static const WindowsErrorCategory category;
  return {int(code), category};
}

std::error_code LastError() { return ErrorOf(GetLastError()); }

HANDLE HandleOf(NativeFile file) { return reinterpret_cast<HANDLE>(file); }

// The folder part joined to a name, with no separator doubled.
std::string Join(const std::string& folder, const std::string& name) {
  const char last = folder.back();
  return last == '/' || last == '\\' || last == ':' ? folder + name : folder + "\\" + name;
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

// No name on the file systems of Windows has more than 255 UTF-16 units, nor
// on the Unix ones that Wine keeps them on more than 255 bytes of UTF-8. A
// name in UTF-8 has at least as many bytes as it has units in UTF-16, so a
// name cut to 255 bytes fits both.
constexpr size_t kNameLimit = 255;

// The handle of a wide call on `path`, or INVALID_HANDLE_VALUE with the last
// error set.
HANDLE CreateFileAt(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
  std::wstring wide;
  if (const DWORD error = WidePath(path, wide)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(wide.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class WindowsFileSystem : public FileSystem {
 public:
  // Device names (NUL, CON, COM1, ...) and the device namespace (\\.\...)
  // name no file to replace. Symbolic links and other reparse points are
  // not followed: the rename replaces the link itself.
  std::error_code Locate(const std::string& path, Destination& destination) override {
    // A path that names no file is refused by the steps that use it.
    std::wstring wide;
    const bool named = WidePath(path, wide) == ERROR_SUCCESS;
    const DWORD attributes = named ? GetFileAttributesW(wide.c_str()) : INVALID_FILE_ATTRIBUTES;
    destination = {path, named && FullPath(wide).value_or(wide).rfind(L"\\\\.\\", 0) == 0,
                   attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)};
    return {};
  }

  // Names are tried until one is new; CREATE_NEW makes the check and the
  // creation one step. The file inherits the folder's permissions. The name
  // is cut so that it fits the file system; the path has no limit that the
  // target's has not.
  std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) override {
    const size_t room = kNameLimit - 8;  // a dot before, and a dot and UniqueSuffix() after
    const std::string stem = Join(target.folder, "." + LeadingBytes(target.name, room) + ".");
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = stem + UniqueSuffix();
      const HANDLE handle = CreateFileAt(path, GENERIC_WRITE, 0, CREATE_NEW);
      if (handle != INVALID_HANDLE_VALUE) {
        file = reinterpret_cast<NativeFile>(handle);
        return {};
      }
      if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return LastError();
    }
    return LastError();
  }

  std::error_code OpenInPlace(const std::string& path, NativeFile& file) override {
    const HANDLE handle = CreateFileAt(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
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
    std::wstring wideFrom, wideTo;
    if (const DWORD error = WidePath(from, wideFrom)) return ErrorOf(error);
    if (const DWORD error = WidePath(to, wideTo)) return ErrorOf(error);
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? std::error_code()
               : LastError();
  }
  std::error_code Remove(const std::string& path) override {
    std::wstring wide;
    if (const DWORD error = WidePath(path, wide)) return ErrorOf(error);
    return DeleteFileW(wide.c_str()) ? std::error_code() : LastError();
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem fs;
  return fs;
}

}  // namespace files
