// texhost edit on libwin32, whose dialog font fixes how wide the pages are.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_process.h"

namespace {

TEST(TexhostEditOnLinux, SnapshotIsAsWideAsThePagesInTheStandInsFont) {
  const std::string path = testing::TempDir() + "edit_snapshot_width.svg";
  const ProcessResult r = RunTexhost({"edit"}, "snapshot " + path + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(path);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"334\"", 0), 0u) << svg.substr(0, 200);
}

}  // namespace
