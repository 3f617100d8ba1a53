#include "plugin_host/plugin_session.h"

#include "text/errors.h"
#include "maps/solid_pattern_map.h"

namespace texhost {

std::unique_ptr<PluginLibrary> LoadPlugin(const std::string& path) {
  // A session offers the host's own maps beside the library's classes.
  RegisterStandardMaps();
  std::string error;
  auto lib = PluginLibrary::Open(path.empty() ? PluginLibrary::DefaultPath() : path, &error);
  if (!lib) throw CommandError(error);
  return lib;
}

}  // namespace texhost
