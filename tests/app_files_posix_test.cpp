// POSIX path syntax, as the atomic writer splits a target.
#include <gtest/gtest.h>

#include "files/file_system.h"

namespace {

TEST(PosixPaths, SplitAtTheLastSlash) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"scene.txs", ".", "scene.txs"},
      {"./scene.txs", ".", "scene.txs"},
      {"/scene.txs", "/", "scene.txs"},
      {"a/b/scene.txs", "a/b", "scene.txs"},
      {"/a/b/", "/a/b", ""},
      {"a\\scene.txs", ".", "a\\scene.txs"},  // a backslash is part of a name here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const files::PathParts parts = files::SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
  }
}

}  // namespace
