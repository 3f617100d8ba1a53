// What only the Linux loader adds to a refusal: the dynamic linker's reason.
#include <gtest/gtest.h>

#include "plugin_host/plugin_loader.h"

namespace {

TEST(PluginLoaderOnLinux, TheDynamicLinkersReasonIsPassedOn) {
  std::string error;
  EXPECT_EQ(texhost::PluginLibrary::Open(std::string(TRIHUE_BIN_DIR) + "/no-such-library.dlt", &error), nullptr);
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
