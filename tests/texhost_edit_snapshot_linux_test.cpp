// texhost edit on Linux, whose windows keep no pixels: a PNG snapshot is an
// error that says where such pictures are made, and leaves no file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

TEST(TexhostEditSnapshotLinux, APngSnapshotSaysWhereItIsMadeAndWritesNothing) {
  TempFolder folder;
  const ProcessResult r = RunTexhost({"edit"}, "snapshot " + folder.File("panel.svg") + "\nsnapshot " +
                                                   folder.File("panel.png") + "\nshow\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("texhost: error: standard input line 2: "));
  for (const char* part : {"PNG snapshots are made by texhost.exe", "Windows", "Wine", "snapshot FILE.svg"}) {
    EXPECT_THAT(r.err, HasSubstr(part));
  }
  EXPECT_EQ(folder.Names(), std::set<std::string>{"panel.svg"});
}

}  // namespace
