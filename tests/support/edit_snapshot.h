// texhost edit running a script that ends in `snapshot`, and the picture it
// drew, read back from its temporary file.
#ifndef TRIHUE_TESTS_SUPPORT_EDIT_SNAPSHOT_H
#define TRIHUE_TESTS_SUPPORT_EDIT_SNAPSHOT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_process.h"

struct EditSnapshot {
  ProcessResult run;
  std::string svg;
};

inline EditSnapshot SnapshotAfter(const std::string& script, const std::string& fileName) {
  const std::string path = testing::TempDir() + fileName;
  EditSnapshot snapshot{RunTexhost({"edit"}, script + "snapshot " + path + "\n"), ""};
  std::ifstream in(path);
  snapshot.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  std::remove(path.c_str());
  return snapshot;
}

#endif
