/*
 * Opens a plug-in library with dlopen and plays the part of the Windows loader around it. Open
 * looks up the entry points, creates a module for the library's resources, and calls DllMain to
 * attach before it asks for the version and the classes. The classes are registered last, under
 * the library's path. The destructor goes back through these steps in reverse, and it also cleans
 * up when Open gives up halfway, so the handle, the module and the attached flag record how far
 * loading got.
 */
#include "plugin_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "host/class_directory.h"
#include "win32/module.h"

namespace texhost {
namespace {

// More classes than any library offers: a count beyond it is damage.
constexpr int kMaxClasses = 4096;

// Eight digits with leading zeros, so 42 becomes "0x0000002A": 10 characters and the terminator,
// within the 16 of the buffer.
std::string Hex(ULONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
  return text;
}

template <class T>
T* LookUp(void* handle, const char* name, const std::string& path, std::string* error) {
  // Clears an error left by an earlier call, so that the text read after a failed dlsym belongs to
  // this lookup.
  dlerror();
  void* symbol = dlsym(handle, name);
  if (!symbol) {
    const char* why = dlerror();
    *error = path + ": entry point " + name + " is missing" + (why ? std::string(" (") + why + ")" : "");
    return nullptr;
  }
  return reinterpret_cast<T*>(symbol);
}

}  // namespace

std::string PluginLibrary::DefaultPath() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "TRIHUE.DLT";
  // readlink writes no terminator, so the string takes its length from the result.
  std::string path(self, size_t(length));
  // Without a slash, rfind gives npos and adding 1 wraps to 0, which leaves an empty folder and a
  // bare file name.
  return path.substr(0, path.rfind('/') + 1) + "TRIHUE.DLT";
}

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& path, std::string* error) {
  std::unique_ptr<PluginLibrary> lib(new PluginLibrary);
  lib->path_ = path;
  // RTLD_NOW makes an unresolved symbol fail here instead of at some later call, and RTLD_LOCAL
  // keeps the library's symbols from serving libraries loaded afterwards.
  lib->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib->handle_) {
    const char* why = dlerror();
    *error = path + ": cannot load the library" + (why ? std::string(" (") + why + ")" : "");
    return nullptr;
  }
  // PluginProcessEntry is already a pointer type, unlike the entry types below, so the lookup is
  // made as void and cast afterwards.
  lib->processEntry_ = reinterpret_cast<PluginProcessEntry>(
      LookUp<void>(lib->handle_, "DllMain", path, error));
  if (!lib->processEntry_) return nullptr;
  if (!(lib->description_ = LookUp<PluginDescriptionEntry>(lib->handle_, "LibDescription", path, error)) ||
      !(lib->numberClasses_ = LookUp<PluginNumberClassesEntry>(lib->handle_, "LibNumberClasses", path, error)) ||
      !(lib->classDesc_ = LookUp<PluginClassDescEntry>(lib->handle_, "LibClassDesc", path, error)) ||
      !(lib->version_ = LookUp<PluginVersionEntry>(lib->handle_, "LibVersion", path, error))) {
    return nullptr;
  }

  std::string moduleError;
  // The module comes before the attach call because DllMain receives it as its instance handle.
  lib->module_ = win32::CreateModuleFromFile(path, &moduleError);
  if (!lib->module_) {
    *error = "cannot read the library's resources: " + moduleError;
    return nullptr;
  }
  if (!lib->processEntry_(lib->module_, DLL_PROCESS_ATTACH, nullptr)) {
    *error = path + ": the library refused to attach";
    return nullptr;
  }
  // Set only after DllMain has agreed, so a library that refused to attach gets no detach call.
  // From here on every failing return does detach it.
  lib->attached_ = true;

  const ULONG version = lib->version_();
  if (version != kPluginInterfaceVersion) {
    *error = path + ": the library is built for plug-in interface " + Hex(version) +
             ", this host offers " + Hex(kPluginInterfaceVersion);
    return nullptr;
  }
  const int count = lib->NumClasses();
  if (count < 0 || count > kMaxClasses) {
    *error = path + ": the library reports " + std::to_string(count) + " classes";
    return nullptr;
  }
  for (int i = 0; i < count; ++i) {
    std::string registerError;
    if (!host::ClassDirectory::Instance().Register(lib->Class(i), path, &registerError)) {
      *error = registerError;
      return nullptr;
    }
  }
  return lib;
}

PluginLibrary::~PluginLibrary() {
  // The order matters: the descriptors come from the library, DllMain still needs the module for
  // the detach call, and dlclose may unmap the code that both rely on.
  host::ClassDirectory::Instance().UnregisterLibrary(path_);
  if (attached_) processEntry_(module_, DLL_PROCESS_DETACH, nullptr);
  if (module_) win32::DestroyModule(module_);
  if (handle_) dlclose(handle_);
}

std::string PluginLibrary::Description() const {
  const TCHAR* text = description_();
  // A std::string cannot be built from a null pointer, so a library without a description gives an
  // empty one.
  return text ? text : "";
}

ULONG PluginLibrary::Version() const { return version_(); }

int PluginLibrary::NumClasses() const { return numberClasses_(); }

ClassDesc* PluginLibrary::Class(int i) const { return classDesc_(i); }

}  // namespace texhost
