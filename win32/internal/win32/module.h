// Modules: a library's file and its resources, designated by an HINSTANCE.
// The loader (LoadLibraryA, GetModuleHandleExA) makes them as it maps a
// library; what is here lets libwin32's own tests look inside them and make
// modules of resources alone. A handle is an opaque key into a registry of
// libwin32, so a null, unknown or stale handle (one whose module was
// destroyed) makes every call that receives it fail cleanly. All functions are
// thread-safe.
#ifndef TRIHUE_WIN32_MODULE_H
#define TRIHUE_WIN32_MODULE_H

#include <windows.h>
#include <win32/resource_file.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace win32 {

// The language in which the user interface asks for resources.
inline constexpr WORD kUserInterfaceLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

class WIN32_API Module {
 public:
  Module(std::string file_name, ResourceFile resources)
      : file_name_(std::move(file_name)), resources_(std::move(resources)) {}
  const std::string& file_name() const { return file_name_; }
  const ResourceFile& resources() const { return resources_; }

 private:
  std::string file_name_;
  ResourceFile resources_;
};

// A module whose resources are the given .res bytes; name stands for its file
// in error texts and in Module::file_name.
WIN32_API HINSTANCE CreateModuleFromResources(std::span<const std::uint8_t> res, const std::string& name,
                                              std::string* error = nullptr);

// Ends a module made by CreateModuleFromResources; its handle is stale from
// then on. False for a handle that designates no module.
WIN32_API bool DestroyModule(HINSTANCE module);

// The module, kept alive for the caller even if it is destroyed meanwhile;
// null for a handle that designates no module.
WIN32_API std::shared_ptr<const Module> FindModule(HINSTANCE module);

}  // namespace win32

#endif
