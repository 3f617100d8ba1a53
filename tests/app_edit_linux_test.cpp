// texhost edit on libwin32, whose dialog font fixes how wide the pages are.
#include <gtest/gtest.h>

#include "support/edit_snapshot.h"

namespace {

TEST(TexhostEditOnLinux, SnapshotIsAsWideAsThePagesInTheStandInsFont) {
  const EditSnapshot snapshot = SnapshotAfter("", "edit_snapshot_width.svg");
  ASSERT_EQ(snapshot.run.status, 0) << snapshot.run.err;
  EXPECT_EQ(snapshot.svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"334\"", 0), 0u)
      << snapshot.svg.substr(0, 200);
}

}  // namespace
