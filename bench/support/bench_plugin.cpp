#include "support/bench_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "plugin_host/plugin_loader.h"
#include "plugin_host/texture_setup.h"

namespace bench {

void LoadPluginOnce() {
  // Kept for the program's life: textures may still exist at exit.
  static texhost::PluginLibrary* library = [] {
    std::string error;
    auto lib = texhost::PluginLibrary::Open(std::string(TRIHUE_BIN_DIR) + "/TRIHUE.DLT", &error);
    if (!lib) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return lib.release();
  }();
  (void)library;
}

HeldTexture::HeldTexture() : holder_(texhost::CreateTrihue()) {}

}  // namespace bench
