// The plug-in library that a subcommand works with, loaded for its duration.
#ifndef TRIHUE_TEXHOST_PLUGIN_SESSION_H
#define TRIHUE_TEXHOST_PLUGIN_SESSION_H

#include <memory>
#include <string>

#include "plugin_host/plugin_loader.h"

namespace texhost {

// Loads the library named by --plugin, or the default one, with the host's
// standard maps registered beside it; throws
// CommandError with the loader's message when it cannot.
std::unique_ptr<PluginLibrary> LoadPlugin(const std::string& path);

}  // namespace texhost

#endif
