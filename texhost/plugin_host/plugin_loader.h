// Loading a plug-in library the way a host does: load it (the platform's
// loader attaches it), look up its entry points by name, check its version and
// register its classes.
#ifndef TRIHUE_TEXHOST_PLUGIN_LOADER_H
#define TRIHUE_TEXHOST_PLUGIN_LOADER_H

#include <memory>
#include <string>
#include <vector>

#include "host/plugin.h"

namespace texhost {

class PluginLibrary {
 public:
  // Loads the library at `path`; null with `error` naming the library and
  // what went wrong.
  static std::unique_ptr<PluginLibrary> Open(const std::string& path, std::string* error);
  // The TRIHUE.DLT built beside this program.
  static std::string DefaultPath();

  // Unregisters the classes and frees the library, which detaches it. Every
  // object of its classes must have ended before.
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Path() const { return path_; }
  std::string Description() const;
  ULONG Version() const;
  int NumClasses() const;
  ClassDesc* Class(int i) const;

 private:
  PluginLibrary() = default;

  std::string path_;
  HMODULE module_ = nullptr;
  PluginDescriptionEntry* description_ = nullptr;
  PluginNumberClassesEntry* numberClasses_ = nullptr;
  PluginClassDescEntry* classDesc_ = nullptr;
  PluginVersionEntry* version_ = nullptr;
};

}  // namespace texhost

#endif
