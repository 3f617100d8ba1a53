/*
 * Opens the named or default library and turns a loader failure into a CommandError.
 */
#include "plugin_session.h"

#include "cli.h"

namespace texhost {

std::unique_ptr<PluginLibrary> LoadPlugin(const std::string& path) {
  std::string error;
  auto lib = PluginLibrary::Open(path.empty() ? PluginLibrary::DefaultPath() : path, &error);
  if (!lib) throw CommandError(error);
  return lib;
}

}  // namespace texhost
