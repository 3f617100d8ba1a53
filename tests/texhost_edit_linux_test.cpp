// texhost edit on libwin32, whose dialog font fixes how wide the pages are.
#include <gtest/gtest.h>

#include "support/edit_snapshot.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

TEST(TexhostEditOnLinux, SnapshotIsAsWideAsThePagesInTheStandInsFont) {
  const EditSnapshot snapshot = SnapshotAfter("", "edit_snapshot_width.svg");
  ASSERT_EQ(snapshot.run.status, 0) << snapshot.run.err;
  EXPECT_EQ(snapshot.svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"334\"", 0), 0u)
      << snapshot.svg.substr(0, 200);
}

// Here a folder opens, and reading it is what fails.
TEST(TexhostEditOnLinux, ScriptThatIsAFolderCannotBeRead) {
  TempFolder folder;
  const ProcessResult script = RunTexhost({"edit", "--script", folder.Path()});
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.err, "texhost: error: cannot read the script " + folder.Path() + ": Is a directory\n");
  const ProcessResult input = RunProcess("/bin/sh", {"-c", "exec \"$0\" edit < \"$1\"", TEXHOST_PROGRAM, folder.Path()});
  EXPECT_EQ(input.status, 1);
  EXPECT_EQ(input.err, "texhost: error: cannot read standard input: Is a directory\n");
}

}  // namespace
