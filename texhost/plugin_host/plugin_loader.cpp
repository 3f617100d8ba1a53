#include "plugin_host/plugin_loader.h"

#include <cstdio>
#include <filesystem>

#include "host/class_directory.h"
#include "platform/system_error.h"
#include "plugin_host/module_file.h"

namespace texhost {
namespace {

// More classes than any library offers: a count beyond it is damage.
constexpr int kMaxClasses = 4096;

// Where an installed texhost finds the plug-in, from the program's folder
// (the build's install rules say); empty where only beside it.
#ifdef TRIHUE_PLUGIN_DIR_FROM_PROGRAM
constexpr const char* kInstalledPluginFolder = TRIHUE_PLUGIN_DIR_FROM_PROGRAM;
#else
constexpr const char* kInstalledPluginFolder = "";
#endif

std::string Hex(ULONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
  return text;
}

template <class T>
T* LookUp(HMODULE module, const char* name, const std::string& path, std::string* error) {
  const FARPROC procedure = GetProcAddress(module, name);
  if (!procedure) {
    *error = path + ": entry point " + name + " is missing (" + SystemErrorText(GetLastError()) + ")";
    return nullptr;
  }
  return reinterpret_cast<T*>(reinterpret_cast<void (*)()>(procedure));
}

// The folder of a path written with either kind of separator, with its separator.
std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

// Beside the program, as in the build's folder; or, where the build installs
// the plug-in elsewhere, there, as seen from the program's folder.
std::string PluginLibrary::DefaultPath() {
  const std::string folder = FolderOf(ProgramFile());
  const std::string beside = folder + "TRIHUE.DLT";
  const std::string installed = kInstalledPluginFolder;
  std::error_code error;
  if (installed.empty() || std::filesystem::exists(beside, error)) return beside;
  return folder + installed + "/TRIHUE.DLT";
}

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& path, std::string* error) {
  std::unique_ptr<PluginLibrary> lib(new PluginLibrary);
  lib->path_ = path;
  lib->module_ = LoadModuleFile(path);
  if (!lib->module_) {
    const DWORD code = GetLastError();
    *error = path + (code == ERROR_DLL_INIT_FAILED ? ": the library refused to attach" : ": cannot load the library") +
             " (" + SystemErrorText(code, {path}) + ")";
    return nullptr;
  }
  if (!(lib->description_ = LookUp<PluginDescriptionEntry>(lib->module_, "LibDescription", path, error)) ||
      !(lib->numberClasses_ = LookUp<PluginNumberClassesEntry>(lib->module_, "LibNumberClasses", path, error)) ||
      !(lib->classDesc_ = LookUp<PluginClassDescEntry>(lib->module_, "LibClassDesc", path, error)) ||
      !(lib->version_ = LookUp<PluginVersionEntry>(lib->module_, "LibVersion", path, error))) {
    return nullptr;
  }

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
  host::ClassDirectory::Instance().UnregisterLibrary(path_);
  if (module_) FreeLibrary(module_);
}

std::string PluginLibrary::Description() const {
  const TCHAR* text = description_();
  return text ? text : "";
}

ULONG PluginLibrary::Version() const { return version_(); }

int PluginLibrary::NumClasses() const { return numberClasses_(); }

ClassDesc* PluginLibrary::Class(int i) const { return classDesc_(i); }

}  // namespace texhost
