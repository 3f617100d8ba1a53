// The loader: libraries mapped by the dynamic linker become modules with the
// resources of their files. As on the platform, LoadLibraryA runs a library's
// process entry (an exported DllMain) before it returns, a second load of the
// same library only counts a reference, and the last FreeLibrary runs the
// entry again to detach before the library is unmapped. Programs and the
// libraries they were linked with are modules too, made when first asked for
// and never unloaded.
#include <windows.h>
#include <win32/module.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "last_error.h"
#include "module_files.h"
#include "module_registry.h"

namespace win32 {
namespace {

using ProcessEntry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

// Loads, unloads and process entries run one at a time, as under the
// platform's loader lock; a process entry may itself load libraries.
std::recursive_mutex& LoaderLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

ModuleRegistry& Registry() { return ModuleRegistry::Instance(); }

std::string DynamicLinkerError() {
  const char* text = ::dlerror();
  return text ? text : "the dynamic linker gives no reason";
}

// Where the object that the dynamic linker's handle designates is mapped.
const void* MappedBase(void* library) {
  link_map* map = nullptr;
  if (::dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  Dl_info info{};
  if (::dladdr(map->l_ld, &info) == 0) return nullptr;
  return info.dli_fbase;
}

bool StartsWithElfMagic(const std::string& path) {
  char magic[4] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(magic, sizeof magic) && std::memcmp(magic, "\x7F" "ELF", 4) == 0;
}

// The platform's code for a load that the dynamic linker refused.
DWORD CodeOfFailedLoad(const std::string& path, const std::string& reason) {
  if (path.find('/') != std::string::npos) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return ERROR_MOD_NOT_FOUND;
    if (!S_ISREG(status.st_mode) || !StartsWithElfMagic(path)) return ERROR_BAD_EXE_FORMAT;
  }
  if (reason.find("wrong ELF class") != std::string::npos) return ERROR_BAD_EXE_FORMAT;
  if (reason.find("undefined symbol") != std::string::npos) return ERROR_PROC_NOT_FOUND;
  return ERROR_MOD_NOT_FOUND;  // the library, or one it needs, is not there
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

// The mapped file as a module with its resources; null, with the loader's
// error set, when they cannot be read.
HINSTANCE AddMapped(const std::string& file, const ModuleImage& image) {
  Result<ResourceFile> resources = ReadResourcesOfFile(file);
  if (!resources) {
    SetLoaderError(ERROR_BAD_EXE_FORMAT, file + ": " + resources.error());
    return nullptr;
  }
  return Registry().Add(std::make_shared<const Module>(file, std::move(resources).value()), image);
}

// The module of an object that the process mapped without LoadLibraryA: the
// program itself, or a library it was linked with.
HINSTANCE AddSystemMapped(const std::string& file, const void* base, void* library) {
  ModuleImage image;
  image.library = library;
  image.base = base;
  image.pinned = true;
  return AddMapped(file, image);
}

HINSTANCE ProgramModule() {
  void* program = ::dlopen(nullptr, RTLD_LAZY);
  const void* base = program ? MappedBase(program) : nullptr;
  if (!base) {
    SetLoaderError(ERROR_MOD_NOT_FOUND, "the program's own mapping is not known");
    return nullptr;
  }
  if (HINSTANCE known = Registry().FindMapped(base)) return known;
  return AddSystemMapped(ProgramPath(), base, program);
}

HINSTANCE ModuleContaining(const void* address) {
  Dl_info info{};
  if (!address || ::dladdr(address, &info) == 0 || !info.dli_fbase) {
    SetLoaderError(ERROR_MOD_NOT_FOUND, "no library or program holds the address");
    return nullptr;
  }
  if (HINSTANCE known = Registry().FindMapped(info.dli_fbase)) return known;
  void* program = ::dlopen(nullptr, RTLD_LAZY);
  if (program && MappedBase(program) == info.dli_fbase) return ProgramModule();
  void* library = ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  return AddSystemMapped(AbsolutePath(info.dli_fname), info.dli_fbase, library);
}

// The library's own export of that name: the dynamic linker would also find
// the exports of the libraries it depends on.
void* OwnExport(const ModuleImage& image, const char* name) {
  ::dlerror();
  void* symbol = ::dlsym(image.library, name);
  if (!symbol) return nullptr;
  Dl_info info{};
  return ::dladdr(symbol, &info) != 0 && info.dli_fbase == image.base ? symbol : nullptr;
}

ProcessEntry ProcessEntryOf(const ModuleImage& image) {
  return reinterpret_cast<ProcessEntry>(reinterpret_cast<void (*)()>(OwnExport(image, "DllMain")));
}

void Unmap(HINSTANCE module, const ModuleImage& image) {
  Registry().Remove(module);
  if (image.library) ::dlclose(image.library);
}

HMODULE LoadNew(const std::string& path, void* library, const void* base) {
  link_map* map = nullptr;
  const std::string file = AbsolutePath(::dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && *map->l_name
                                            ? std::string(map->l_name)
                                            : path);
  ModuleImage image;
  image.library = library;
  image.base = base;
  const HMODULE module = AddMapped(file, image);
  if (!module) {
    ::dlclose(library);
    return nullptr;
  }
  if (const ProcessEntry entry = ProcessEntryOf(image)) {
    if (!entry(module, DLL_PROCESS_ATTACH, nullptr)) {
      // As on the platform, a refused attach is followed at once by a detach.
      entry(module, DLL_PROCESS_DETACH, nullptr);
      Unmap(module, image);
      SetLoaderError(ERROR_DLL_INIT_FAILED, file + ": its process entry refused to attach");
      return nullptr;
    }
  }
  return module;
}

}  // namespace
}  // namespace win32

using namespace win32;

extern "C" WIN32_API HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string path = fileName;
  std::lock_guard lock(LoaderLock());
  void* library = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const std::string reason = DynamicLinkerError();
    SetLoaderError(CodeOfFailedLoad(path, reason), reason);
    return nullptr;
  }
  const void* base = MappedBase(library);
  if (HMODULE loaded = Registry().FindMapped(base)) {
    // Already a module: one more reference, held by the module's own handle.
    ::dlclose(library);
    Registry().Update(loaded, [](ModuleImage& image) {
      if (!image.pinned) ++image.loads;
    });
    return loaded;
  }
  return LoadNew(path, library, base);
}

extern "C" WIN32_API BOOL WINAPI FreeLibrary(HMODULE module) {
  std::lock_guard lock(LoaderLock());
  bool last = false;
  const bool known = Registry().Update(module, [&](ModuleImage& image) {
    if (!image.pinned) last = --image.loads == 0;
  });
  if (!known) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (!last) return TRUE;
  const std::optional<ModuleImage> image = Registry().Image(module);
  if (image->library) {
    if (const ProcessEntry entry = ProcessEntryOf(*image)) entry(module, DLL_PROCESS_DETACH, nullptr);
  }
  Unmap(module, *image);
  return TRUE;
}

// Exports are found by name only: the files have no ordinals.
extern "C" WIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
  std::lock_guard lock(LoaderLock());
  const HMODULE owner = module ? module : ProgramModule();
  const std::optional<ModuleImage> image = Registry().Image(owner);
  if (!image) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (!procName || IS_INTRESOURCE(procName) || !image->library) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* symbol = OwnExport(*image, procName);
  if (!symbol) {
    SetLoaderError(ERROR_PROC_NOT_FOUND, Registry().Find(owner)->file_name() + ": exports no " + procName);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(symbol));
}

// A name that does not fit is cut to size - 1 characters and a NUL, and the
// answer is size with ERROR_INSUFFICIENT_BUFFER.
extern "C" WIN32_API DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  std::shared_ptr<const Module> found;
  {
    std::lock_guard lock(LoaderLock());
    found = Registry().Find(module ? module : ProgramModule());
  }
  if (!found) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string& name = found->file_name();
  if (name.size() >= size) {
    std::memcpy(fileName, name.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, name.c_str(), name.size() + 1);
  return DWORD(name.size());
}

extern "C" WIN32_API BOOL WINAPI GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module) {
  constexpr DWORD kKnownFlags = GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT |
                                GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
  if (module) *module = nullptr;
  if (!module || (flags & ~kKnownFlags) ||
      ((flags & GET_MODULE_HANDLE_EX_FLAG_PIN) && (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(LoaderLock());
  HMODULE found = nullptr;
  if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
    found = ModuleContaining(moduleName);
  } else if (!moduleName) {
    found = ProgramModule();
  } else if (!(found = Registry().FindByFileName(moduleName))) {
    SetLastError(ERROR_MOD_NOT_FOUND);
  }
  if (!found) return FALSE;
  if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)) {
    Registry().Update(found, [&](ModuleImage& image) {
      if (flags & GET_MODULE_HANDLE_EX_FLAG_PIN) image.pinned = true;
      else if (!image.pinned) ++image.loads;
    });
  }
  *module = found;
  return TRUE;
}

extern "C" WIN32_API HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  HMODULE module = nullptr;
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, moduleName, &module) ? module : nullptr;
}
